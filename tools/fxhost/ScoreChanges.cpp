#include "ScoreChanges.h"

#include <cstdio>
#include <map>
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

// The bits of an entry's flags as score files list them: bit names (the engine's) and hex values.
std::uint32_t FlagBits(const json& names) {
    std::uint32_t bits = 0;
    for (const json& name : names) {
        const std::string text = name.is_string() ? name.get<std::string>() : std::string();
        if (text.rfind("0x", 0) == 0) {
            bits |= static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
            continue;
        }
        for (int bit = 0; bit < 32; ++bit) {
            const char* bitName = FXSim_EntryFlagName(std::uint32_t{1} << bit);
            bits |= bitName && text == bitName ? std::uint32_t{1} << bit : 0;
        }
    }
    return bits;
}

std::string DescribeFlags(std::uint32_t before, std::uint32_t after) {
    std::string text = Hex(before) + " -> " + Hex(after);
    std::string named;
    for (int bit = 31; bit >= 0; --bit) {
        const std::uint32_t value = std::uint32_t{1} << bit;
        const char* name = FXSim_EntryFlagName(value);
        if (((before ^ after) & value) && name) {
            named += std::string(named.empty() ? "" : ", ") + name + ((after & value) ? " set" : " cleared");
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

// Field-by-field differences of two objects of the same shape, as "name a -> b" texts.
void FieldChanges(const json& before, const json& after, const std::string& prefix,
                  std::vector<std::string>& out) {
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
            FieldChanges(was, is, path, out);
        } else if (name == "flags" && is.is_array() && was.is_array()) {
            out.push_back(path + " " + DescribeFlags(FlagBits(was), FlagBits(is)));
        } else {
            out.push_back(path + " " + was.dump() + " -> " + is.dump());
        }
    }
}

using FrameKey = std::tuple<int, int, int>;  // measure, staff, layer

std::map<FrameKey, json> Frames(const json& score) {
    std::map<FrameKey, json> frames;
    for (const json& frame : score.value("frames", json::array())) {
        frames[{frame.value("measure", 0), frame.value("staff", 0), frame.value("layer", 0)}] =
            frame.value("entries", json::array());
    }
    return frames;
}

std::map<std::string, json> Records(const json& score) {
    std::map<std::string, json> records;
    for (const json& record : score.value("records", json::array())) {
        records[record.value("tag", std::string()) + " " + record.value("id", json::object()).dump()] =
            record;
    }
    return records;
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
            EntryChanges(was->second, is->second, lines);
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
        } else if (was->second != record) {
            std::vector<std::string> fields;
            FieldChanges(was->second, record, "", fields);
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
    if (!lines.empty()) {
        out << "Records\n";
        for (const std::string& line : lines) {
            out << "  " << line << "\n";
            ++printed;
        }
    }
    return printed;
}
