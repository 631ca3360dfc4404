/*
 * Works out, for each entry of a frame, its note positions, x, stem direction and stem tip.
 * Horizontal spaces entries linearly by elapsed time between the measure's pads, then moves runs
 * of grace entries left of the entry that follows them. PlaceEntries takes note positions from
 * FrameStaff and then walks the beam groups: GroupStem gives each group's direction, a single
 * entry gets the default tip plus its unbeamed alteration, and PlaceBeamedTips puts a group's tips
 * on a line. StemTips reads stem and beam alterations and the beam style from the document's
 * records.
 */
#include "EntryPlacement.h"

#include <algorithm>
#include <cstdint>

#include "BeamGroups.h"
#include "Engine.h"
#include "EntryFlags.h"
#include "EntryRecordLayouts.h"
#include "Measures.h"
#include "RecordFields.h"
#include "StaffRecordLayouts.h"

namespace fxengine {
namespace {

constexpr int kStepHeight = 12;  // EVPU per staff step
constexpr twobyte kWholeNote = 4096;

// Rounds half away from zero.
std::int64_t RoundDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t half = divisor / 2;
    // E.g. RoundDiv(7, 2) = (7 + 1) / 2 = 4 and RoundDiv(-7, 2) = (-7 - 1) / 2 = -4, so 3.5 and
    // -3.5 round away from zero.
    return (value >= 0) == (divisor > 0) ? (value + half) / divisor : (value - half) / divisor;
}

// Entries of the measure from the left pad to the right pad, by elapsed position.
std::vector<Evpu32> Horizontal(std::span<const EXENTRY> entries, const EMeasureMetrics& measure,
                               TimeEdu32 duration, const FXSimLayoutParams& params) {
    const std::int64_t inner = measure.width - params.leftPad - params.rightPad;
    const auto at = [&](TimeEdu32 elapsed) {
        // Truncating division: width 400 with pads 20 and 30 gives 350, and elapsed 512 of 2048
        // gives 87. A zero duration puts every entry at the left pad.
        const std::int64_t across = duration > 0 ? elapsed * inner / duration : 0;
        return static_cast<Evpu32>(measure.left + params.leftPad + across);
    };
    std::vector<Evpu32> x(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        x[index] = at(entries[index].elapsed) + entries[index].posOffset;
    }
    // A run of n grace entries: the k-th sits (n - k + 1) steps left of the entry after the run.
    for (std::size_t first = 0; first < entries.size();) {
        if (!IsGrace(entries[first])) {
            ++first;
            continue;
        }
        std::size_t end = first;
        while (end < entries.size() && IsGrace(entries[end])) {
            ++end;
        }
        // The anchor is the x of the entry after the run, offset included, or the time position of
        // the run's last entry when the run ends the frame.
        const Evpu32 anchor = end < entries.size() ? x[end] : at(entries[end - 1].elapsed);
        for (std::size_t index = first; index < end; ++index) {
            // A run of 3 sits 3, 2 and 1 grace steps left of the anchor; the earlier x is
            // replaced, and only the entry's own posOffset is added back.
            const auto stepsLeft = static_cast<Evpu32>(end - index);
            x[index] = anchor - stepsLeft * params.graceStep + entries[index].posOffset;
        }
        first = end;
    }
    return x;
}

bool HasStem(const EXENTRY& entry) {
    // Rests and entries of a whole note (4096 EDU) or longer get no stem.
    return (entry.flags & FX_ENTRY_NOTE) != 0 && entry.duration < kWholeNote;
}

class StemTips {
public:
    StemTips(const RecordStore& records, const EMeasureMetrics& measure, const FXSimLayoutParams& params)
        : m_records(records), m_measure(measure), m_params(params) {}

    Evpu32 StemX(const EntryPlacement& placement) const {
        return placement.stem == Stem::Up ? placement.x + m_params.noteheadWidth : placement.x;
    }

    Evpu32 DefaultTip(const EntryPlacement& placement) const {
        const bool up = placement.stem == Stem::Up;
        const int side = up ? placement.top : placement.bottom;
        // y grows with staff step, so an up stem ends stemLength above its highest note and a down
        // stem stemLength below its lowest.
        return m_measure.staffTop + kStepHeight * side + (up ? m_params.stemLength : -m_params.stemLength);
    }

    // How far a stem alteration record lengthens the entry's stem, as a move of its tip.
    Evpu32 Alteration(const EXENTRY& entry, Stem stem, EXTAG tag) const {
        const RecordBytes* record = m_records.Find(tag, {.number = entry.entryNumber});
        if (!record) {
            return 0;
        }
        // The up offset is used as read; the down offset is negated, e.g. a kDown of 10 moves the
        // tip by -10.
        return stem == Stem::Up ? ReadField<twobyte>(*record, stemalteration::kUp)
                                : -ReadField<twobyte>(*record, stemalteration::kDown);
    }

    // The group's first and last tips moved by its beam alteration, when that was made for the
    // current beam style.
    std::pair<Evpu32, Evpu32> BeamAdjustments(const EXENTRY& first, Stem stem) const {
        const EXTAG tag = stem == Stem::Up ? beamalteration::kUpTag : beamalteration::kDownTag;
        const RecordBytes* record = m_records.Find(tag, {.number = first.entryNumber});
        // An alteration stamped with another beam style is ignored, as is a missing record.
        if (!record || ReadField<twobyte>(*record, beamalteration::kStyleStamp) != BeamStyle()) {
            return {0, 0};
        }
        const int sign = stem == Stem::Up ? 1 : -1;
        const int start = ReadField<twobyte>(*record, beamalteration::kStartAdjust);
        // The end adjust adds to the start: start 6 and end 4 give (6, 10) up and (-6, -10) down.
        return {sign * start, sign * (start + ReadField<twobyte>(*record, beamalteration::kEndAdjust))};
    }

    twobyte BeamStyle() const {
        const RecordBytes* prefs = m_records.Find(beamprefs::kTag, {.number = kDocumentRecordNumber});
        // Without beam preferences the style is 0.
        return prefs ? ReadField<twobyte>(*prefs, beamprefs::kStyle) : 0;
    }

private:
    const RecordStore& m_records;
    const EMeasureMetrics& m_measure;
    const FXSimLayoutParams& m_params;
};

void PlaceBeamedTips(std::span<const EXENTRY> entries, const EntryGroup& group, bool flat,
                     const StemTips& tips, std::vector<EntryPlacement>& placements) {
    const EntryPlacement& first = placements[group.front()];
    const EntryPlacement& last = placements[group.back()];
    const Stem stem = first.stem;
    const auto [startAdjust, endAdjust] = tips.BeamAdjustments(entries[group.front()], stem);
    const std::int64_t startTip = tips.DefaultTip(first) + startAdjust;
    // A flat group's end takes the first entry's default tip, so only the end adjust can tilt it.
    const std::int64_t endTip = (flat ? tips.DefaultTip(first) : tips.DefaultTip(last)) + endAdjust;
    const std::int64_t startX = tips.StemX(first);
    const std::int64_t span = tips.StemX(last) - startX;
    for (const std::size_t index : group) {
        EntryPlacement& placement = placements[index];
        const std::int64_t along =
            span == 0 ? 0 : RoundDiv((endTip - startTip) * (tips.StemX(placement) - startX), span);
        // Each entry's beamed stem alteration applies after the line is placed.
        placement.tip = static_cast<Evpu32>(startTip + along) +
                        tips.Alteration(entries[index], stem, stemalteration::kBeamedTag);
    }
}

}  // namespace

std::vector<EntryPlacement> PlaceEntries(const Document& document, const FrameKey& key,
                                         std::span<const EXENTRY> entries, const EMeasureMetrics& measure) {
    const Engine& engine = TheEngine();
    const FXSimLayoutParams& params = engine.layout;
    const FrameStaff staff(document.Content(), key, engine.layers.MaxLayers(), engine.hostVersion);
    const std::vector<Evpu32> x = Horizontal(
        entries, measure, StaffMeasureDuration(document.Content(), key.staff, key.measure), params);
    std::vector<EntryPlacement> placements(entries.size());
    std::vector<std::vector<int>> positions(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // The minmax results are dereferenced, so each entry must yield at least one position.
        positions[index] = staff.Positions(entries[index]);
        EntryPlacement& placement = placements[index];
        const auto [low, high] = std::minmax_element(positions[index].begin(), positions[index].end());
        placement.bottom = *low;
        placement.top = *high;
        placement.x = x[index];
    }
    const StemTips tips(document.Records(), measure, params);
    const bool flat = staff.FlatBeams() || tips.BeamStyle() == beamprefs::kFlatStyle;
    for (const EntryGroup& group : BeamGroups(entries)) {
        const Stem stem = GroupStem(staff, entries, group, positions);
        for (const std::size_t index : group) {
            // Only entries that have a stem take the group's direction; the rest stay Stem::None.
            placements[index].stem = HasStem(entries[index]) ? stem : Stem::None;
        }
        if (group.size() > 1) {
            PlaceBeamedTips(entries, group, flat, tips, placements);
            continue;
        }
        EntryPlacement& single = placements[group.front()];
        // A stemless single entry keeps tip 0.
        if (single.stem != Stem::None) {
            single.tip = tips.DefaultTip(single) +
                         tips.Alteration(entries[group.front()], single.stem, stemalteration::kUnbeamedTag);
        }
    }
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // Positions move into the placements only here, after GroupStem has read them for every
        // group.
        placements[index].positions = std::move(positions[index]);
    }
    return placements;
}

}  // namespace fxengine
