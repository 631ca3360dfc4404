/*
 * Writes a score file whose staves and measures repeat an example score's, up to the given counts.
 * The example's JSON is read, and any top-level member outside the repeatable set stops it. The
 * example is then opened in the engine to learn the entry numbers of each staff, measure and
 * layer. Each member is rebuilt from the example's staff and measure counts: signature changes,
 * staff specs, rest and numbering ranges, music lines, and records whose entry numbers are
 * remapped to the copies. The file is then written, and the engine opens and saves it again; JSON
 * exceptions come back as an error text.
 */
#include "RepeatedExample.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "FXFrames.h"
#include "FXSim.h"

namespace {

using Json = nlohmann::ordered_json;

// A frame of the example: staff, measure and layer.
using Frame = std::tuple<int, int, int>;

// Records with this tag are keyed by staff, measure and inci (cmper1, cmper2, inci) rather than by
// an entry number, so they are split and repeated by staff and measure.
constexpr const char* kHolderTag = "SDGF";

// The members an example may hold; what else it holds cannot be repeated.
const std::set<std::string>& Repeatable() {
    // WriteRepeated checks every top-level member of the example against this set and fails on the
    // first one that is not in it.
    static const std::set<std::string> members{"format",    "version", "name",     "base",    "times",
                                               "keys",      "staves",  "music",    "records", "window",
                                               "selection", "rests",   "numbering"};
    return members;
}

// A score file opened by the engine, closed again when this goes.
class OpenedScore {
public:
    // A document of 0 means the engine could not open the file; callers check Document() for 0 and
    // read FXSim_LastError.
    explicit OpenedScore(const std::string& path) : m_document(FXSim_OpenScore(path.c_str())) {}
    ~OpenedScore() {
        if (m_document != 0) {
            FXSim_CloseDocument(m_document);
        }
    }
    // Copying is deleted so that one opened document is closed exactly once, by the one owner that
    // holds it.
    OpenedScore(const OpenedScore&) = delete;
    OpenedScore& operator=(const OpenedScore&) = delete;

    utwobyte Document() const { return m_document; }

private:
    utwobyte m_document;
};

// The entry numbers of every frame of the example, as the engine numbers them when it reads the file.
bool ExampleEntries(const std::string& example, const Json& music,
                    std::map<Frame, std::vector<ufourbyte>>& frames, std::string& error) {
    // The example stays open only while its frames are read, and it is closed on every return
    // path.
    const OpenedScore opened(example);
    const utwobyte document = opened.Document();
    if (document == 0) {
        error = FXSim_LastError();
        return false;
    }
    for (const Json& line : music) {
        const int staff = line.at("staff").get<int>();
        const int layer = line.at("layer").get<int>();
        for (const auto& item : line.at("measures").items()) {
            // Only measures given as text can be repeated; a measure whose value is anything else
            // fails the whole example.
            if (!item.value().is_string()) {
                error = example + ": a line that names its numbers cannot be repeated";
                return false;
            }
            const int measure = std::stoi(item.key());
            // The frame is read into 256 slots first. FXSim_GetFrame returns how many entries the
            // frame holds, so a larger count means the buffer is grown and read again: 300 entries
            // gives 300 on the first call, a resize to 300, and a full second read.
            std::vector<EXENTRY> entries(256);
            const auto count = [&] {
                return FXSim_GetFrame(document, static_cast<twobyte>(staff), static_cast<twobyte>(measure),
                                      static_cast<twobyte>(layer), entries.data(),
                                      static_cast<twobyte>(entries.size()));
            };
            fourbyte held = count();
            if (held > static_cast<fourbyte>(entries.size())) {
                entries.resize(static_cast<std::size_t>(held));
                held = count();
            }
            // The numbers are appended in the order the engine returns the entries, which
            // RepeatedEntryNumbers relies on to number the copies.
            std::vector<ufourbyte>& numbers = frames[{staff, measure, layer}];
            for (fourbyte index = 0; index < held; ++index) {
                numbers.push_back(entries[static_cast<std::size_t>(index)].entryNumber);
            }
        }
    }
    return true;
}

// The example's staff or measure that one of the score's repeats (both counted from 1).
int Source(int number, int count) {
    // Wraps a 1-based number around the example's count: with 3 example staves, staff 7 gives (6 %
    // 3) + 1 = 1, and staff 3 gives 3.
    return (number - 1) % count + 1;
}

// Time or key signatures: the example's changes in every repeat of its measures, but for those that
// change nothing.
Json RepeatedChanges(const Json& changes, int exampleMeasures, int measures) {
    // inEffect is the last kept change without its measure, so a repeat that restates it is
    // dropped. An example of 4 measures with one time change at measure 1 keeps only measure 1 and
    // drops 5, 9 and so on. Changes landing past the last measure are skipped as well.
    Json repeated = Json::array();
    Json inEffect;
    for (int first = 0; first < measures; first += exampleMeasures) {
        for (Json change : changes) {
            const int measure = first + change.at("measure").get<int>();
            Json content = change;
            content.erase("measure");
            if (measure > measures || content == inEffect) {
                continue;
            }
            inEffect = content;
            change["measure"] = measure;
            repeated.push_back(change);
        }
    }
    return repeated;
}

// Items over ranges of measures ("measures": "FIRST-LAST"), repeated with the example's measures; those
// that would run past the last measure are left out. Where each item has a number of its own (member
// numbered), the repeats are numbered on after the example's.
Json RepeatedRanges(const Json& items, int exampleMeasures, int measures, const char* numbered) {
    Json repeated = Json::array();
    // first is the measure offset of each repeat and round is its index. With 4 example measures,
    // the range "3-4" becomes "7-8" in round 1. A single number "3" has no dash, so to equals
    // from, giving "7-7". With numbered set and 2 items, region 1 becomes 1 + 2 × 2 = 5 in round
    // 2.
    for (int first = 0, round = 0; first < measures; first += exampleMeasures, ++round) {
        for (Json item : items) {
            const std::string range = item.at("measures").get<std::string>();
            const auto dash = range.find('-');
            const int from = std::stoi(range.substr(0, dash)) + first;
            const int to =
                (dash == std::string::npos ? from - first : std::stoi(range.substr(dash + 1))) + first;
            if (to > measures) {
                continue;
            }
            item["measures"] = std::to_string(from) + "-" + std::to_string(to);
            if (numbered != nullptr) {
                item[numbered] = item.at(numbered).get<int>() + round * static_cast<int>(items.size());
            }
            repeated.push_back(item);
        }
    }
    return repeated;
}

// Each staff of the score takes a copy of every spec of its source staff, renumbered to itself;
// the output is ordered by score staff, then by the example's spec order.
Json RepeatedStaves(const Json& staves, int exampleStaves, int count) {
    Json repeated = Json::array();
    for (int staff = 1; staff <= count; ++staff) {
        for (Json spec : staves) {
            if (spec.at("staff").get<int>() == Source(staff, exampleStaves)) {
                spec["staff"] = staff;
                repeated.push_back(spec);
            }
        }
    }
    return repeated;
}

// Each score staff gets one line per example line of its source staff. A measure is filled only
// where its source measure has text, so gaps in the example repeat as gaps.
Json RepeatedMusic(const Json& music, int exampleStaves, int exampleMeasures, int staves, int measures) {
    Json repeated = Json::array();
    for (int staff = 1; staff <= staves; ++staff) {
        for (const Json& line : music) {
            if (line.at("staff").get<int>() != Source(staff, exampleStaves)) {
                continue;
            }
            Json lines = Json::object();
            const Json& source = line.at("measures");
            for (int measure = 1; measure <= measures; ++measure) {
                const auto text = source.find(std::to_string(Source(measure, exampleMeasures)));
                if (text != source.end()) {
                    lines[std::to_string(measure)] = *text;
                }
            }
            repeated.push_back(
                {{"staff", staff}, {"layer", line.at("layer")}, {"measures", std::move(lines)}});
        }
    }
    return repeated;
}

// The numbers the score's entries get, by the number of the example's entry each repeats: frames are
// numbered in the order of staff, measure and layer, as the engine reads them.
std::map<ufourbyte, std::vector<ufourbyte>> RepeatedEntryNumbers(
    const std::map<Frame, std::vector<ufourbyte>>& frames, int exampleStaves, int exampleMeasures, int staves,
    int measures) {
    // Layers from all frames are visited in ascending order, so the numbering follows staff, then
    // measure, then layer. With one staff of one measure holding entries 1 and 2, repeated to one
    // staff of 2 measures, the result is copies[1] = {1, 3} and copies[2] = {2, 4}.
    std::set<int> layers;
    for (const auto& [frame, numbers] : frames) {
        layers.insert(std::get<2>(frame));
    }
    std::map<ufourbyte, std::vector<ufourbyte>> copies;
    ufourbyte next = 1;
    for (int staff = 1; staff <= staves; ++staff) {
        for (int measure = 1; measure <= measures; ++measure) {
            for (const int layer : layers) {
                const auto source =
                    frames.find({Source(staff, exampleStaves), Source(measure, exampleMeasures), layer});
                if (source == frames.end()) {
                    continue;
                }
                for (const ufourbyte number : source->second) {
                    copies[number].push_back(next++);
                }
            }
        }
    }
    return copies;
}

// The records one by one: a line the engine shares between records of the same change (its "ids") becomes
// one record per id. An id is its words in order, an inci of 0 left out, one word as the number alone.
Json SingleRecords(const Json& records) {
    // Words are named by position, and missing ones become 0. A holder id [3, 5] becomes {cmper1:
    // 3, cmper2: 5, inci: 0}, and an entry id 7 becomes {entryNumber: 7, inci: 0}.
    static const std::vector<std::string> kHolderWords{"cmper1", "cmper2", "inci"};
    static const std::vector<std::string> kEntryWords{"entryNumber", "inci"};
    Json single = Json::array();
    for (const Json& record : records) {
        if (!record.contains("ids")) {
            single.push_back(record);
            continue;
        }
        const auto& names = record.at("tag") == kHolderTag ? kHolderWords : kEntryWords;
        for (const Json& ids : record.at("ids")) {
            const Json words = ids.is_array() ? ids : Json::array({ids});
            Json id = Json::object();
            for (std::size_t word = 0; word < names.size(); ++word) {
                id[names[word]] = word < words.size() ? words[word] : Json(0);
            }
            Json copy = Json::object();
            for (const auto& [member, value] : record.items()) {
                if (member == "ids") {
                    continue;
                }
                copy[member] = value;
                // The ordered JSON keeps insertion order, so the id is placed right after the tag
                // in every split record.
                if (member == "tag") {
                    copy["id"] = id;
                }
            }
            single.push_back(std::move(copy));
        }
    }
    return single;
}

Json RepeatedRecords(const Json& records, const std::map<ufourbyte, std::vector<ufourbyte>>& entries,
                     int exampleStaves, int exampleMeasures, int staves, int measures) {
    Json repeated = Json::array();
    for (const Json& record : SingleRecords(records)) {
        const Json& id = record.at("id");
        // An entry record is copied once for each copy of its entry. An entry number found in no
        // frame has no copies, so its records are left out.
        if (id.contains("entryNumber")) {
            const auto copies = entries.find(id.at("entryNumber").get<ufourbyte>());
            for (const ufourbyte number :
                 copies == entries.end() ? std::vector<ufourbyte>{} : copies->second) {
                Json copy = record;
                copy["id"]["entryNumber"] = number;
                repeated.push_back(std::move(copy));
            }
        } else if (record.at("tag") == kHolderTag) {
            // A holder record is copied to every score staff and measure whose source matches its
            // cmper1 and cmper2, with its inci kept. This scans all staves × measures for each
            // such record.
            for (int staff = 1; staff <= staves; ++staff) {
                for (int measure = 1; measure <= measures; ++measure) {
                    if (Source(staff, exampleStaves) == id.at("cmper1").get<int>() &&
                        Source(measure, exampleMeasures) == id.at("cmper2").get<int>()) {
                        Json copy = record;
                        copy["id"]["cmper1"] = staff;
                        copy["id"]["cmper2"] = measure;
                        repeated.push_back(std::move(copy));
                    }
                }
            }
        } else {
            // Records of any other kind hold no staff, measure or entry, so they are kept once as
            // they are.
            repeated.push_back(record);
        }
    }
    return repeated;
}

// Opened and saved again by the engine.
bool Normalise(const std::string& path, std::string& error) {
    const OpenedScore opened(path);
    // Saving over the same path rewrites the written JSON in the engine's own form. The document
    // is closed when opened goes out of scope, after the save.
    if (opened.Document() == 0 || !FXSim_SaveScore(opened.Document(), path.c_str())) {
        error = FXSim_LastError();
        return false;
    }
    return true;
}

bool WriteRepeated(const std::string& example, twobyte staves, twobyte measures, const std::string& path,
                   std::string& error) {
    std::ifstream in(example, std::ios::binary);
    const Json source = Json::parse(in, nullptr, false);
    // The parser is called without exceptions, so bad JSON shows up as a discarded value instead
    // of a throw; a valid file that is not an object is refused as well.
    if (!in || source.is_discarded() || !source.is_object()) {
        error = example + ": not a score file";
        return false;
    }
    for (const auto& [member, value] : source.items()) {
        if (!Repeatable().contains(member)) {
            error = example + ": \"" + member + "\" cannot be repeated";
            return false;
        }
    }
    const Json& music = source.value("music", Json::array());
    std::map<Frame, std::vector<ufourbyte>> frames;
    if (!ExampleEntries(example, music, frames, error)) {
        return false;
    }
    // at() throws when base or its counts are missing; WriteRepeatedExample turns that into the
    // error text.
    const int exampleStaves = source.at("base").at("staves").get<int>();
    const int exampleMeasures = source.at("base").at("measures").get<int>();
    Json score = Json::object();
    for (const char* member : {"format", "version", "name"}) {
        score[member] = source.at(member);
    }
    // The window's view state holds no staff or measure numbers: it is kept as it is.
    if (source.contains("window")) {
        score["window"] = source.at("window");
    }
    // The selection lies in the example's staves and measures, which the score holds too.
    if (source.contains("selection")) {
        score["selection"] = source.at("selection");
    }
    // The score's size is the requested one, not the example's; every repeat below is cut to these
    // counts.
    score["base"] = {{"staves", staves}, {"measures", measures}};
    for (const char* member : {"times", "keys"}) {
        if (source.contains(member)) {
            score[member] = RepeatedChanges(source.at(member), exampleMeasures, measures);
        }
    }
    if (source.contains("staves")) {
        score["staves"] = RepeatedStaves(source.at("staves"), exampleStaves, staves);
    }
    if (source.contains("rests")) {
        score["rests"] = RepeatedRanges(source.at("rests"), exampleMeasures, measures, nullptr);
    }
    if (source.contains("numbering")) {
        score["numbering"] = RepeatedRanges(source.at("numbering"), exampleMeasures, measures, "region");
    }
    score["music"] = RepeatedMusic(music, exampleStaves, exampleMeasures, staves, measures);
    if (source.contains("records")) {
        // Entry numbers are needed only to remap records, so they are worked out only when the
        // example has records.
        const auto entries = RepeatedEntryNumbers(frames, exampleStaves, exampleMeasures, staves, measures);
        score["records"] =
            RepeatedRecords(source.at("records"), entries, exampleStaves, exampleMeasures, staves, measures);
    }
    // The temporary stream is destroyed at the end of this statement, so the file is complete and
    // closed before Normalise opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << score.dump(1) << "\n";
    return Normalise(path, error);
}

}  // namespace

bool WriteRepeatedExample(const std::string& example, twobyte staves, twobyte measures,
                          const std::string& path, std::string& error) {
    // Only the JSON library's exceptions are turned into an error here; others, such as
    // std::stoi's on a malformed range or key, pass through to the caller.
    try {
        return WriteRepeated(example, staves, measures, path, error);
    } catch (const Json::exception& fault) {
        error = example + ": " + fault.what();
        return false;
    }
}
