// What changed in a document since its mark, in the terms of a score file.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Document.h"
#include "FXSimChanges.h"
#include "IdForm.h"
#include "StructLayout.h"

namespace fxengine {

// Whether the document differs from its mark in anything its score file holds; false without a mark.
bool ChangedSinceMark(const Document& document);

// The frames and records that differ between a marked document's mark and now, and the rest of both
// states, as the control interface hands them out. It holds what it points to: the differing frames'
// entries as interface records and copies of the differing records.
class MarkChanges {
public:
    explicit MarkChanges(const Document& document);
    MarkChanges(const MarkChanges&) = delete;
    MarkChanges& operator=(const MarkChanges&) = delete;

    const FXSimChanges& Exported() const { return m_exported; }

private:
    struct HeldState {
        std::vector<FXSimFont> fonts;
        std::deque<std::string> fontNames;
        std::vector<FXSimKeyChange> keys;
        std::vector<FXSimStaffTime> staffTimes;
    };

    FXSimFrameSide HoldFrame(const Frame* frame, const RecordStore& records);
    // What every record of a tag shares, worked out once for the tag's records (which come together).
    struct TagFacts {
        EXTAG tag = 0;
        const char* text = nullptr;
        IdForm form = IdForm::Other;
        std::vector<const StructLayout*> layouts;
    };

    void AddRecord(EXTAG tag, const RecordKey& key, const RecordBytes* before, const RecordBytes* after);
    FXSimRecordSide HoldRecord(const RecordBytes* bytes);
    FXSimScoreState HoldState(const DocumentContent& content, const std::optional<EREGION>& selection,
                              HeldState& held);

    // Deques keep what the exported structs point to where it is while more is added.
    std::deque<std::vector<EXENTRY>> m_entries;
    std::deque<std::vector<unsigned char>> m_timings;
    std::deque<RecordBytes> m_bytes;
    std::deque<std::string> m_texts;
    std::vector<FXSimFrameChange> m_frameChanges;
    std::vector<FXSimRecordChange> m_recordChanges;
    TagFacts m_tag;
    HeldState m_heldBefore;
    HeldState m_heldAfter;
    FXSimChanges m_exported{};
};

}  // namespace fxengine
