// Tosquel's joins over a system break (mostly every barline counts as one; some tests take the layout's
// own break after measure 4): the fixture and what it reads back of the joined halves.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "FXRecords.h"
#include "TosquelTest.h"

namespace tosquel_test {

class TosquelSystemBreakTest : public TosquelTest {
protected:
    // The record with every barline treated as a system break.
    static Record EveryBarline() { return DefaultRecord().With({{8, 1}}); }

    // Measures 1 and 2 of one beaming staff, selected; by default two halves of one note each.
    static utwobyte Halves(const std::vector<std::string>& measures = {"h0 q.1 e2", "e3 q.4 h5"}) {
        const utwobyte document = Score(measures);
        BeamingStaff();
        Select(document, 1, 2);
        return document;
    }

    // The entries of measures 1 and 2, layer 0.
    struct HalvesEntries {
        std::vector<EXENTRY> left;
        std::vector<EXENTRY> right;
    };
    static HalvesEntries EntriesOfHalves(utwobyte document) {
        return {Entries(document, 1), Entries(document, 2)};
    }

    // The entry's record under the up stem's tag, else under the down stem's.
    template <class Detail>
    static std::optional<Detail> EitherStemDetail(EXTAG up, EXTAG down, const EXENTRY& entry,
                                                  ufourbyte version) {
        std::optional<Detail> record = LoadedDetail<Detail>(up, entry, version);
        return record ? record : LoadedDetail<Detail>(down, entry, version);
    }

    // The entry's beam extension, under either stem direction's tag.
    static std::optional<EDTBeamExtension> Extension(const EXENTRY& entry) {
        return EitherStemDetail<EDTBeamExtension>(BeamExtensionUp_TAG, BeamExtensionDown_TAG, entry,
                                                  EDTBeamExtension_VERSION);
    }

    static std::optional<EDTTuplet2005> Tuplet(const EXENTRY& entry) {
        return LoadedDetail<EDTTuplet2005>(EDTTuplet2005_TAG, entry, EDTTuplet2005_VERSION);
    }

    // The primary beam alteration of a group's first entry, under either stem direction's tag.
    static std::optional<EDTBeamAltRecord> PrimaryBeamAlteration(const EXENTRY& entry) {
        return EitherStemDetail<EDTBeamAltRecord>(PrimaryBeamUp_TAG, PrimaryBeamDown_TAG, entry, 0x11000000);
    }
};

}  // namespace tosquel_test
