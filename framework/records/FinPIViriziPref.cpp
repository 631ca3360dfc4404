/*
 * Carries preference records through the base record calls. The tag's high two characters choose
 * between addressing by the number alone and addressing the misc record with the number as
 * instance, and every id method branches on that choice. Commit marks the wrapper loaded before
 * the base commit, Delete and Create always raise, and Save raises for non-numbered prefs on hosts
 * below version word 0x0800.
 */
#include "FinPIViriziPref.h"

#include "FinPIException.h"
#include "FinPIHostVersion.h"

namespace {

// Hosts before this version word cannot save the 'ot..' preference records.
constexpr utwobyte kMiscPrefSaveVersionWord = 0x0800;

}  // namespace

tbool FinPIViriziPref::IsNumberedPref() const {
    // The prefix is the tag's high 16 bits, compared with two-character constants.
    const EXTAG prefix = Tag() >> 16;
    return prefix == 'pf' || prefix == 'gb';
}

tbool FinPIViriziPref::Commit() {
    SetLoaded(1);
    return FinPIViriziData::Commit();
}

tbool FinPIViriziPref::Save() {
    if (!IsNumberedPref() && FinPIHostVersion::Word() < kMiscPrefSaveVersionWord) {
        return Raise(
            FinPIAppError("FinPIViriziPref::Save", "Saving is not supported in this Finale version."));
    }
    return FinPIViriziData::Save();
}

tbool FinPIViriziPref::Delete() {
    return Raise(FinPIAppError("FinPIViriziPref::Delete", "An Virizi Pref cannot be deleted."));
}

tbool FinPIViriziPref::Create() {
    return Raise(FinPIAppError("FinPIViriziPref::Create", "An Virizi Pref cannot be created."));
}

void FinPIViriziPref::SetEDataID(EDataID& id) const {
    // The id is cleared first so no bytes the caller left in it stay in the unused members.
    id = EDataID{};
    if (IsNumberedPref()) {
        id.prefs.number = Cmper1();
    } else {
        id.other.cmper1 = kMiscRecordNumber;
        id.other.inci = static_cast<twobyte>(Cmper1());
    }
}

void FinPIViriziPref::GetFromEDataID(const EDataID& id) {
    SetCmper1(IsNumberedPref() ? id.prefs.number : static_cast<CMPER>(id.other.inci));
}

ufourbyte FinPIViriziPref::EDataIDNumber() const {
    // For example, a Cmper1 of 0xFFFF reads as the twobyte -1 and widens to 0xFFFFFFFF.
    return static_cast<ufourbyte>(fourbyte{static_cast<twobyte>(Cmper1())});
}

short FinPIViriziPref::EDataIDSize(const EDataID&) const {
    return IsNumberedPref() ? 2 : 4;
}

tbool FinPIViriziPref::IsThis(const EDataID& id) const {
    if (IsNumberedPref()) {
        return id.prefs.number == Cmper1();
    }
    return id.other.cmper1 == kMiscRecordNumber && static_cast<CMPER>(id.other.inci) == Cmper1();
}

tbool FinPIViriziPref::LoadPrefNum(short n) {
    SetCmper1(static_cast<CMPER>(n));
    // A preference is always instance 0 before it is loaded.
    Init(0);
    return Load();
}
