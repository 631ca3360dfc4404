#include "FinPIBeamAlt.h"

#include <cstring>

#include "FinPIDocSwitch.h"
#include "FinPIException.h"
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
    FinPIBeamPrefs prefs;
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
    const auto* beam = dynamic_cast<const FinPIBeamAlt*>(&other);
    if (!beam) {
        return Raise(FinPIAppError("virtual tbool FinPIBeamAlt::IsSame(const FinPIEntryDetail&) const",
                                   "dynamic_cast failed."));
    }
    if (!ExTagsMatch(other)) {
        return 0;
    }
    return IsPrimary() || key == beam->key;
}

tbool FinPIBeamAlt::CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) {
    if (!dynamic_cast<const FinPIBeamAlt*>(&other)) {
        return Raise(
            FinPIAppError("virtual tbool FinPIBeamAlt::CopyAttributes(const FinPIEntryDetail&, tbool)",
                          "dynamic_cast failed."));
    }
    const twobyte ownStamp = styleStamp;
    FinPIEntryDetail::CopyAttributes(other, keepIdentity);
    styleStamp = ownStamp;
    return 1;
}
