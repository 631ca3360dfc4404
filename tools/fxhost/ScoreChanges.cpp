#include "ScoreChanges.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "FXSim.h"

namespace {

using nlohmann::json;

std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

// The name score files give a flag bit: of an entry, or of a note.
using FlagNamer = const char* (*)(ufourbyte);

// The bits of a flags field as score files list them: bit names (the engine's) and hex values.
std::uint32_t FlagBits(const json& names, FlagNamer nameOf) {
    std::uint32_t bits = 0;
    for (const json& name : names) {
        const std::string text = name.is_string() ? name.get<std::string>() : std::string();
        if (text.rfind("0x", 0) == 0) {
            bits |= static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
            continue;
        }
        for (int bit = 0; bit < 32; ++bit) {
            const char* bitName = nameOf(std::uint32_t{1} << bit);
            bits |= bitName && text == bitName ? std::uint32_t{1} << bit : 0;
        }
    }
    return bits;
}

std::string DescribeFlags(std::uint32_t before, std::uint32_t after, FlagNamer nameOf) {
    std::string text = Hex(before) + " -> " + Hex(after);
    std::string named;
    for (int bit = 31; bit >= 0; --bit) {
        const std::uint32_t value = std::uint32_t{1} << bit;
        const char* name = nameOf(value);
        const std::string shown = name ? std::string(name) : Hex(value);
        if ((before ^ after) & value) {
            named += std::string(named.empty() ? "" : ", ") + shown + ((after & value) ? " set" : " cleared");
        }
    }
    return named.empty() ? text : text + " (" + named + ")";
}

// What a field a whole score file leaves out (because it is zero or empty) stands for, beside a value.
json Omitted(const json& beside) {
    if (beside.is_array()) {
        return json::array();
    }
    if (beside.is_object()) {
        return json::object();
    }
    return beside.is_string() ? json("") : json(0);
}

bool IsArrayOfObjects(const json& value) {
    return value.is_array() && !value.empty() && value.front().is_object();
}

// An array field of a struct (a record's offsets); score files leave out its trailing zeros, or all of it.
bool IsArrayOfNumbers(const json& value) {
    return value.is_array() &&
           std::all_of(value.begin(), value.end(), [](const json& x) { return x.is_number(); });
}

// An element of an array field: the change list counts from 1, as it counts measures, layers and entries
// ("hooks[1]" is the first hook).
std::string Element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index + 1) + "]";
}

// Field-by-field differences of two objects of the same shape, as "name a -> b" texts. Arrays of objects
// of the same length (the notes of an entry) are compared element by element; flags inside notes are
// named as note flags.
void FieldChanges(const json& before, const json& after, const std::string& prefix,
                  std::vector<std::string>& out, FlagNamer flagNames = FXSim_EntryFlagName) {
    std::vector<std::string> names;
    for (const auto& [name, value] : after.items()) {
        names.push_back(name);
    }
    for (const auto& [name, value] : before.items()) {
        if (!after.contains(name)) {
            names.push_back(name);
        }
    }
    for (const std::string& name : names) {
        const std::string path = prefix.empty() ? name : prefix + "." + name;
        const json was = before.contains(name) ? before[name] : Omitted(after[name]);
        const json is = after.contains(name) ? after[name] : Omitted(before[name]);
        if (was == is) {
            continue;
        }
        if (is.is_object() && was.is_object()) {
            FieldChanges(was, is, path, out, flagNames);
        } else if (IsArrayOfObjects(is) && IsArrayOfObjects(was) && is.size() == was.size()) {
            const FlagNamer inner = name == "notes" ? FXSim_NoteFlagName : flagNames;
            for (std::size_t i = 0; i < is.size(); ++i) {
                FieldChanges(was[i], is[i], Element(path, i), out, inner);
            }
        } else if (name == "flags" && is.is_array() && was.is_array()) {
            out.push_back(path + " " +
                          DescribeFlags(FlagBits(was, flagNames), FlagBits(is, flagNames), flagNames));
        } else if (IsArrayOfNumbers(is) && IsArrayOfNumbers(was)) {
            // Element by element, as added records show them ("offsets[2] 12").
            for (std::size_t i = 0; i < std::max(was.size(), is.size()); ++i) {
                const json a = i < was.size() ? was[i] : json(0);
                const json b = i < is.size() ? is[i] : json(0);
                if (a != b) {
                    out.push_back(Element(path, i) + " " + a.dump() + " -> " + b.dump());
                }
            }
        } else {
            out.push_back(path + " " + was.dump() + " -> " + is.dump());
        }
    }
}

// The fields of a value by name ("contour[3] 5"), as score files write them: fields left out are zero.
void FieldValues(const json& value, const std::string& path, std::vector<std::string>& out) {
    if (value.is_object()) {
        for (const auto& [name, field] : value.items()) {
            FieldValues(field, path.empty() ? name : path + "." + name, out);
        }
    } else if (value.is_array() && !value.empty() && !value.front().is_string()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            FieldValues(value[i], Element(path, i), out);
        }
    } else {
        out.push_back(path + " " + value.dump());
    }
}

// A new record: its struct and its fields by name.
std::string DescribeAddedRecord(const std::string& key, const json& record) {
    std::string line = key + " added";
    const auto name = record.find("struct");
    if (name != record.end() && name->is_string()) {
        line += " (" + name->get<std::string>() + ")";
    }
    std::vector<std::string> fields;
    const auto values = record.find("fields");
    if (values != record.end()) {
        FieldValues(*values, "", fields);
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        line += (i == 0 ? ": " : ", ") + fields[i];
    }
    return line;
}

// A changed record on one line: when it keeps its struct, the fields that changed by name, under its key and
// struct ("E\\x03TP {...} (EDTTuplet2005): hooks[0] 0 -> -14, offsets[1] 0 -> 12"); otherwise whatever of
// it changed.
std::string DescribeChangedRecord(const std::string& key, const json& before, const json& after) {
    const std::string name = after.value("struct", std::string());
    std::vector<std::string> fields;
    std::string line = key;
    if (!name.empty() && before.value("struct", std::string()) == name) {
        FieldChanges(before.value("fields", json::object()), after.value("fields", json::object()), "",
                     fields);
        line += " (" + name + ")";
    } else {
        FieldChanges(before, after, "", fields);
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        line += (i == 0 ? ": " : ", ") + fields[i];
    }
    return line;
}

using FrameKey = std::tuple<int, int, int>;  // measure, staff, layer

FrameKey KeyOfFrame(const json& frame) {
    return {frame.value("measure", 0), frame.value("staff", 0), frame.value("layer", 0)};
}

// A record's tag and id; records are listed by tag, then by the numbers of their ids.
struct RecordKey {
    std::string tag;
    json id;

    bool operator<(const RecordKey& other) const { return std::tie(tag, id) < std::tie(other.tag, other.id); }
    std::string Text() const { return tag + " " + id.dump(); }
};

RecordKey KeyOfRecord(const json& record) {
    const auto id = record.find("id");
    return {record.value("tag", std::string()), id == record.end() ? json::object() : *id};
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

// The number that names an entry in its document, or none for an entry written without one.
std::optional<std::int64_t> EntryNumber(const json& entry) {
    const auto number = entry.find("entryNumber");
    if (number == entry.end() || !number->is_number_integer()) {
        return std::nullopt;
    }
    return number->get<std::int64_t>();
}

// The changes of a frame's entries, which are matched by their numbers: an entry inserted before others is
// listed as added, and those after it as changed only where they changed. Labels give the slot after the
// run (1-based), and the slot before where it moved; entries without a number are matched by slot.
void EntryChanges(const json& before, const json& after, std::vector<std::string>& lines) {
    std::map<std::int64_t, std::size_t> slotBefore;
    for (std::size_t slot = 0; slot < before.size(); ++slot) {
        if (const auto number = EntryNumber(before[slot])) {
            slotBefore.emplace(*number, slot);
        }
    }
    std::vector<bool> matched(before.size(), false);
    for (std::size_t slot = 0; slot < after.size(); ++slot) {
        std::optional<std::size_t> was;
        if (const auto number = EntryNumber(after[slot])) {
            const auto found = slotBefore.find(*number);
            if (found != slotBefore.end()) {
                was = found->second;
            }
        } else if (slot < before.size() && !EntryNumber(before[slot])) {
            was = slot;
        }
        std::string label = "entry " + std::to_string(slot + 1);
        if (!was) {
            lines.push_back(label + " added");
            continue;
        }
        matched[*was] = true;
        if (before[*was] == after[slot]) {
            continue;
        }
        if (*was != slot) {
            label += " (was " + std::to_string(*was + 1) + ")";
        }
        std::vector<std::string> fields;
        FieldChanges(before[*was], after[slot], "", fields);
        for (const std::string& field : fields) {
            lines.push_back(label + ": " + field);
        }
    }
    for (std::size_t slot = 0; slot < before.size(); ++slot) {
        if (!matched[slot]) {
            lines.push_back("entry " + std::to_string(slot + 1) + " removed");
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
    std::map<RecordKey, std::string> recordsBefore;
    const json restBefore = Rest(ReadScore(beforeFile, [&](bool frame, const json& element) {
        if (frame) {
            framesBefore[KeyOfFrame(element)] = element.value("entries", json::array()).dump();
        } else {
            recordsBefore[KeyOfRecord(element)] = element.dump();
        }
    }));
    std::map<FrameKey, std::vector<std::string>> frameLines;
    std::map<RecordKey, std::string> recordLines;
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
        const RecordKey key = KeyOfRecord(element);
        const auto was = recordsBefore.find(key);
        if (was == recordsBefore.end()) {
            recordLines[key] = DescribeAddedRecord(key.Text(), element);
            return;
        }
        const json before = json::parse(was->second);
        if (before != element) {
            recordLines[key] = DescribeChangedRecord(key.Text(), before, element);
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
    for (const auto& [key, line] : recordLines) {
        lines.push_back(line);
    }
    for (const auto& [key, record] : recordsBefore) {
        lines.push_back(key.Text() + " removed");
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
