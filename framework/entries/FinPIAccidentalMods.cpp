/*
 * Builds, tests and copies an accidental's note-detail record; Init sets the size to 100 percent
 * on top of the template's reset.
 */
#include "FinPIAccidentalMods.h"

FinPIAccidentalMods::FinPIAccidentalMods(const FinPIEntryPtr& entry, short inci, short taggedNotesOnly)
    : FinPINoteDetTemplate(entry, inci, taggedNotesOnly) {
    Init(inci);
}

void FinPIAccidentalMods::Init(short inci) {
    FinPINoteDetTemplate::Init(inci);
    sizePercent = 100;
}

tbool FinPIAccidentalMods::IsEmpty() const {
    return IsDefaultAlteration(sizePercent);
}

tbool FinPIAccidentalMods::CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) {
    const auto* source = AsOwnKind<FinPIAccidentalMods>(
        other, "virtual tbool FinPIAccidentalMods::CopyAttributes(const FinPIEntryDetail&, tbool)");
    if (!source) {
        return 0;
    }
    FinPINoteDetail::CopyAttributes(other, keepIdentity);
    // The font is translated in any case but stored only when this record's flags, after the base
    // copy, have kFontApplies set.
    const twobyte targetFont = TargetFont(source->font, source->flags, kFontApplies, *source);
    if (flags & kFontApplies) {
        font = targetFont;
    }
    return 1;
}
