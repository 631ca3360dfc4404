// Texts of the current document that callers read by their text block: the names of staves.
#include <algorithm>

#include "Engine.h"
#include "Export.h"
#include "FXFunctions.h"
#include "RawTexts.h"
#include "VersionCheck.h"

using namespace fxengine;

namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// At most room units of text, never ending between the two units of a surrogate pair.
std::size_t FittingLength(const std::u16string& text, std::size_t room) {
    if (text.size() <= room) {
        return text.size();
    }
    return room > 0 && IsHighSurrogate(text[room - 1]) ? room - 1 : room;
}

}  // namespace

// The engine numbers no names automatically, so the staff does not change the text.
FX_EXPORT tbool FX_AutoNumberedName_UTF16(CMPER nameText, twobyte, eUniChar16* buffer, twobyte size,
                                          tbool plain, fourbyte version) {
    CheckVersion("FX_AutoNumberedName_UTF16", version);
    Engine& engine = TheEngine();
    const Document* document = engine.documents.Current();
    if (!document || engine.injections.ShouldFail("FX_AutoNumberedName_UTF16", document->Id())) {
        return 0;
    }
    auto name = TextOfBlock(document->Records(), nameText);
    if (!name) {
        return 0;
    }
    if (plain) {
        *name = WithoutCaretCommands(*name);
    }
    if (buffer && size >= 1) {
        const std::size_t length = FittingLength(*name, static_cast<std::size_t>(size - 1));
        std::copy_n(name->begin(), length, buffer);
        buffer[length] = 0;
    }
    return 1;
}
