#include "ScoreMusicReader.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "EntryFlags.h"
#include "EntryRecordLayouts.h"
#include "FrameTiming.h"
#include "MusicFrames.h"
#include "MusicWorkOut.h"
#include "NumberSet.h"
#include "ScoreEntryNumbers.h"
#include "ScoreFormat.h"
#include "ScoreFramesReader.h"
#include "SortedMerge.h"

namespace fxengine {
namespace {

constexpr std::int64_t kMaxTwobyte = INT16_MAX;
constexpr std::int64_t kMaxUtwobyte = UINT16_MAX;

// A frame as the file gives it, read when its turn in the reading order comes: element index of "music"
// (then measure is its member name under "measures") or of "frames" (then measure is null).
struct PendingFrame {
    JsonValue value;
    std::size_t index;
    std::optional<std::string_view> measure;
};

std::string FrameText(const FrameKey& key) {
    return "staff " + std::to_string(key.staff) + " measure " + std::to_string(key.measure) + " layer " +
           std::to_string(key.layer);
}

class MusicReader {
public:
    MusicReader(JsonReader& json, DocumentContent& content, TimingLeft& timing)
        : m_json(json), m_content(content), m_timing(timing) {}

    bool Read(std::optional<JsonValue> music, std::optional<JsonValue> frames) {
        if ((music && !CollectLines(*music)) || (frames && !CollectFrames(*frames))) {
            return false;
        }
        for (const std::uint32_t index : KeyOrder()) {
            const auto& [key, pending] = m_pending[index];
            const bool read = pending.measure ? ReadLine(key, pending) : ReadFullForm(key, pending);
            if (!read) {
                return false;
            }
        }
        return true;
    }

private:
    // The places of the pending frames in the order of their keys (staff, measure, layer; keys are
    // unique). Their ordinals are sorted with the places, the frames staying where they are. Each line
    // lists one staff's and layer's measures in order: the lines are merged.
    std::vector<std::uint32_t> KeyOrder() const {
        std::vector<std::pair<std::uint64_t, std::uint32_t>> keys(m_pending.size());
        for (std::size_t index = 0; index < m_pending.size(); ++index) {
            keys[index] = {m_pending[index].first.Ordinal(), static_cast<std::uint32_t>(index)};
        }
        SortByMergingRuns(keys);
        std::vector<std::uint32_t> order(keys.size());
        std::transform(keys.begin(), keys.end(), order.begin(), [](const auto& key) { return key.second; });
        return order;
    }

    bool Add(const FrameKey& key, const PendingFrame& pending, const JsonPlace& place) {
        if (m_pending.size() >= scorelimits::kFrames) {
            return m_json.Fail(place, "more than " + std::to_string(scorelimits::kFrames) + " frames");
        }
        if (m_checkingKeys && !m_keys.Insert(key.Ordinal())) {
            return m_json.Fail(place, FrameText(key) + " has a frame already");
        }
        m_pending.emplace_back(key, pending);
        return true;
    }

    // From now on each key added is checked against the keys pending. Until then none can repeat: the
    // measures of one staff's and layer's line are members of one object, whose names the parse keeps
    // apart, and a measure has one name only.
    void CheckKeys() {
        if (m_checkingKeys) {
            return;
        }
        m_checkingKeys = true;
        for (const auto& [key, pending] : m_pending) {
            m_keys.Insert(key.Ordinal());
        }
    }

    bool CollectLines(JsonValue music) {
        static constexpr const char* kNames[] = {"staff", "layer"};
        static constexpr std::int64_t kRanges[][2] = {{1, kMaxTwobyte}, {0, kMaxTwobyte}};
        if (!m_json.IsArray(music, "music", scorelimits::kFrames)) {
            return false;
        }
        for (std::size_t index = 0; index < music.Size(); ++index) {
            const JsonPlace place = ElementPlace("music", index);
            std::int64_t values[2];
            if (!m_json.IntegerMembers(music[index], place, kNames, kRanges, values, {"measures"})) {
                return false;
            }
            const auto measures = m_json.Required(music[index], place, "measures");
            const JsonPlace measuresPlace = MemberPlace(place, "measures");
            if (!measures || !m_json.IsObject(*measures, measuresPlace)) {
                return false;
            }
            const FrameKey line{static_cast<twobyte>(values[0]), 0, static_cast<twobyte>(values[1])};
            if (!m_lines.Insert(line.Ordinal())) {
                CheckKeys();
            }
            for (const JsonMember member : measures->Members()) {
                const auto measure = NumberOfName(member.name);
                if (!measure) {
                    return m_json.Fail(measuresPlace, Quoted(member.name) + " is not a measure number");
                }
                const FrameKey key{static_cast<twobyte>(values[0]), *measure,
                                   static_cast<twobyte>(values[1])};
                if (!Add(key, {member.value, index, member.name}, MemberPlace(measuresPlace, member.name))) {
                    return false;
                }
            }
        }
        return true;
    }

    bool CollectFrames(JsonValue frames) {
        static constexpr const char* kNames[] = {"staff", "measure", "layer"};
        static constexpr std::int64_t kRanges[][2] = {{1, kMaxTwobyte}, {1, kMaxTwobyte}, {0, kMaxTwobyte}};
        if (!m_json.IsArray(frames, "frames", scorelimits::kFrames)) {
            return false;
        }
        CheckKeys();
        for (std::size_t index = 0; index < frames.Size(); ++index) {
            const JsonPlace place = ElementPlace("frames", index);
            std::int64_t values[3];
            if (!m_json.IntegerMembers(frames[index], place, kNames, kRanges, values,
                                       {"number", "entries"})) {
                return false;
            }
            const FrameKey key{static_cast<twobyte>(values[0]), static_cast<twobyte>(values[1]),
                               static_cast<twobyte>(values[2])};
            if (!Add(key, {frames[index], index, std::nullopt}, place)) {
                return false;
            }
        }
        return true;
    }

    // An optional number member within its range; def when it is missing.
    template <class T>
    std::optional<T> NumberOr(JsonValue object, const JsonPlace& place, const char* name, std::int64_t min,
                              std::int64_t max, T def) {
        const auto value = JsonReader::Optional(object, name);
        if (!value) {
            return def;
        }
        const auto number = m_json.Integer(*value, MemberPlace(place, name), min, max);
        return number ? std::optional(static_cast<T>(*number)) : std::nullopt;
    }

    void Store(const FrameKey& key, utwobyte number, std::span<const EXENTRY> entries) {
        m_numbering.TookFrame(number);
        for (const EXENTRY& entry : entries) {
            m_content.frames.NoteEntryNumber(entry.entryNumber);
        }
        Frame& frame = m_content.frames.Declare(key);
        frame.number = number;
        frame.entries.Assign(entries);
    }

    // A line, or an object giving the frame's number, its first entry's number and the line.
    bool ReadLine(const FrameKey& key, const PendingFrame& pending) {
        const JsonValue value = pending.value;
        const JsonPlace item = ElementPlace("music", pending.index);
        const JsonPlace measures = MemberPlace(item, "measures");
        const JsonPlace measure = MemberPlace(measures, *pending.measure);
        const JsonPlace musicPlace = MemberPlace(measure, "music");
        const JsonPlace* place = &measure;
        std::optional<JsonValue> line = value;
        auto frameNumber = std::optional(m_numbering.NextFrame());
        auto entryNumber = std::optional(m_numbering.NextEntry());
        if (value.IsObject()) {
            if (!m_json.OnlyMembers(value, measure, {"frame", "entry", "music"})) {
                return false;
            }
            frameNumber = NumberOr(value, measure, "frame", 1, kMaxUtwobyte, *frameNumber);
            entryNumber =
                frameNumber ? NumberOr(value, measure, "entry", 0, UINT32_MAX, *entryNumber) : std::nullopt;
            line = entryNumber ? m_json.Required(value, measure, "music") : std::nullopt;
            if (!line) {
                return false;
            }
            place = &musicPlace;
        }
        const auto text = m_json.String(*line, *place, kMaxMusicLineBytes);
        if (!text) {
            return false;
        }
        MusicError error;
        if (!ParseMusicInto(*text, MusicContextAt(m_content, m_content.frames, key, *entryNumber), m_music,
                            error)) {
            return m_json.Fail(*place, error.Text());
        }
        for (const EXENTRY& entry : m_music.entries) {
            if (!m_entryNumbers.Take(entry.entryNumber, *place, m_json)) {
                return false;
            }
        }
        m_tuplets.Add(m_content.records, m_music);
        if (m_music.lastInRun) {
            m_numbering.TookEntry(*m_music.lastInRun);
        }
        Store(key, *frameNumber, m_music.entries);
        if (m_music.tuplets.empty()) {
            m_timing.lineTimed.push_back(key.Ordinal());
        }
        for (const MusicTuplet& tuplet : m_music.tuplets) {
            m_timing.lineTuplets.push_back(LineTupletRecord(m_music, tuplet));
            m_timing.lineTupletFrames.push_back(key.Ordinal());
        }
        return true;
    }

    bool ReadFullForm(const FrameKey& key, const PendingFrame& pending) {
        const JsonValue value = pending.value;
        const JsonPlace place = ElementPlace("frames", pending.index);
        const auto number = NumberOr(value, place, "number", 1, kMaxUtwobyte, m_numbering.NextFrame());
        const auto entries = number ? m_json.Required(value, place, "entries") : std::nullopt;
        std::vector<EXENTRY> read;
        const JsonPlace entriesPlace = MemberPlace(place, "entries");
        if (!entries || !ReadFullFormEntries(*entries, entriesPlace, key, m_json, m_numbering, read,
                                             m_timing.overrides)) {
            return false;
        }
        for (std::size_t index = 0; index < read.size(); ++index) {
            const JsonPlace entryPlace = ElementPlace(entriesPlace, index);
            if (!m_entryNumbers.Take(read[index].entryNumber, MemberPlace(entryPlace, "entryNumber"),
                                     m_json)) {
                return false;
            }
        }
        Store(key, *number, read);
        return true;
    }

    JsonReader& m_json;
    DocumentContent& m_content;
    TimingLeft& m_timing;
    std::vector<std::pair<FrameKey, PendingFrame>> m_pending;
    NumberSet m_lines;  // the staves and layers of the lines, as the ordinals of their measure-0 keys
    bool m_checkingKeys = false;
    NumberSet m_keys;  // of the frames pending once checked, by their keys' ordinals
    FrameNumbering m_numbering;
    ScoreEntryNumbers m_entryNumbers;
    Music m_music;  // the line being read; its arrays serve line after line
    MusicTupletRecords m_tuplets;
};

// Whether the records give every entry of the frame that starts a tuplet the tuplet its line gave.
bool LineTupletsStand(const TagRecords& records, const FrameEntries& entries,
                      std::span<const NumberedTuplet> given) {
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if ((entries.Flags(index) & FX_ENTRY_TUPLET_START) != 0 &&
            !RecordsKeepLineTuplet(records, given, entries.EntryNumber(index))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadScoreMusicAndFrames(std::optional<JsonValue> music, std::optional<JsonValue> frames,
                             JsonReader& reader, DocumentContent& content, TimingLeft& timing) {
    return MusicReader(reader, content, timing).Read(music, frames);
}

void WorkOutTiming(DocumentContent& content, const TimingLeft& timing) {
    std::vector<EXENTRY> entries;  // each frame's in turn
    const TagRecords& tuplets = std::as_const(content.records).RecordsOf(tuplet::kTag);
    // The frames are visited in the order of their keys, as the line-timed ones and the lines' tuplets are
    // listed.
    auto lineTimed = timing.lineTimed.begin();
    std::size_t lineTuplet = 0;
    content.frames.ForEach([&](const FrameKey& key, Frame& frame) {
        while (lineTimed != timing.lineTimed.end() && *lineTimed < key.Ordinal()) {
            ++lineTimed;
        }
        // Each frame is noted as timed as its entries and the records give, so that saving it again as it
        // is, or listing its changes, need not work the timing out again.
        if (lineTimed != timing.lineTimed.end() && *lineTimed == key.Ordinal()) {
            // A line without tuplets timed the frame as the records do when they give none of its entries
            // that starts a tuplet one.
            if (LineTupletsStand(tuplets, frame.entries, {})) {
                frame.entries.MarkTimed(tuplets.Stamp());
            }
            return;
        }
        // The line's tuplets, if it has any, are those from first up to lineTuplet.
        const auto& frames = timing.lineTupletFrames;
        while (lineTuplet < frames.size() && frames[lineTuplet] < key.Ordinal()) {
            ++lineTuplet;
        }
        const std::size_t first = lineTuplet;
        while (lineTuplet < frames.size() && frames[lineTuplet] == key.Ordinal()) {
            ++lineTuplet;
        }
        const std::span<const NumberedTuplet> given(timing.lineTuplets.data() + first, lineTuplet - first);
        if (!given.empty() && LineTupletsStand(tuplets, frame.entries, given)) {
            frame.entries.MarkTimed(tuplets.Stamp());
            return;
        }
        frame.entries.ExpandInto(entries);
        RecomputeTiming(content.records, entries);
        for (std::size_t index = 0; index < entries.size(); ++index) {
            frame.entries.SetTiming(index, entries[index].elapsed, entries[index].actualDuration);
        }
        frame.entries.MarkTimed(tuplets.Stamp());
    });
    for (const TimingOverride& override : timing.overrides) {
        FrameEntries& frame = content.frames.Find(override.key)->entries;
        const EXENTRY entry = frame[override.entry];
        frame.SetTiming(override.entry, override.elapsed.value_or(TimeEdu32{entry.elapsed}),
                        override.actualDuration.value_or(TimeEdu32{entry.actualDuration}));
    }
}

}  // namespace fxengine
