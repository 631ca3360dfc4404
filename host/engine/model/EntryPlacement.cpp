#include "EntryPlacement.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <utility>
#include <vector>

#include "BeamGroups.h"
#include "EntryFlags.h"
#include "EntryRecordLayouts.h"
#include "Measures.h"
#include "ModelSettings.h"
#include "RecordFields.h"
#include "RecordLayouts.h"
#include "StaffRecordLayouts.h"

namespace fxengine {
namespace {

constexpr int kStepHeight = 12;  // EVPU per staff step
constexpr twobyte kWholeNote = 4096;

// Rounds half away from zero.
std::int64_t RoundDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t half = divisor / 2;
    return (value >= 0) == (divisor > 0) ? (value + half) / divisor : (value - half) / divisor;
}

bool HasStem(const EXENTRY& entry) {
    return (entry.flags & FX_ENTRY_NOTE) != 0 && entry.duration < kWholeNote;
}

// The time the entries are spaced over: the measure's duration, or the end of the frame's last voice-1
// entry (and of the voice-2 entries it launches) when that lies later. A join across the barline appends
// copies of the next measure's first group after the measure's end; they then sit after the measure's own
// entries and before its barline. Only the trailing entries are read, so placing one entry of a long
// frame stays cheap.
TimeEdu32 SpacedDuration(std::span<const EXENTRY> entries, TimeEdu32 measureDuration) {
    TimeEdu32 end = measureDuration;
    for (std::size_t k = entries.size(); k-- > 0;) {
        const EXENTRY& entry = entries[k];
        if (IsGrace(entry)) {
            continue;
        }
        end = std::max(end, entry.elapsed + entry.actualDuration);
        if (!IsVoice2(entry)) {
            break;
        }
    }
    return end;
}

// Entries of the measure from the left pad to the right pad, by elapsed position; a run of n grace entries
// before an entry: the k-th sits (n - k + 1) steps left of that entry.
class Horizontal {
public:
    Horizontal(std::span<const EXENTRY> entries, const EMeasureMetrics& measure, TimeEdu32 duration,
               const FXSimLayoutParams& params)
        : m_entries(entries), m_measure(measure), m_duration(duration), m_params(params) {}

    Evpu32 X(std::size_t index) const {
        const EXENTRY& entry = m_entries[index];
        if (!IsGrace(entry)) {
            return At(entry.elapsed) + entry.posOffset;
        }
        std::size_t end = index;
        while (end < m_entries.size() && IsGrace(m_entries[end])) {
            ++end;
        }
        const Evpu32 anchor = end < m_entries.size() ? X(end) : At(m_entries[end - 1].elapsed);
        return anchor - static_cast<Evpu32>(end - index) * m_params.graceStep + entry.posOffset;
    }

private:
    Evpu32 At(TimeEdu32 elapsed) const {
        const std::int64_t inner = m_measure.width - m_params.leftPad - m_params.rightPad;
        const std::int64_t across = m_duration > 0 ? elapsed * inner / m_duration : 0;
        return static_cast<Evpu32>(m_measure.left + m_params.leftPad + across);
    }

    std::span<const EXENTRY> m_entries;
    const EMeasureMetrics& m_measure;
    TimeEdu32 m_duration;
    const FXSimLayoutParams& m_params;
};

class StemTips {
public:
    StemTips(RecordReads& records, const StaffWideFields& wide, const EMeasureMetrics& measure,
             const FXSimLayoutParams& params)
        : m_records(records), m_wide(wide), m_measure(measure), m_params(params) {}

    // Where a stem of the direction would stand and end by default; the group's direction serves an entry
    // without a stem (a rest in a beam) too.
    Evpu32 StemX(const EntryPlacement& placement, Stem stem) const {
        return stem == Stem::Up ? placement.x + m_params.noteheadWidth : placement.x;
    }

    Evpu32 DefaultTip(const EntryPlacement& placement, Stem stem) const {
        const bool up = stem == Stem::Up;
        const int side = up ? placement.top : placement.bottom;
        return m_measure.staffTop + kStepHeight * side + (up ? m_params.stemLength : -m_params.stemLength);
    }

    // The stem alteration record's offset for the stem's direction, a move of its tip.
    Evpu32 Alteration(const EXENTRY& entry, Stem stem, EXTAG tag) const {
        const RecordBytes* record = m_records.Find(tag, {.number = entry.entryNumber});
        if (!record) {
            return 0;
        }
        return ReadField<twobyte>(*record, stem == Stem::Up ? stemalteration::kUp : stemalteration::kDown);
    }

    // How far the group's beam alteration moves its first and last tips, when it was made for the
    // current beam style: the start adjustment, and the end adjustment beyond it.
    std::pair<Evpu32, Evpu32> BeamAdjustments(const EXENTRY& first, Stem stem) const {
        const EXTAG tag = stem == Stem::Up ? beamalteration::kUpTag : beamalteration::kDownTag;
        const RecordBytes* record = m_records.Find(tag, {.number = first.entryNumber});
        if (!record || ReadField<twobyte>(*record, beamalteration::kStyleStamp) != BeamStyle()) {
            return {0, 0};
        }
        const int start = ReadField<twobyte>(*record, beamalteration::kStartAdjust);
        return {start, start + ReadField<twobyte>(*record, beamalteration::kEndAdjust)};
    }

    twobyte BeamStyle() const { return m_wide.beamStyle; }

    bool RestsInBeams() const { return (m_wide.beamOptions & beamprefs::kRestsInBeams) != 0; }

private:
    RecordReads& m_records;
    const StaffWideFields& m_wide;
    const EMeasureMetrics& m_measure;
    const FXSimLayoutParams& m_params;
};

// The duration of the staff's time in the measure of the frame at key, its 'SOMS' record read through reads.
TimeEdu32 StaffDuration(const DocumentContent& content, RecordReads& reads, const FrameKey& key) {
    const auto spec = MeasureSpecKey(key.measure);
    return StaffMeasureDuration(spec ? reads.Find(measurespec::kTag, *spec) : nullptr, content.facts,
                                key.staff, key.measure);
}

}  // namespace

// Places the entries of one frame, a beam group at a time.
class FramePlacer {
public:
    FramePlacer(const Document& document, RecordReads& reads, const FrameKey& key,
                std::span<const EXENTRY> entries, const EMeasureMetrics& measure, const StaffWideFields& wide,
                std::pmr::memory_resource* memory)
        : m_entries(entries),
          m_staff(document.Content(), reads, key, TheModel().layers.MaxLayers(), TheModel().hostVersion,
                  wide),
          m_horizontal(entries, measure,
                       SpacedDuration(entries, StaffDuration(document.Content(), reads, key)),
                       TheModel().layout),
          m_tips(reads, wide, measure, TheModel().layout),
          m_flat(m_staff.FlatBeams() || m_tips.BeamStyle() == beamprefs::kFlatStyle),
          m_rules{.restsInBeams = m_tips.RestsInBeams(),
                  .staffJoinsBeams = m_staff.JoinsBeams(),
                  .layerShown = m_staff.LayerShown()},
          m_found(memory),
          m_extremes(memory) {
        m_found.reserve(entries.size());
    }

    // The beam group of the entry at index; it stays until the next group is looked for.
    std::span<const std::size_t> GroupOf(std::size_t index) {
        BeamGroupOf(m_entries, index, m_rules, m_found);
        return m_found;
    }

    // Places the group's entries, placements[k] the k-th's.
    void PlaceGroup(std::span<const std::size_t> group, std::span<EntryPlacement> placements) {
        std::pmr::vector<NoteExtremes>& extremes = m_extremes;
        extremes.resize(group.size());
        for (std::size_t k = 0; k < group.size(); ++k) {
            EntryPlacement& placement = placements[k];
            placement.positions = m_staff.Positions(m_entries[group[k]]);
            const auto [low, high] =
                std::minmax_element(placement.positions.begin(), placement.positions.end());
            placement.bottom = *low;
            placement.top = *high;
            extremes[k] = {.top = *high, .bottom = *low};
            placement.x = m_horizontal.X(group[k]);
        }
        const Stem stem = GroupStem(m_staff, m_entries, group, extremes);
        for (std::size_t k = 0; k < group.size(); ++k) {
            placements[k].stem = HasStem(m_entries[group[k]]) ? stem : Stem::None;
        }
        if (group.size() > 1) {
            PlaceBeamedTips(group, stem, placements);
        } else if (placements.front().stem != Stem::None) {
            EntryPlacement& single = placements.front();
            single.tip =
                m_tips.DefaultTip(single, single.stem) +
                m_tips.Alteration(m_entries[group.front()], single.stem, stemalteration::kUnbeamedTag);
        }
    }

private:
    // The beam runs between the group's first and last entries with a stem: a rest at an end of the group
    // (while rests take part in beams) has none.
    void PlaceBeamedTips(std::span<const std::size_t> group, Stem stem,
                         std::span<EntryPlacement> placements) const {
        const auto stemmed = [](const EntryPlacement& placement) { return placement.stem != Stem::None; };
        const auto firstStem = std::find_if(placements.begin(), placements.end(), stemmed);
        if (firstStem == placements.end()) {
            return;
        }
        const EntryPlacement& first = *firstStem;
        const EntryPlacement& last = *std::find_if(placements.rbegin(), placements.rend(), stemmed);
        const auto [startAdjust, endAdjust] = m_tips.BeamAdjustments(m_entries[group.front()], stem);
        const std::int64_t startTip = m_tips.DefaultTip(first, stem) + startAdjust;
        const std::int64_t endTip =
            (m_flat ? m_tips.DefaultTip(first, stem) : m_tips.DefaultTip(last, stem)) + endAdjust;
        const std::int64_t startX = m_tips.StemX(first, stem);
        const std::int64_t span = m_tips.StemX(last, stem) - startX;
        for (std::size_t k = 0; k < group.size(); ++k) {
            EntryPlacement& placement = placements[k];
            const std::int64_t along =
                span == 0 ? 0
                          : RoundDiv((endTip - startTip) * (m_tips.StemX(placement, stem) - startX), span);
            placement.tip = static_cast<Evpu32>(startTip + along) +
                            m_tips.Alteration(m_entries[group[k]], stem, stemalteration::kBeamedTag);
        }
    }

    std::span<const EXENTRY> m_entries;
    FrameStaff m_staff;
    Horizontal m_horizontal;
    StemTips m_tips;
    bool m_flat;
    BeamRules m_rules;
    EntryGroup m_found;                         // the group looked for last
    std::pmr::vector<NoteExtremes> m_extremes;  // the group's, its room kept for the next group
};

FrameLayout::FrameLayout(const Document& document, const FrameKey& key, const FrameEntries& entries,
                         const EMeasureMetrics& measure)
    : m_document(document),
      m_key(key),
      m_entries(entries.size(), kBlankEntry, &m_memory),
      m_measure(measure),
      m_reads(document.Records(), &m_memory),
      m_wide(SharedStaffWide(document, key, TheModel().hostVersion)),
      m_members(&m_memory),
      m_groups(&m_memory),
      m_groupOf(m_entries.size(), kNoGroup, &m_memory),
      m_all(&m_memory) {
    entries.ExpandOntoBlank(m_entries);
    m_members.reserve(m_entries.size());
    m_groups.reserve(m_entries.size());
}

FrameLayout::~FrameLayout() {
    if (m_placer) {
        std::destroy_at(m_placer);
    }
}

FramePlacer& FrameLayout::MakePlacer() {
    m_placer = std::pmr::polymorphic_allocator<>(&m_memory).new_object<FramePlacer>(
        m_document, m_reads, m_key, m_entries, m_measure, m_wide->Fields(), &m_memory);
    return *m_placer;
}

std::span<const std::size_t> FrameLayout::Members(const PlacedGroup& group) const {
    return std::span(m_members).subspan(group.begin, group.end - group.begin);
}

std::size_t FrameLayout::Placed(std::span<const std::size_t> group) {
    // Groups of a frame mostly differ in their first entry: it is compared before the rest.
    for (std::size_t placed = 0; placed < m_groups.size(); ++placed) {
        const std::span<const std::size_t> members = Members(m_groups[placed]);
        if (members.front() == group.front() && std::ranges::equal(members, group)) {
            return placed;
        }
    }
    auto* const placements =
        std::pmr::polymorphic_allocator<EntryPlacement>(&m_memory).allocate(group.size());
    std::uninitialized_default_construct_n(placements, group.size());
    Placer().PlaceGroup(group, std::span(placements, group.size()));
    m_groups.push_back(
        {.begin = m_members.size(), .end = m_members.size() + group.size(), .placements = placements});
    m_members.insert(m_members.end(), group.begin(), group.end());
    return m_groups.size() - 1;
}

const EntryPlacement& FrameLayout::PlacementIn(std::size_t group, std::size_t index) const {
    const PlacedGroup& placed = m_groups[group];
    const std::span<const std::size_t> members = Members(placed);
    return placed.placements[static_cast<std::size_t>(std::ranges::find(members, index) - members.begin())];
}

std::size_t FrameLayout::OwnGroup(std::size_t index) {
    if (m_groupOf[index] == kNoGroup) {
        const std::size_t group = Placed(Placer().GroupOf(index));
        m_groupOf[index] = group;
        // The group of its last entry, when that is of the entry's voice, is the same: the walk back from
        // it passes over the same entries and stops where the entry's did (a voice-2 entry that no entry
        // launched may follow a voice-1 entry in its group, but the walk back from it stops at once).
        const std::size_t last = m_members[m_groups[group].end - 1];
        if (m_groupOf[last] == kNoGroup && IsVoice2(m_entries[last]) == IsVoice2(m_entries[index])) {
            m_groupOf[last] = group;
        }
    }
    return m_groupOf[index];
}

const EntryPlacement& FrameLayout::Place(std::size_t index) {
    return PlacementIn(OwnGroup(index), index);
}

std::span<const EntryPlacement* const> FrameLayout::PlaceAll() {
    if (m_all.size() == m_entries.size()) {
        return m_all;
    }
    m_all.assign(m_entries.size(), nullptr);
    // Each entry that no group before it reaches brings its own group; an entry keeps the placement of the
    // first group that holds it: its own group, when no group before it reaches it (as Place places it).
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        if (m_all[index]) {
            continue;
        }
        const PlacedGroup& placed = m_groups[OwnGroup(index)];
        const std::span<const std::size_t> members = Members(placed);
        for (std::size_t k = 0; k < members.size(); ++k) {
            if (!m_all[members[k]]) {
                m_all[members[k]] = &placed.placements[k];
            }
        }
    }
    return m_all;
}

}  // namespace fxengine
