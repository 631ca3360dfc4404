// What places the notes and stems of one frame: its staff record, the clef in force, its layer's
// preferences and whether the document shows concert pitch.
#pragma once

#include <optional>
#include <vector>

#include "DocumentContent.h"
#include "FXFrames.h"

namespace fxengine {

enum class Stem { None, Up, Down };

// A rest without a note slot, and any entry without notes, sits at the staff's rest position.
bool IsLaidOutAsRest(const EXENTRY& entry);

class FrameStaff {
public:
    FrameStaff(const DocumentContent& content, const FrameKey& key, twobyte layers, ufourbyte hostVersion);

    // Staff steps from the top line (up positive) of each note, lowest first; for an entry laid out as a
    // rest, the rest's position as the only one.
    std::vector<int> Positions(const EXENTRY& entry) const;
    int MiddleLine() const;
    bool FlatBeams() const;
    // Both beaming bits of the staff's word +44 are set: its entries may share beams.
    bool JoinsBeams() const;
    // The frame's layer is shown: alternate notation may hide its own layer or the others.
    bool LayerShown() const { return m_layerShown; }
    // The direction the staff, the layer or the entry's own flags force on its stem; None when none does.
    Stem ForcedStem(const EXENTRY& entry) const;

private:
    int NotePosition(const EXENTRY& entry, const EXNOTE& note) const;
    std::optional<int> PercussionPosition(const EXENTRY& entry, const EXNOTE& note) const;
    int RestPosition(const EXENTRY& entry) const;
    int WrittenStep(const EXNOTE& note) const;
    int ClefOffsetAt(TimeEdu32 position) const;
    bool ShowsLayer(twobyte layer, ufourbyte hostVersion) const;
    // The layer's settings apply to every frame, or (when it says so) only where other layers have frames.
    bool LayerFlagInEffect(std::uint16_t flag) const;

    const RecordStore& m_records;
    twobyte m_staffNumber;
    RecordBytes m_staff;
    RecordBytes m_holder;
    RecordBytes m_layer;
    twobyte m_key;
    bool m_multiLayer = false;
    bool m_layerShown = true;
    bool m_concertPitch = false;
};

}  // namespace fxengine
