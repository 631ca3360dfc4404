// What places the notes and stems of one frame: its staff record, the clef in force, its layer's
// preferences and whether the document shows concert pitch.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "DocumentContent.h"
#include "FXFrames.h"
#include "RecordReads.h"
#include "StaffWide.h"

namespace fxengine {

enum class Stem { None, Up, Down };

// The staff positions of an entry's notes, at most the interface record's twelve, kept in place.
class StaffPositions {
public:
    static constexpr std::size_t kMost = 12;
    void push_back(int position) { m_values[m_size++] = position; }
    std::size_t size() const { return m_size; }
    int operator[](std::size_t index) const { return m_values[index]; }
    const int* begin() const { return m_values.data(); }
    const int* end() const { return m_values.data() + m_size; }

private:
    std::array<int, kMost> m_values{};
    std::size_t m_size = 0;
};

// A rest without a note slot, and any entry without notes, sits at the staff's rest position.
// Inline: asked for every entry placed and every entry's metrics.
inline bool IsLaidOutAsRest(const EXENTRY& entry) {
    const bool note = (entry.flags & FX_ENTRY_NOTE) != 0;
    return entry.noteCount <= 0 || (!note && (entry.flags & FX_ENTRY_REST_WITHOUT_NOTE) != 0);
}

class FrameStaff {
public:
    // The content's records are read through reads, which outlive this object; wide holds what the
    // staff's frames read alike, read for the same staff, layer and host version.
    FrameStaff(const DocumentContent& content, RecordReads& reads, const FrameKey& key, twobyte layers,
               ufourbyte hostVersion, const StaffWideFields& wide);

    // Staff steps from the top line (up positive) of each note, lowest first; for an entry laid out as a
    // rest, the rest's position as the only one.
    StaffPositions Positions(const EXENTRY& entry) const;
    int MiddleLine() const;
    bool FlatBeams() const;
    // Both beaming bits of the staff's word +44 are set: its entries may share beams.
    bool JoinsBeams() const;
    // The frame's layer is shown: alternate notation may hide its own layer or the others.
    bool LayerShown() const { return m_layerShown; }
    // The direction the staff, the layer or the entry's own flags force on its stem; None when none does.
    // Inline: asked for every entry placed; what the staff and the layer force is worked out once.
    Stem ForcedStem(const EXENTRY& entry) const {
        const auto flags = entry.flags;
        if (m_notationStem != Stem::None) {
            return m_notationStem;
        }
        if ((flags & FX_ENTRY_STEM_FROZEN) != 0) {
            return UpIf((flags & FX_ENTRY_STEM_UP) != 0);
        }
        if (m_staffStem != Stem::None) {
            return m_staffStem;
        }
        if ((flags & (FX_ENTRY_VOICE2 | FX_ENTRY_LAUNCHES_VOICE2)) != 0) {
            return UpIf((flags & FX_ENTRY_STEM_UP) != 0);
        }
        return Stem::None;
    }

private:
    static Stem UpIf(bool up) { return up ? Stem::Up : Stem::Down; }
    // The direction pitchless alternate notation forces, which no entry's flags override.
    Stem NotationStem() const;
    // The direction the layer's frozen stems or the staff's stem flags force where the entry's own flags
    // do not.
    Stem StaffStem() const;
    int NotePosition(const EXENTRY& entry, const EXNOTE& note) const;
    std::optional<int> PercussionPosition(const EXENTRY& entry, const EXNOTE& note) const;
    int RestPosition(const EXENTRY& entry) const;
    int WrittenStep(const EXNOTE& note) const;
    int LevelZeroStep(twobyte key) const;
    // Inline: asked for every note placed, and mostly answered by the fixed clef.
    int ClefOffsetAt(TimeEdu32 position) const {
        return m_fixedClefOffset ? *m_fixedClefOffset : ChangingClefOffsetAt(position);
    }
    int ChangingClefOffsetAt(TimeEdu32 position) const;
    bool TransposedClefShown() const;
    // The clef the holder or the transposition names, for a frame without a clef list.
    int FixedClef() const;
    // The number of the frame's clef change list; nothing when the clef does not change in the frame.
    std::optional<std::uint16_t> ClefList() const;
    int ClefOffsetOf(int clef) const;
    bool ShowsLayer(twobyte layer, ufourbyte hostVersion) const;
    // The layer's settings apply to every frame, or (when it says so) only where other layers have frames.
    bool LayerFlagInEffect(std::uint16_t flag) const;

    // The fields of the staff, frame holder and layer records that place entries, read once; 0 for a
    // record or a field that is missing.
    struct StaffFields : StaffWideFields {
        twobyte holderClef = 0;
        std::uint16_t holderFlags = 0;
    };
    static StaffFields FieldsOf(RecordReads& reads, const FrameKey& key, const StaffWideFields& wide);

    RecordReads& m_reads;
    twobyte m_staffNumber;
    StaffFields m_fields;
    int m_levelZeroStep;  // the written step of a note of level 0 in the measure's key
    bool m_multiLayer = false;
    bool m_layerShown = true;
    std::optional<int> m_fixedClefOffset;  // for a frame whose clef does not change
    Stem m_notationStem = Stem::None;
    Stem m_staffStem = Stem::None;
};

}  // namespace fxengine
