// What changed in a document since its mark, in the terms of a score file.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Document.h"
#include "FXSimChanges.h"
#include "IdForm.h"
#include "StructLayout.h"

namespace fxengine {

// Whether the document differs from its mark in anything its score file holds; false without a mark.
bool ChangedSinceMark(const Document& document);

// The frames and records that differ between a marked document's mark and now, and the rest of both
// states, as the control interface hands them out. It holds what it points to: both states as copies that
// share their records and frames with the document (an edit made since copies what it changes, so that
// what the list points to stays as it was), and the records' bytes are pointed to where the states hold
// them. A frame's entries are expanded to interface records only when that frame is asked for, one frame
// at a time.
class MarkChanges {
public:
    explicit MarkChanges(const Document& document);
    MarkChanges(const MarkChanges&) = delete;
    MarkChanges& operator=(const MarkChanges&) = delete;

    const FXSimChanges& Exported() const { return m_exported; }
    // The frame change at index with both sides' entries and own timing, valid until the next call;
    // nullptr past the list.
    const FXSimFrameChange* Expanded(std::size_t index);

private:
    struct HeldState {
        std::vector<FXSimFont> fonts;
        std::deque<std::string> fontNames;
        std::vector<FXSimKeyChange> keys;
        std::vector<FXSimStaffTime> staffTimes;
        std::vector<FXSimStaffSetRow> staffSetRows;
    };

    // A side as the list gives it: without its entries.
    static FXSimFrameSide SideOf(const Frame* frame);
    // Fills in a side's entries and which of their timing is their own, into the side's working arrays.
    struct ExpandedSide {
        std::vector<EXENTRY> entries;
        // Each entry's stored elapsed position and actual duration.
        std::vector<std::pair<TimeEdu32, TimeEdu32>> stored;
        std::vector<unsigned char> ownTiming;
    };
    static void Expand(const Frame& frame, const RecordStore& tuplets, ExpandedSide& into,
                       FXSimFrameSide& side);
    // What every record of a tag shares, worked out once for the tag's records (which come together).
    struct TagFacts {
        EXTAG tag = 0;
        const char* text = nullptr;
        IdForm form = IdForm::Other;
        // The tag's layouts as the control interface gives them.
        std::vector<const FXSimStructLayout*> layouts;
        // The names of the id's words, which every record of the tag points to.
        const char* const* idNames = nullptr;
    };

    // A record that differs; part names the linked part whose own view holds it, 0 for none. The shared
    // records of each state give the texts its text blocks show.
    void AddRecord(EXTAG tag, const RecordKey& key, const RecordBytes* before, const RecordBytes* after,
                   twobyte part, const RecordStore& sharedBefore, const RecordStore& sharedAfter);
    FXSimRecordSide HoldRecord(const RecordKey& key, const RecordBytes* bytes, const RecordStore& shared);
    FXSimScoreState HoldState(const DocumentContent& content, const std::optional<EREGION>& selection,
                              HeldState& held);

    // The two states, shared with the document: what the lists point to.
    const DocumentContent m_before;
    const DocumentContent m_after;
    // Fills in the tuplets that differ, on each side, from the records that differ: only a list whose
    // frames are asked for needs them.
    void KeepTuplets();

    // The score's tuplet records that differ, by their place in the list of records.
    struct TupletChange {
        RecordKey key;
        std::size_t change = 0;
    };
    std::vector<TupletChange> m_tupletKeys;
    // The tuplets that differ, on each side: the timing the entries' durations and these give is not
    // their own.
    RecordStore m_tupletsBefore;
    RecordStore m_tupletsAfter;
    bool m_tupletsKept = false;
    // Each frame change's key and sides in the states, in the order of the list.
    struct FrameDifference {
        FrameKey key;
        const Frame* before;
        const Frame* after;
    };
    std::vector<FrameDifference> m_frameDifferences;
    FXSimFrameChange m_expanded{};
    ExpandedSide m_expandedBefore;
    ExpandedSide m_expandedAfter;
    // A deque keeps what the exported structs point to where it is while more is added.
    std::deque<std::string> m_texts;
    std::vector<FXSimFrameChange> m_frameChanges;
    std::vector<FXSimRecordChange> m_recordChanges;
    TagFacts m_tag;
    HeldState m_heldBefore;
    HeldState m_heldAfter;
    FXSimChanges m_exported{};
};

}  // namespace fxengine
