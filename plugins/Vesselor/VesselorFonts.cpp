// Items 1 to 4: names start with the document's font for their kind.
#include "FinPIException.h"
#include "FinPIFont.h"
#include "FinPIStaffGroup.h"
#include "Vesselor.h"

namespace {

// The document's font entry; a font that does not load is never given to names.
tbool LoadFont(const FinPIFont& font, const char* function) {
    return font.IsLoaded() || Raise(FinPILoadEDataFailed(function, font.Tag()));
}

// A loaded name that does not start with the font yet is made to and written; false when the write fails.
tbool ResetFont(FinPIText& name, const FinPIFont& font) {
    return !name.IsLoaded() || !name.SetFirstFontInfoTo(font) || name.Commit();
}

}  // namespace

tbool Vesselor::ResetGrpNameFont(short full) {
    const FinPIFont font(full ? kFullGroupNameFont : kAbrvGroupNameFont);
    if (!LoadFont(font, "tbool Vesselor::ResetGrpNameFont(short)")) {
        return 0;
    }
    FinPIStaffGroup group(0);
    while (group.LoadNext()) {
        if (!ResetFont(full ? group.FullName() : group.AbrvName(), font)) {
            return 0;
        }
    }
    // A group that loaded without its names ended the walk early.
    return !group.IsLoaded();
}
