// The current document's font table, by name and by number.
#include <algorithm>
#include <cstring>

#include "CallerText.h"
#include "Engine.h"
#include "Export.h"
#include "FXFunctions.h"
#include "VersionCheck.h"

using namespace fxengine;

namespace {
// Font names are 8-bit texts of at most 255 bytes and a terminator.
constexpr std::size_t kNameBytes = 256;
}  // namespace

FX_EXPORT twobyte FX_FontNameToNum(const char* name, fourbyte version) {
    CheckVersion("FX_FontNameToNum", version);
    const Document* document = TheEngine().documents.Current();
    return document && name ? document->Content().fonts.NumberOf(BoundedText(name, kNameBytes - 1)) : 0;
}

FX_EXPORT tbool FX_FontNumToName(twobyte font, char* name, fourbyte version) {
    CheckVersion("FX_FontNumToName", version);
    const Document* document = TheEngine().documents.Current();
    const std::string* found = document ? document->Content().fonts.NameOf(font) : nullptr;
    if (!found || !name) {
        return 0;
    }
    const std::size_t length = std::min(found->size(), kNameBytes - 1);
    std::memcpy(name, found->data(), length);
    name[length] = '\0';
    return 1;
}
