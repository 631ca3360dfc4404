/*
 * Reads the "frames" array of a score file into a FrameStore. Each element gives staff, measure,
 * layer and number as ranged integers. Its entries are decoded struct by struct through the
 * EXENTRY layout, and noteCount is checked. A second frame at the same staff, measure and layer is
 * refused. Only after these checks is the frame declared and its entry numbers noted. Any failure
 * is reported through the JsonReader with the place of the offending member and stops the read at
 * once; frames read before it stay in the store.
 */
#include "ScoreFramesReader.h"

#include <cstdint>
#include <vector>

#include "ScoreFormat.h"
#include "StructJson.h"

namespace fxengine {
namespace {

constexpr std::int64_t kMaxTwobyte = INT16_MAX;
constexpr std::int64_t kMaxUtwobyte = UINT16_MAX;

class FramesReader {
public:
    explicit FramesReader(JsonReader& json) : m_json(json) {}

    bool ReadFrames(const Json& value, FrameStore& frames) {
        if (!m_json.IsArray(value, "frames", scorelimits::kFrames)) {
            return false;
        }
        for (std::size_t index = 0; index < value.size(); ++index) {
            if (!ReadFrame(value[index], ElementPlace("frames", index), frames)) {
                return false;
            }
        }
        return true;
    }

private:
    bool ReadEntries(const Json& value, const JsonPlace& place, std::vector<EXENTRY>& entries) {
        if (!m_json.IsArray(value, place, scorelimits::kEntries)) {
            return false;
        }
        const StructLayout& layout = LayoutOf<EXENTRY>();
        // The vector is sized up front, and each JSON object fills the raw bytes of its EXENTRY in
        // place through the struct layout.
        entries.resize(value.size());
        for (std::size_t index = 0; index < value.size(); ++index) {
            const JsonPlace entryPlace = ElementPlace(place, index);
            EXENTRY& entry = entries[index];
            if (!StructFromJson(layout, value[index], entryPlace, m_json,
                                {reinterpret_cast<std::uint8_t*>(&entry), sizeof entry})) {
                return false;
            }
            // noteCount is held to 0 through 12 after the struct is decoded, and the failure names
            // the member inside the entry.
            if (entry.noteCount < 0 || entry.noteCount > 12) {
                return m_json.Fail(MemberPlace(entryPlace, "noteCount"), "expected an integer from 0 to 12");
            }
        }
        return true;
    }

    bool ReadFrame(const Json& value, const JsonPlace& place, FrameStore& frames) {
        static constexpr const char* kNames[] = {"staff", "measure", "layer", "number"};
        static constexpr std::int64_t kRanges[][2] = {
            {1, kMaxTwobyte}, {1, kMaxTwobyte}, {0, kMaxTwobyte}, {1, kMaxUtwobyte}};
        std::int64_t values[4];
        if (!m_json.IntegerMembers(value, place, kNames, kRanges, values, {"entries"})) {
            return false;
        }
        const Json* entries = m_json.Required(value, place, "entries");
        std::vector<EXENTRY> read;
        // The entries are read into a local vector first, so a frame whose entries fail is never
        // declared.
        if (!entries || !ReadEntries(*entries, MemberPlace(place, "entries"), read)) {
            return false;
        }
        const FrameKey key{.staff = static_cast<twobyte>(values[0]),
                           .measure = static_cast<twobyte>(values[1]),
                           .layer = static_cast<twobyte>(values[2])};
        // Checked before Declare, so a second frame at the same key fails instead of reaching the
        // earlier one.
        if (frames.Find(key)) {
            return m_json.Fail(place, "staff " + std::to_string(key.staff) + " measure " +
                                          std::to_string(key.measure) + " layer " +
                                          std::to_string(key.layer) + " has a frame already");
        }
        Frame& frame = frames.Declare(key);
        frame.number = static_cast<utwobyte>(values[3]);
        frame.entries = std::move(read);
        for (const EXENTRY& entry : frame.entries) {
            frames.NoteEntryNumber(entry.entryNumber);
        }
        return true;
    }

    JsonReader& m_json;
};

}  // namespace

bool ReadScoreFrames(const Json& value, JsonReader& reader, FrameStore& frames) {
    return FramesReader(reader).ReadFrames(value, frames);
}

}  // namespace fxengine
