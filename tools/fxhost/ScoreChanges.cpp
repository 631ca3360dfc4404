#include "ScoreChanges.h"

#include <cstdio>
#include <map>
#include <string>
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

FrameKey KeyOfFrame(const json& frame) {
    return {frame.value("measure", 0), frame.value("staff", 0), frame.value("layer", 0)};
}

std::string KeyOfRecord(const json& record) {
    const auto id = record.find("id");
    return record.value("tag", std::string()) + " " + (id == record.end() ? json::object() : *id).dump();
}

// A score file read piece by piece: each frame and record is handed to visit as soon as it is read and then
// dropped, so that a large file is never held whole. Returns the rest of the file, discarded when the
// file is not JSON.
template <class Visit>
json ReadScore(std::istream& in, Visit visit) {
    std::string member;
    const json::parser_callback_t keep = [&](int depth, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::key && depth == 1) {
            member = parsed.get<std::string>();
        }
        // Depth 2 holds the elements of the top object's arrays.
        if (event == json::parse_event_t::object_end && depth == 2 &&
            (member == "frames" || member == "records")) {
            visit(member == "frames", parsed);
            return false;
        }
        return true;
    };
    return json::parse(in, keep, false);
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

std::optional<int> PrintScoreChanges(std::istream& beforeFile, std::istream& afterFile, std::ostream& out) {
    // The frames and records before, kept as compact text until the same one is read after.
    std::map<FrameKey, std::string> framesBefore;
    std::map<std::string, std::string> recordsBefore;
    const json restBefore = Rest(ReadScore(beforeFile, [&](bool frame, const json& element) {
        if (frame) {
            framesBefore[KeyOfFrame(element)] = element.value("entries", json::array()).dump();
        } else {
            recordsBefore[KeyOfRecord(element)] = element.dump();
        }
    }));
    std::map<FrameKey, std::vector<std::string>> frameLines;
    std::map<std::string, std::vector<std::string>> recordLines;
    const json restAfter = Rest(ReadScore(afterFile, [&](bool frame, const json& element) {
        if (frame) {
            const FrameKey key = KeyOfFrame(element);
            std::vector<std::string>& lines = frameLines[key];
            const auto was = framesBefore.find(key);
            if (was == framesBefore.end()) {
                lines.push_back("frame added");
                return;
            }
            EntryChanges(json::parse(was->second), element.value("entries", json::array()), lines);
            framesBefore.erase(was);
            return;
        }
        const std::string key = KeyOfRecord(element);
        std::vector<std::string>& lines = recordLines[key];
        const auto was = recordsBefore.find(key);
        if (was == recordsBefore.end()) {
            lines.push_back(key + " added");
            return;
        }
        std::vector<std::string> fields;
        FieldChanges(json::parse(was->second), element, "", fields);
        for (const std::string& field : fields) {
            lines.push_back(key + ": " + field);
        }
        recordsBefore.erase(was);
    }));
    if (restBefore.is_discarded() || restAfter.is_discarded()) {
        return std::nullopt;
    }
    for (const auto& [key, entries] : framesBefore) {
        frameLines[key].push_back("frame removed");
    }
    int printed = 0;
    // Frames, measure by measure.
    int measureShown = 0;
    for (const auto& [key, lines] : frameLines) {
        const auto [measure, staff, layer] = key;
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
    std::vector<std::string> lines;
    for (const auto& [key, changes] : recordLines) {
        lines.insert(lines.end(), changes.begin(), changes.end());
    }
    for (const auto& [key, record] : recordsBefore) {
        lines.push_back(key + " removed");
    }
    printed += PrintSection("Records", lines, out);
    // The rest of the score: selection, window, fonts, keys and staff times.
    lines.clear();
    FieldChanges(restBefore, restAfter, "", lines);
    for (const auto& [name, value] : restBefore.items()) {
        if (!restAfter.contains(name)) {
            lines.push_back(name + " removed");
        }
    }
    return printed + PrintSection("Score", lines, out);
}
