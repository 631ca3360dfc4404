/*
 * Gathers the tuplet record, two distance words, one size word and, on hosts from 0x0A00, two
 * further items. Commit writes them back in the same groups. Before 0x0800 it writes only the
 * record, and before 0x0A00 it skips the items. The record's layout depends on the host version
 * word, and PutField adapts a serialized record to it.
 */
#include "FinPITupletPrefs.h"

#include "FinPIDocSwitch.h"
#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIPrefRecords.h"
#include "FinPIStructWords.h"

namespace {

constexpr ufourbyte kOldTupletLayout = 0x09000000;
constexpr ufourbyte kNewTupletLayout = 0x0A000000;
constexpr utwobyte kLastOldLayoutVersionWord = 0x09FF;
// From this host version word the 'ot..' records hold tuplet values too.
constexpr utwobyte kMiscRecordsVersionWord = 0x0A00;
// Before this host version word only the tuplet preference record is written.
constexpr utwobyte kSharedRecordsVersionWord = 0x0800;

constexpr std::size_t kDistance68 = 68;
constexpr std::size_t kDistance70 = 70;
constexpr std::size_t kSize52 = 52;

}  // namespace

// A default record on a host whose version word is at most 0x09FF switches to the old layout.
FinPITupletPrefs::FinPIDefTupletPrefsTemplate::FinPIDefTupletPrefsTemplate() {
    if (FinPIHostVersion::Word() <= kLastOldLayoutVersionWord) {
        ChangeToStruct(kOldTupletLayout);
    }
}

tbool FinPITupletPrefs::Load() {
    FinPIDistancePrefs distances;
    FinPISizePrefs sizes;
    if (!m_tuplets.LoadPrefNum(0) || !distances.Load() || !sizes.Load()) {
        return 0;
    }
    TakeCurrentDocument();
    distance68 = GetStructWord<kDistance68>(static_cast<EDTDistancePrefs&>(distances));
    distance70 = GetStructWord<kDistance70>(static_cast<EDTDistancePrefs&>(distances));
    size52 = GetStructWord<kSize52>(static_cast<EDTSizePrefs&>(sizes));
    if (FinPIHostVersion::Word() < kMiscRecordsVersionWord) {
        return 1;
    }
    // An item that fails to load leaves its value as it was without failing Load.
    EndSlotItem endSlot;
    if (endSlot.Load()) {
        m_tuplets.endSlotOrFlags = static_cast<utwobyte>(endSlot.Value());
    }
    Misc23Item misc;
    if (misc.Load()) {
        misc23 = misc.Value();
    }
    return 1;
}

tbool FinPITupletPrefs::Commit() {
    const FinPIDocSwitch here(DocumentID());
    // Read before the record is committed. It is written to the end-slot item only on hosts from
    // 0x0A00.
    const auto endSlot = static_cast<twobyte>(m_tuplets.endSlotOrFlags);
    if (!here.Reached() || !m_tuplets.Commit()) {
        return 0;
    }
    if (FinPIHostVersion::Word() < kSharedRecordsVersionWord) {
        return 1;
    }
    FinPIDistancePrefs distances;
    FinPISizePrefs sizes;
    if (!distances.Load() || !sizes.Load()) {
        return 0;
    }
    SetStructWord<kDistance68>(static_cast<EDTDistancePrefs&>(distances), distance68);
    SetStructWord<kDistance70>(static_cast<EDTDistancePrefs&>(distances), distance70);
    SetStructWord<kSize52>(static_cast<EDTSizePrefs&>(sizes), size52);
    if (!distances.Commit() || !sizes.Commit()) {
        return 0;
    }
    if (FinPIHostVersion::Word() < kMiscRecordsVersionWord) {
        return 1;
    }
    EndSlotItem().CommitNewValue(endSlot);
    return Misc23Item().CommitNewValue(misc23);
}

// A block from a host before 0x0A00 leaves the word at +8 unset; one from a later host cannot be put into
// the older layout.
tbool FinPITupletPrefs::PutField(short field, utwobyte version, const void* data, long size) {
    if (field != 2) {
        return FinPIPseudoPref::PutField(field, version, data, size);
    }
    if (!m_tuplets.PutSerialized(data, size)) {
        return 0;
    }
    // Compares the high 16 bits of the layout version. For example, 0x09000000 gives 0x0900, which
    // is old, and 0x0A000000 gives 0x0A00, which is new.
    const bool oldLayout = (m_tuplets.LayoutVersion() >> 16) <= kLastOldLayoutVersionWord;
    if (FinPIHostVersion::Word() >= kMiscRecordsVersionWord) {
        // On a newer host an old-layout record has its word zeroed and is converted to the new
        // layout.
        if (oldLayout) {
            m_tuplets.endSlotOrFlags = 0;
            m_tuplets.ChangeToStruct(kNewTupletLayout);
        }
        return 1;
    }
    if (!oldLayout) {
        return Raise(FinPIAppError("", "Unable to load Finale 2005 defaults into an earlier version."));
    }
    return 1;
}
