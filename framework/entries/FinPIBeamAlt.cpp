/*
 * Beam alteration records as entry details. Init builds the default record, and IsEmpty compares a
 * record with that default byte for byte. IsSame and CopyAttributes decide which stored records
 * count as one and what a copy may change. The stamp comes from the beam style preference at Init
 * and is kept through copies.
 */
#include "FinPIBeamAlt.h"

#include <cstring>

#include "FinPIDocSwitch.h"
#include "FinPIPrefRecords.h"

FinPIBeamAlt::FinPIBeamAlt(const FinPIEntryPtr& entry, unsigned long tag, short inci)
    : FinPIEntDetTemplateFloatExTag(entry, tag, inci) {
    // The base's construction could not reach this class's Init yet.
    Init(inci);
}

void FinPIBeamAlt::Init(short inci) {
    FinPIEntryDetail::Init(inci);
    width = kDefaultWidth;
    const FinPIDocSwitch here(EntryPtr().ID());
    FinPIBeamStylePref prefs;
    // When the preference does not load, the stamp stays as the base Init left it.
    if (prefs.Load()) {
        styleStamp = prefs.beamStyle;
    }
}

tbool FinPIBeamAlt::IsEmpty() const {
    EDTBeamAltRecord defaults{};
    defaults.key = key;
    defaults.styleStamp = styleStamp;
    defaults.width = kDefaultWidth;
    return std::memcmp(static_cast<const EDTBeamAltRecord*>(this), &defaults, sizeof defaults) == 0;
}

tbool FinPIBeamAlt::IsPrimary() const {
    const unsigned long tag = ExTag(0);
    return tag == PrimaryBeamUp_TAG || tag == PrimaryBeamDown_TAG;
}

tbool FinPIBeamAlt::IsSame(const FinPIEntryDetail& other) const {
    const auto* beam =
        AsOwnKind<FinPIBeamAlt>(other, "virtual tbool FinPIBeamAlt::IsSame(const FinPIEntryDetail&) const");
    if (!beam) {
        return 0;
    }
    if (!ExTagsMatch(other)) {
        return 0;
    }
    // Matching tags are enough for a primary record; secondary records under one tag are told
    // apart only by their key.
    return IsPrimary() || key == beam->key;
}

tbool FinPIBeamAlt::CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) {
    if (!AsOwnKind<FinPIBeamAlt>(
            other, "virtual tbool FinPIBeamAlt::CopyAttributes(const FinPIEntryDetail&, tbool)")) {
        return 0;
    }
    const twobyte ownStamp = styleStamp;
    FinPIEntryDetail::CopyAttributes(other, keepIdentity);
    styleStamp = ownStamp;
    return 1;
}
