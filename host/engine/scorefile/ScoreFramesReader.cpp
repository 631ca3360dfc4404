/*
 * Reads a score file's frames into a FrameStore and, separately, one frame's entries in full form.
 * Each frame needs staff, measure, layer and number within their ranges and an entries array, and
 * a duplicate staff, measure and layer is refused. ReadFrames fills each entry from the layout and
 * passes its number to one ScoreEntryNumbers shared by the whole call, and the store notes it.
 * ReadFullFormEntries applies the given members over zeros and fills an omitted entry number from
 * the FrameNumbering. It also records any explicitly given elapsed position or actual duration as
 * a TimingOverride.
 */
#include "ScoreFramesReader.h"

#include <cstdint>
#include <vector>

#include "ScoreEntryNumbers.h"
#include "ScoreFormat.h"
#include "StructJson.h"

namespace fxengine {
namespace {

constexpr std::int64_t kMaxTwobyte = INT16_MAX;
constexpr std::int64_t kMaxUtwobyte = UINT16_MAX;
// An entry's note count must be from 0 to 12.
constexpr twobyte kMaxNotes = 12;

// Out of range, the failure is reported at the entry's noteCount member.
bool NoteCountFits(const EXENTRY& entry, const JsonPlace& entryPlace, JsonReader& reader) {
    return (entry.noteCount >= 0 && entry.noteCount <= kMaxNotes) ||
           reader.Fail(MemberPlace(entryPlace, "noteCount"), "expected an integer from 0 to 12");
}

class FramesReader {
public:
    explicit FramesReader(JsonReader& json) : m_json(json) {}

    bool ReadFrames(JsonValue value, FrameStore& frames) {
        if (!m_json.IsArray(value, "frames", scorelimits::kFrames)) {
            return false;
        }
        for (std::size_t index = 0; index < value.Size(); ++index) {
            // Stops at the first bad frame; frames read before it stay declared in the store.
            if (!ReadFrame(value[index], ElementPlace("frames", index), frames)) {
                return false;
            }
        }
        return true;
    }

private:
    bool ReadEntries(JsonValue value, const JsonPlace& place, std::vector<EXENTRY>& entries) {
        if (!m_json.IsArray(value, place, scorelimits::kEntries)) {
            return false;
        }
        const StructLayout& layout = LayoutOf<EXENTRY>();
        entries.resize(value.Size());
        for (std::size_t index = 0; index < value.Size(); ++index) {
            const JsonPlace entryPlace = ElementPlace(place, index);
            EXENTRY& entry = entries[index];
            // Every entry is filled from its JSON object through the EXENTRY layout.
            if (!StructFromJson(layout, value[index], entryPlace, m_json,
                                {reinterpret_cast<std::uint8_t*>(&entry), sizeof entry})) {
                return false;
            }
            // The one ScoreEntryNumbers lives for the whole ReadFrames call, so every entry number
            // of every frame passes through the same Take.
            if (!NoteCountFits(entry, entryPlace, m_json) ||
                !m_entryNumbers.Take(entry.entryNumber, MemberPlace(entryPlace, "entryNumber"), m_json)) {
                return false;
            }
        }
        return true;
    }

    bool ReadFrame(JsonValue value, const JsonPlace& place, FrameStore& frames) {
        static constexpr const char* kNames[] = {"staff", "measure", "layer", "number"};
        // Staff and measure from 1 to 32767, layer from 0 to 32767, frame number from 1 to 65535.
        static constexpr std::int64_t kRanges[][2] = {
            {1, kMaxTwobyte}, {1, kMaxTwobyte}, {0, kMaxTwobyte}, {1, kMaxUtwobyte}};
        std::int64_t values[4];
        // Besides these four, the object may hold "entries", which is read below.
        if (!m_json.IntegerMembers(value, place, kNames, kRanges, values, {"entries"})) {
            return false;
        }
        const auto entries = m_json.Required(value, place, "entries");
        std::vector<EXENTRY> read;
        if (!entries || !ReadEntries(*entries, MemberPlace(place, "entries"), read)) {
            return false;
        }
        const FrameKey key{.staff = static_cast<twobyte>(values[0]),
                           .measure = static_cast<twobyte>(values[1]),
                           .layer = static_cast<twobyte>(values[2])};
        // Entries are read before this check and the frame is declared after it, so a refused
        // frame adds nothing to the store.
        if (frames.Find(key)) {
            return m_json.Fail(place, "staff " + std::to_string(key.staff) + " measure " +
                                          std::to_string(key.measure) + " layer " +
                                          std::to_string(key.layer) + " has a frame already");
        }
        Frame& frame = frames.Declare(key);
        frame.number = static_cast<utwobyte>(values[3]);
        frame.entries.Assign(read);
        for (const EXENTRY& entry : read) {
            // Every entry number of the frame is noted in the store.
            frames.NoteEntryNumber(entry.entryNumber);
        }
        return true;
    }

    JsonReader& m_json;
    ScoreEntryNumbers m_entryNumbers;
};

}  // namespace

bool ReadScoreFrames(JsonValue value, JsonReader& reader, FrameStore& frames) {
    // A new FramesReader per call, so entry-number tracking starts fresh each time.
    return FramesReader(reader).ReadFrames(value, frames);
}

bool ReadFullFormEntries(JsonValue value, const JsonPlace& place, const FrameKey& key, JsonReader& reader,
                         FrameNumbering& numbering, std::vector<EXENTRY>& entries,
                         std::vector<TimingOverride>& overrides) {
    if (!reader.IsArray(value, place, scorelimits::kEntries)) {
        return false;
    }
    const StructLayout& layout = LayoutOf<EXENTRY>();
    // Every entry starts from zeros, so only the members a file gives differ from 0.
    entries.assign(value.Size(), EXENTRY{});
    for (std::size_t index = 0; index < value.Size(); ++index) {
        const JsonPlace entryPlace = ElementPlace(place, index);
        JsonValue fields = value[index];
        EXENTRY& entry = entries[index];
        if (!StructChangesFromJson(layout, fields, entryPlace, reader,
                                   {reinterpret_cast<std::uint8_t*>(&entry), sizeof entry})) {
            return false;
        }
        if (!NoteCountFits(entry, entryPlace, reader)) {
            return false;
        }
        // With the previous entry numbered 7, an entry without a number gets 8.
        if (!fields.Contains("entryNumber")) {
            entry.entryNumber = numbering.NextEntry();
        }
        // Written numbers are taken too, so the next omitted number follows them.
        numbering.TookEntry(entry.entryNumber);
        const bool elapsed = fields.Contains("elapsed");
        const bool actual = fields.Contains("actualDuration");
        // An override keeps the frame key and the entry's index in the frame; members not given
        // stay empty.
        if (elapsed || actual) {
            overrides.push_back(
                {.key = key,
                 .entry = index,
                 .elapsed = elapsed ? std::optional(TimeEdu32{entry.elapsed}) : std::nullopt,
                 .actualDuration = actual ? std::optional(TimeEdu32{entry.actualDuration}) : std::nullopt});
        }
    }
    return true;
}

}  // namespace fxengine
