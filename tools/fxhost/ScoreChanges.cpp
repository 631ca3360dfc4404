#include "ScoreChanges.h"

#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

#include "FXFrames.h"

namespace {

using nlohmann::json;

// Entry flags worth naming when they change.
struct NamedFlag {
    std::uint32_t bit;
    const char* name;
};
constexpr NamedFlag kEntryFlags[] = {
    {FX_ENTRY_BEAM_START, "beam start"},
    {FX_ENTRY_HIDDEN, "hidden"},
    {FX_ENTRY_STEM_FROZEN, "frozen stem"},
    {FX_ENTRY_STEM_UP, "stem up"},
    {FX_ENTRY_NOTE, "note"},
    {FX_ENTRY_VOICE2, "voice 2"},
    {FX_ENTRY_LAUNCHES_VOICE2, "launches voice 2"},
    {FX_ENTRY_GRACE, "grace"},
    {FX_ENTRY_TUPLET_START, "tuplet start"},
};

std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

std::string DescribeFlags(std::uint32_t before, std::uint32_t after) {
    std::string text = Hex(before) + " -> " + Hex(after);
    std::string named;
    for (const NamedFlag& flag : kEntryFlags) {
        if ((before ^ after) & flag.bit) {
            named += std::string(named.empty() ? "" : ", ") + flag.name +
                     ((after & flag.bit) ? " set" : " cleared");
        }
    }
    return named.empty() ? text : text + " (" + named + ")";
}

// Field-by-field differences of two objects of the same shape, as "name a -> b" texts.
void FieldChanges(const json& before, const json& after, const std::string& prefix,
                  std::vector<std::string>& out) {
    for (const auto& [name, value] : after.items()) {
        const std::string path = prefix.empty() ? name : prefix + "." + name;
        if (!before.contains(name)) {
            out.push_back(path + " added");
        } else if (before[name] != value) {
            if (value.is_object() && before[name].is_object()) {
                FieldChanges(before[name], value, path, out);
            } else if (name == "flags" && value.is_number_unsigned() && before[name].is_number_unsigned()) {
                out.push_back(path + " " +
                              DescribeFlags(before[name].get<std::uint32_t>(), value.get<std::uint32_t>()));
            } else {
                out.push_back(path + " " + before[name].dump() + " -> " + value.dump());
            }
        }
    }
}

using FrameKey = std::tuple<int, int, int>;  // measure, staff, layer

// The member, or none when the object lacks it. The score files are large: their parts are referred to,
// never copied.
const json& MemberOr(const json& object, const char* name, const json& none) {
    const auto found = object.find(name);
    return found == object.end() ? none : *found;
}

const json kNoArray = json::array();
const json kNoObject = json::object();

std::map<FrameKey, const json*> Frames(const json& score) {
    std::map<FrameKey, const json*> frames;
    for (const json& frame : MemberOr(score, "frames", kNoArray)) {
        frames[{frame.value("measure", 0), frame.value("staff", 0), frame.value("layer", 0)}] =
            &MemberOr(frame, "entries", kNoArray);
    }
    return frames;
}

std::map<std::string, const json*> Records(const json& score) {
    std::map<std::string, const json*> records;
    for (const json& record : MemberOr(score, "records", kNoArray)) {
        records[record.value("tag", std::string()) + " " + MemberOr(record, "id", kNoObject).dump()] =
            &record;
    }
    return records;
}

// The members of a score file other than its frames and records.
json Rest(const json& score) {
    json rest = json::object();
    for (const auto& [name, value] : score.items()) {
        if (name != "frames" && name != "records") {
            rest[name] = value;
        }
    }
    return rest;
}

void EntryChanges(const json& before, const json& after, std::vector<std::string>& lines) {
    const std::size_t count = std::max(before.size(), after.size());
    for (std::size_t slot = 0; slot < count; ++slot) {
        const std::string label = "entry " + std::to_string(slot + 1);
        if (slot >= before.size()) {
            lines.push_back(label + " added");
        } else if (slot >= after.size()) {
            lines.push_back(label + " removed");
        } else if (before[slot] != after[slot]) {
            std::vector<std::string> fields;
            FieldChanges(before[slot], after[slot], "", fields);
            for (const std::string& field : fields) {
                lines.push_back(label + ": " + field);
            }
        }
    }
}

int PrintSection(const char* heading, const std::vector<std::string>& lines, std::ostream& out) {
    if (!lines.empty()) {
        out << heading << "\n";
        for (const std::string& line : lines) {
            out << "  " << line << "\n";
        }
    }
    return static_cast<int>(lines.size());
}

}  // namespace

int PrintScoreChanges(const json& before, const json& after, std::ostream& out) {
    int printed = 0;
    // Frames, measure by measure.
    const auto framesBefore = Frames(before);
    const auto framesAfter = Frames(after);
    std::map<FrameKey, bool> keys;
    for (const auto& [key, entries] : framesBefore) {
        keys[key] = true;
    }
    for (const auto& [key, entries] : framesAfter) {
        keys[key] = true;
    }
    int measureShown = 0;
    for (const auto& [key, present] : keys) {
        const auto [measure, staff, layer] = key;
        std::vector<std::string> lines;
        const auto was = framesBefore.find(key);
        const auto is = framesAfter.find(key);
        if (was == framesBefore.end()) {
            lines.push_back("frame added");
        } else if (is == framesAfter.end()) {
            lines.push_back("frame removed");
        } else {
            EntryChanges(*was->second, *is->second, lines);
        }
        if (lines.empty()) {
            continue;
        }
        if (measure != measureShown) {
            out << "Measure " << measure << "\n";
            measureShown = measure;
        }
        for (const std::string& line : lines) {
            out << "  staff " << staff << ", layer " << layer + 1 << ", " << line << "\n";
            ++printed;
        }
    }
    // Records, which belong to the document as a whole.
    const auto recordsBefore = Records(before);
    const auto recordsAfter = Records(after);
    std::vector<std::string> lines;
    for (const auto& [key, record] : recordsAfter) {
        const auto was = recordsBefore.find(key);
        if (was == recordsBefore.end()) {
            lines.push_back(key + " added");
        } else if (*was->second != *record) {
            std::vector<std::string> fields;
            FieldChanges(*was->second, *record, "", fields);
            for (const std::string& field : fields) {
                lines.push_back(key + ": " + field);
            }
        }
    }
    for (const auto& [key, record] : recordsBefore) {
        if (!recordsAfter.count(key)) {
            lines.push_back(key + " removed");
        }
    }
    printed += PrintSection("Records", lines, out);
    // The rest of the score: selection, window, fonts, keys and staff times.
    const json restBefore = Rest(before);
    const json restAfter = Rest(after);
    lines.clear();
    FieldChanges(restBefore, restAfter, "", lines);
    for (const auto& [name, value] : restBefore.items()) {
        if (!restAfter.contains(name)) {
            lines.push_back(name + " removed");
        }
    }
    return printed + PrintSection("Score", lines, out);
}
