// Secondary beam alteration records: one per secondary beam level, on the entry where that beam starts,
// found by its key among the incis of the direction's tag; and the separation of the levels they set.
#include <algorithm>

#include "FinPIBeam.h"
#include "FinPIException.h"

tbool FinPIBeam::LoadSecAltRecord(const FinPIEntryPtr& entry, long key, EDTBeamAltRecord* rec, short* inci,
                                  Direction dir) const {
    // Keys above 256 belong to no secondary level, and the caller's record and inci are left
    // untouched.
    if (key > kLargestSecondaryKey) {
        return 0;
    }
    const unsigned long tag = GetExTag(dir, 1);
    EDTBeamAltRecord stored{};
    // Incis are read from 0 until one fails to load; the first with a matching key wins.
    for (short i = 0; entry.LoadEntryDetail(tag, i, &stored, sizeof stored, kAltVersion); ++i) {
        if (stored.key == key) {
            *rec = stored;
            if (inci) {
                *inci = i;
            }
            return 1;
        }
    }
    // When nothing matches, inci is -1 and the record is a default carrying the key, ready for
    // CommitSecAltRecord to create.
    if (inci) {
        *inci = -1;
    }
    RevertToDefault(rec, key);
    return 0;
}

tbool FinPIBeam::CreateSecAltRecord(FinPIEntryPtr& entry, EDTBeamAltRecord* rec, short* inci,
                                    Direction dir) const {
    const unsigned long tag = GetExTag(dir, 1);
    if (!entry.CreateEntryDetail(tag, rec, sizeof *rec, kAltVersion)) {
        return Raise(FinPISaveEDataFailed("FinPIBeam::CreateSecAltRecord", tag));
    }
    if (inci) {
        *inci = entry.LastInci();
    }
    return 1;
}

tbool FinPIBeam::SaveSecAltRecord(FinPIEntryPtr& entry, EDTBeamAltRecord* rec, short inci,
                                  Direction dir) const {
    const unsigned long tag = GetExTag(dir, 1);
    if (!entry.SaveEntryDetail(tag, inci, rec, sizeof *rec, kAltVersion)) {
        return Raise(FinPISaveEDataFailed("FinPIBeam::SaveSecAltRecord", tag));
    }
    return 1;
}

tbool FinPIBeam::DeleteSecAltRecord(FinPIEntryPtr& entry, EDTBeamAltRecord* rec, short inci,
                                    Direction dir) const {
    const unsigned long tag = GetExTag(dir, 1);
    if (!entry.DeleteEntryDetail(tag, inci, kAltVersion)) {
        return Raise(FinPIDeleteEDataFailed("FinPIBeam::DeleteSecAltRecord", tag));
    }
    // The key is kept so the record can be filled and committed again.
    RevertToDefault(rec, rec->key);
    return 1;
}

tbool FinPIBeam::CommitSecAltRecord(FinPIEntryPtr& entry, EDTBeamAltRecord* rec, short inci,
                                    Direction dir) const {
    if (IsAltRecordEmpty(rec)) {
        // A record that was never stored (inci below 0) has nothing to delete.
        if (inci >= 0 && !DeleteSecAltRecord(entry, rec, inci, dir)) {
            return 0;
        }
        if (!entry.HasStemDetails()) {
            SetStemDetailsFlag(entry, false);
        }
        return 1;
    }
    rec->styleStamp = BeamStyle();
    // An unstored record is created here; the caller's inci is not updated by the creation.
    if (!(inci < 0 ? CreateSecAltRecord(entry, rec, nullptr, dir)
                   : SaveSecAltRecord(entry, rec, inci, dir))) {
        return 0;
    }
    SetStemDetailsFlag(entry, true);
    return 1;
}

tbool FinPIBeam::SetBeamSepTo(long sep, FinPITGFPtr& frame, Direction dir) {
    // Each level moves by step from the one before: separation 18, sep 12 and stem sign 1 give
    // step 6, so level 2 gets startAdjust 6 and level 3 gets 12.
    const twobyte step = static_cast<twobyte>(m_start.StemSign(dir) * (Separation() - sep));
    return EditEachEntry(frame, [&](FinPIEntryPtr& entry) {
        const short starts = SecBeamStartsHere(entry);
        // The start entry reports 1, so its loop begins at level 2; entries where no secondary
        // starts are skipped, and levels run up to the entry's flag count.
        for (short level = std::max<short>(starts, 2); starts > 0 && level <= entry.NumFlags(); ++level) {
            EDTBeamAltRecord rec{};
            short inci = -1;
            // Level 2 has key 256 and level 3 has key 128; a missing record comes back as a
            // default with inci -1.
            LoadSecAltRecord(entry, 1024L >> level, &rec, &inci, dir);
            rec.startAdjust = static_cast<twobyte>((level - 1) * step);
            // A failed commit ends the walk, and SetBeamSepTo returns 0.
            if (!CommitSecAltRecord(entry, &rec, inci, dir)) {
                return false;
            }
        }
        return true;
    });
}
