/*
 * Builds and copies one note's notehead record. A new record starts at 100 percent size and counts
 * as empty while IsDefaultAlteration judges that size default. A copy takes the base note detail's
 * attributes first, then translates the font into the target document on hosts new enough to store
 * one.
 */
#include "FinPINoteheadMods.h"

#include "FinPIHostVersion.h"

FinPINoteheadMods::FinPINoteheadMods(const FinPIEntryPtr& entry, short inci, short taggedNotesOnly)
    : FinPINoteDetTemplate(entry, inci, taggedNotesOnly) {
    Init(inci);
}

void FinPINoteheadMods::Init(short inci) {
    FinPINoteDetTemplate::Init(inci);
    sizePercent = 100;
}

tbool FinPINoteheadMods::IsEmpty() const {
    return IsDefaultAlteration(sizePercent);
}

tbool FinPINoteheadMods::CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) {
    const auto* source = AsOwnKind<FinPINoteheadMods>(
        other, "virtual tbool FinPINoteheadMods::CopyAttributes(const FinPIEntryDetail&, tbool)");
    if (!source) {
        return 0;
    }
    FinPINoteDetail::CopyAttributes(other, keepIdentity);
    // Older hosts keep no font here worth translating: the copied font id stays as it came.
    if (FinPIHostVersion::Word() >= kFontHostWord) {
        const twobyte targetFont = TargetFont(source->font, source->flags, kFontApplies, *source);
        // The flags checked here are this record's flags after the base copy. The translated font
        // replaces the copied id only when those flags say the font applies.
        if (flags & kFontApplies) {
            font = targetFont;
        }
    }
    return 1;
}
