// Items 1 to 4: names start with the document's font for their kind.
#include "FXBinding.h"
#include "FinPIDoc.h"
#include "FinPIException.h"
#include "FinPIFont.h"
#include "FinPIStaff.h"
#include "FinPIStaffGroup.h"
#include "FinPIStaffStyle.h"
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

tbool Vesselor::ResetNameFont(short full) {
    const FinPIFont font(full ? kFullStaffNameFont : kAbrvStaffNameFont);
    if (!LoadFont(font, "tbool Vesselor::ResetNameFont(short)")) {
        return 0;
    }
    const FinPIDoc document(FXBinding::GetCurrentViriziDocument());
    for (twobyte slot = 1;; ++slot) {
        const twobyte instrument = document.SlotToInst(slot, 0);
        if (instrument <= 0) {
            break;
        }
        FinPIStaff staff(static_cast<CMPER>(instrument), 0);
        // A name that does not load is never passed over as a staff without one.
        if (!staff.Load() || !staff.LoadNames()) {
            return 0;
        }
        FinPIText& name = full ? staff.FullName() : staff.AbbrName();
        if (!ResetFont(name, font)) {
            return 0;
        }
    }
    FinPIStaffStyle style(0, 0);
    const utwobyte uses = full ? FinPIStaffStyle::kUsesFullName : FinPIStaffStyle::kUsesAbbrName;
    while (style.LoadNext()) {
        if (!(style.useMask2 & uses)) {
            continue;
        }
        FinPIText name(FinPIRawText::kBlockTextTag, full ? style.fullNameText : style.abbrNameText, 1);
        if (!ResetFont(name, font)) {
            return 0;
        }
    }
    return 1;
}
