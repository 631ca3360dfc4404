#include "FrameStaff.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "EntryFlags.h"
#include "FrameHolders.h"
#include "PackedRecords.h"
#include "Pitch.h"
#include "RecordFields.h"
#include "RecordLayouts.h"
#include "StaffRecordLayouts.h"

namespace fxengine {
namespace {

// The signed value of `bits` bits of word starting at bit `from`.
int SignedBits(std::uint16_t word, int from, int bits) {
    const int value = (word >> from) & ((1 << bits) - 1);
    return value >= (1 << (bits - 1)) ? value - (1 << bits) : value;
}

// The staff offsets of clef definitions, by the stamp of the clef table's records they were read from:
// records with the same stamp hold the same table, in whichever document or copy of one. The offsets of
// the tables of a few stamps are kept, the one kept longest ago making room first, so that the frames of a
// score share the work of reading their clefs.
class ClefOffsets {
public:
    // The offset of the clef, read from the table's records when not kept.
    int Of(const RecordStore& records, const PackedLink& link, std::uint64_t stamp, int clef) {
        auto table = std::ranges::find(m_tables, stamp, &Table::stamp);
        if (table == m_tables.end() || !table->used) {
            table = m_tables.begin() + static_cast<std::ptrdiff_t>(m_next);
            m_next = (m_next + 1) % m_tables.size();
            *table = {.stamp = stamp, .used = true, .offsets = {}};
        }
        const auto kept = std::ranges::find(table->offsets, clef, &std::pair<int, int>::first);
        if (kept != table->offsets.end()) {
            return kept->second;
        }
        const auto definition = LoadPacked(records, link, static_cast<std::uint32_t>(clef));
        const int offset = definition ? ReadField<twobyte>(*definition, clefdef::kStaffOffset) : 0;
        table->offsets.emplace_back(clef, offset);
        return offset;
    }

private:
    struct Table {
        std::uint64_t stamp = 0;
        bool used = false;
        std::vector<std::pair<int, int>> offsets;  // clef, offset
    };
    std::array<Table, 4> m_tables;
    std::size_t m_next = 0;
};

ClefOffsets& KeptClefOffsets() {
    static ClefOffsets offsets;
    return offsets;
}

}  // namespace

FrameStaff::StaffFields FrameStaff::FieldsOf(RecordReads& reads, const FrameKey& key,
                                             const StaffWideFields& wide) {
    StaffFields fields;
    static_cast<StaffWideFields&>(fields) = wide;
    if (const RecordBytes* holder = reads.Find(frameholder::kTag, HolderKey(key.staff, key.measure))) {
        fields.holderClef = ReadField<twobyte>(*holder, holderwords::kClef);
        fields.holderFlags = ReadField<std::uint16_t>(*holder, holderwords::kFlags);
    }
    return fields;
}

FrameStaff::FrameStaff(const DocumentContent& content, RecordReads& reads, const FrameKey& key,
                       twobyte layers, ufourbyte hostVersion, const StaffWideFields& wide)
    : m_reads(reads),
      m_staffNumber(key.staff),
      m_fields(FieldsOf(reads, key, wide)),
      m_levelZeroStep(LevelZeroStep(content.facts.Key(key.measure))) {
    int frames = 0;
    content.frames.ForEachLayer(key.staff, key.measure, [&frames, layers](twobyte layer, const Frame&) {
        frames += layer >= 0 && layer < layers ? 1 : 0;
    });
    m_multiLayer = frames > 1;
    m_layerShown = ShowsLayer(key.layer, hostVersion);
    m_notationStem = NotationStem();
    m_staffStem = StaffStem();
    if (!ClefList()) {
        m_fixedClefOffset = ClefOffsetOf(FixedClef());
    }
}

// Alternate notation shows the other layers only with its 0x2000 bit; its own layer is hidden by types 1,
// 3, 4 and 6, and by type 5 from host word 0x0C00 on.
bool FrameStaff::ShowsLayer(twobyte layer, ufourbyte hostVersion) const {
    const auto altNotation = m_fields.altNotation;
    const int type = altNotation & staffnotation::kAltNotationTypeMask;
    if (type == 0) {
        return true;
    }
    if (layer !=
        ((altNotation >> staffnotation::kAltNotationLayerShift) & staffnotation::kAltNotationTypeMask)) {
        return (altNotation & staffnotation::kAltNotationOtherLayersShown) != 0;
    }
    switch (type) {
        case 1:
        case 3:
        case 4:
        case 6:
            return false;
        case 5:
            return (hostVersion >> 16) < staffnotation::kType5HidesFromHostWord;
        default:
            return true;
    }
}

StaffPositions FrameStaff::Positions(const EXENTRY& entry) const {
    StaffPositions positions;
    if (IsLaidOutAsRest(entry)) {
        positions.push_back(RestPosition(entry));
        return positions;
    }
    for (int k = 0; k < std::min<int>(entry.noteCount, StaffPositions::kMost); ++k) {
        positions.push_back(NotePosition(entry, entry.notes[k]));
    }
    return positions;
}

int FrameStaff::MiddleLine() const {
    return m_fields.middleLine;
}

bool FrameStaff::JoinsBeams() const {
    const auto flags = m_fields.stemFlags;
    return (flags & FX_STAFF3_BEAMS_ACROSS_BARLINES) == FX_STAFF3_BEAMS_ACROSS_BARLINES;
}

bool FrameStaff::FlatBeams() const {
    return (m_fields.flags & staffnotation::kFlatBeams) != 0;
}

Stem FrameStaff::NotationStem() const {
    const auto altNotation = m_fields.altNotation;
    if ((altNotation & staffnotation::kAltNotationTypeMask) == staffnotation::kAltNotationPitchless) {
        return UpIf((altNotation & staffnotation::kAltNotationStemsUp) != 0);
    }
    return Stem::None;
}

Stem FrameStaff::StaffStem() const {
    if (LayerFlagInEffect(layerprefs::kFreezeStems)) {
        return UpIf((m_fields.layerFlags & layerprefs::kStemUp) != 0);
    }
    const auto stemFlags = m_fields.stemFlags;
    if ((stemFlags & staffnotation::kStemsUp) != 0) {
        return Stem::Up;
    }
    if ((stemFlags & staffnotation::kStemsDown) != 0) {
        return Stem::Down;
    }
    return Stem::None;
}

int FrameStaff::NotePosition(const EXENTRY& entry, const EXNOTE& note) const {
    const auto altNotation = m_fields.altNotation;
    if ((altNotation & staffnotation::kAltNotationTypeMask) == staffnotation::kAltNotationPitchless) {
        return MiddleLine();
    }
    if (const auto position = PercussionPosition(entry, note)) {
        return *position;
    }
    return WrittenStep(note) + ClefOffsetAt(entry.elapsed);
}

std::optional<int> FrameStaff::PercussionPosition(const EXENTRY& entry, const EXNOTE& note) const {
    if ((m_fields.flags & staffnotation::kPercussion) == 0) {
        return std::nullopt;
    }
    std::optional<std::uint16_t> code;
    for (std::uint16_t inci = 0; const RecordBytes* detail = m_reads.Find(
                                     percussion::kNoteCodeTag, {.number = entry.entryNumber, .inci = inci});
         ++inci) {
        if (ReadField<twobyte>(*detail, percussion::kNoteId) == note.noteID) {
            code = ReadField<std::uint16_t>(*detail, percussion::kNoteCode);
            break;
        }
    }
    const RecordBytes* drumStaff =
        m_reads.Find(percussion::kDrumStaffTag, {.number = static_cast<std::uint16_t>(m_staffNumber)});
    if (!code || !drumStaff) {
        return std::nullopt;
    }
    const auto map = ReadField<std::uint16_t>(*drumStaff, 0);
    for (std::uint16_t inci = 0; const RecordBytes* definition = m_reads.Find(percussion::kNoteDefinitionTag,
                                                                              {.number = map, .inci = inci});
         ++inci) {
        if (ReadField<std::uint16_t>(*definition, percussion::kDefinitionCode) == *code) {
            return ReadField<twobyte>(*definition, percussion::kDefinitionPosition) -
                   percussion::kPositionBias;
        }
    }
    return std::nullopt;
}

int FrameStaff::RestPosition(const EXENTRY& entry) const {
    const std::size_t byte = entry.duration > 0x1FFF  ? 0
                             : entry.duration > 0xFFF ? 1
                             : entry.duration > 0x7FF ? 2
                                                      : 3;
    const int offset = LayerFlagInEffect(layerprefs::kUseRestOffset) ? m_fields.layerRestOffset : 0;
    return m_fields.restPositions[byte] + offset;
}

// The note's step counted from C: its step from the key's tonic plus the tonic's step, then the staff's
// transposition unless concert pitch is shown (all but the note's own step worked out once, see
// LevelZeroStep).
int FrameStaff::WrittenStep(const EXNOTE& note) const {
    return m_levelZeroStep + note.harmLevel;
}

// The written step of the key's tonic: a transposition by interval keeps the concert key (WrittenKey), so
// its chromatic part adds whole steps only.
int FrameStaff::LevelZeroStep(twobyte key) const {
    const int step = TonicStep(key);
    const auto word = m_fields.transposition;
    if (m_fields.concertPitch || word == 0) {
        return step;
    }
    if ((word & staffnotation::kKeyTransposition) != 0) {
        return step + SignedBits(word, 0, 8);
    }
    return step + SignedBits(word, 6, 6) + SignedBits(word, 0, 6) / 12;
}

// A staff with a transposing clef shows it in place of its clef changes, unless concert pitch is shown.
bool FrameStaff::TransposedClefShown() const {
    const auto word = m_fields.transposition;
    return !m_fields.concertPitch && (word & staffnotation::kTransposingClef) != 0;
}

int FrameStaff::FixedClef() const {
    return TransposedClefShown() ? m_fields.transposedClef : m_fields.holderClef;
}

std::optional<std::uint16_t> FrameStaff::ClefList() const {
    if (TransposedClefShown() || (m_fields.holderFlags & FX_GFHOLD_CLEF_LIST) == 0) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(m_fields.holderClef);
}

// The offset is read from the whole clef table (a definition exists only while the table's records before
// it do): any change to the table is a change to what the offset was worked out from.
int FrameStaff::ClefOffsetOf(int clef) const {
    if (clef < 0) {
        return 0;
    }
    const PackedLink& link = *PackedLinkOf(clefdef::kTag);
    const std::uint64_t stamp = m_reads.NoteAll(link.host).Stamp();
    return KeptClefOffsets().Of(m_reads.Records(), link, stamp, clef);
}

// The clef of the list's last change at or before the position; the first change holds from the start.
int FrameStaff::ChangingClefOffsetAt(TimeEdu32 position) const {
    const std::uint16_t list = *ClefList();
    int clef = list;
    for (std::uint16_t inci = 0;
         const RecordBytes* change = m_reads.Find(clefchange::kTag, {.number = list, .inci = inci}); ++inci) {
        if (inci > 0 && ReadField<twobyte>(*change, clefchange::kPosition) > position) {
            break;
        }
        clef = ReadField<twobyte>(*change, clefchange::kClef);
    }
    return ClefOffsetOf(clef);
}

bool FrameStaff::LayerFlagInEffect(std::uint16_t flag) const {
    const auto flags = m_fields.layerFlags;
    if ((flags & flag) == 0) {
        return false;
    }
    return (flags & layerprefs::kOnlyWithOtherLayers) == 0 || m_multiLayer;
}

}  // namespace fxengine
