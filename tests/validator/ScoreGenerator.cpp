#include "ScoreGenerator.h"

#include <algorithm>
#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "WordsHex.h"

namespace {

using nlohmann::json;

struct Duration {
    const char* written;
    int edu;
};

constexpr std::array kDurations{Duration{"w", 4096},  Duration{"h.", 3072}, Duration{"h", 2048},
                                Duration{"q.", 1536}, Duration{"q", 1024},  Duration{"e.", 768},
                                Duration{"e", 512},   Duration{"s", 256}};

struct Time {
    int beats;
    int beatLength;
};

constexpr std::array kTimes{Time{4, 1024}, Time{3, 1024}, Time{2, 1024}, Time{2, 1536}, Time{2, 2048}};
constexpr std::array kClefs{"treble", "bass", "alto", "tenor"};
// An entry that a record of the generator's own is attached to (a user's beam extension, a tuplet's
// settings) is numbered far above every other, and the entries after it are numbered on from there.
constexpr int kMarkedEntryStep = 1000000;
constexpr int kFirstClefList = 100;
constexpr unsigned kClefListFlag = 0x0400;
constexpr int kMidMeasureClefPercent = 75;

// One frame's line of music, entry by entry.
class LineWriter {
public:
    LineWriter(Random& random, nlohmann::json& records) : m_random(random), m_records(records) {}

    // The tuplet that starts at an entry numbered apart, at its position in its measure.
    struct MarkedTuplet {
        int entryNumber;
        int position;
    };

    // Entries of one voice that take exactly length EDU from the position start of their measure; voice 2
    // groups only in voice 1.
    std::string Fill(int length, bool voiceOne, int start = 0) {
        std::string line;
        int tiedStep = kNoTie;
        for (int left = length; left > 0;) {
            std::string entry;
            int taken = 0;
            const int position = start + length - left;
            if (left >= 1024 && tiedStep == kNoTie && Chance(m_random, 12)) {
                taken = Tuplet(left, entry, position);
            } else {
                const Duration duration = Pick(left);
                taken = duration.edu;
                if (Chance(m_random, 8)) {
                    entry += "g" + std::string(Chance(m_random, 50) ? "e" : "s") + Notes(kNoTie, false) + " ";
                }
                if (duration.edu < 1024 && Chance(m_random, 10)) {
                    entry += Chance(m_random, 50) ? "[" : "=";
                }
                entry += duration.written;
                const bool rest = tiedStep == kNoTie && Chance(m_random, 15);
                const bool tie = !rest && taken < left && Chance(m_random, 20);
                entry += rest ? "r" : Notes(tiedStep, tie);
                tiedStep = tie ? m_lastStep : kNoTie;
                if (!rest && duration.edu < 1024 && Chance(m_random, 6)) {
                    entry += UserBeamExtension();
                }
                if (voiceOne && taken >= 1024 && Chance(m_random, 15)) {
                    entry += " (" + Fill(taken, false, position) + ")";
                }
            }
            line += (line.empty() ? "" : " ") + entry;
            left -= taken;
        }
        return line;
    }

private:
    static constexpr int kNoTie = 1000;

    Duration Pick(int left) {
        std::vector<Duration> fitting;
        std::copy_if(kDurations.begin(), kDurations.end(), std::back_inserter(fitting),
                     [left](const Duration& d) { return d.edu <= left; });
        return fitting[static_cast<std::size_t>(Draw(m_random, 0, static_cast<int>(fitting.size()) - 1))];
    }

    // A triplet of eighths (one quarter) or of quarters (one half), its first entry numbered apart.
    int Tuplet(int left, std::string& entry, int position) {
        const bool quarters = left >= 2048 && Chance(m_random, 40);
        entry = "3:2{";
        for (int i = 0; i < 3; ++i) {
            entry += std::string(i ? " " : "") + (quarters ? "q" : "e") +
                     (Chance(m_random, 15) ? "r" : Notes(kNoTie, false));
            if (i == 0) {
                m_tuplets.push_back({NextMarkedEntry(), position});
                entry += "/entry" + std::to_string(m_tuplets.back().entryNumber);
            }
        }
        entry += "}";
        return quarters ? 2048 : 1024;
    }

    int NextMarkedEntry() { return m_markedEntry += kMarkedEntryStep; }

    // A note or chord, holding the step a tie before it ends on; a tie starts at its lowest note.
    std::string Notes(int tiedStep, bool tie) {
        std::set<int> steps;
        if (tiedStep != kNoTie) {
            steps.insert(tiedStep);
        }
        const int count = tiedStep != kNoTie ? 1 : (Chance(m_random, 25) ? Draw(m_random, 2, 3) : 1);
        while (static_cast<int>(steps.size()) < count) {
            steps.insert(Draw(m_random, -9, 11));
        }
        std::string notes;
        for (const int step : steps) {
            notes.append(notes.empty() ? "" : ",").append(std::to_string(step));
            if (tiedStep == kNoTie && Chance(m_random, 8)) {
                notes += Chance(m_random, 50) ? "#" : "b";
            }
            if (tie && step == *steps.begin()) {
                notes += "~";
            }
        }
        m_lastStep = *steps.begin();
        return notes;
    }

    // The marks of an entry that carries a beam extension record of the user's own, and that record. It
    // extends the second beam only, one way, so that a join never takes it for one of its own (those
    // extend the first beam).
    std::string UserBeamExtension() {
        const int extendedEntry = NextMarkedEntry();
        ++m_userExtensions;
        const int reach = Draw(m_random, -48, 48);
        const bool left = Chance(m_random, 50);
        m_records.push_back({{"tag", Chance(m_random, 50) ? "edUE" : "edDE"},
                             {"id", {{"entryNumber", extendedEntry}, {"inci", 0}}},
                             {"hex", WordsHex({left ? reach : 0, left ? 0 : reach, 0, 0, 0x800 | 0x100})}});
        return "/beamextension/entry" + std::to_string(extendedEntry);
    }

public:
    int UserExtensions() const { return m_userExtensions; }
    // The tuplets written since the last call.
    std::vector<MarkedTuplet> TakeTuplets() { return std::exchange(m_tuplets, {}); }

private:
    Random& m_random;
    nlohmann::json& m_records;
    int m_lastStep = 0;
    int m_markedEntry = 0;
    int m_userExtensions = 0;
    std::vector<MarkedTuplet> m_tuplets;
};

// A tuplet's own settings for some of the tuplets: the flags that steer its positioning (the 0x000F and
// 0x3000 bits, under the notes, ignoring the format offset, the one-beam option), a placement mode, at
// times an enhanced tuplet or a word at +8 of its own. True when tuplet positioning does not handle it.
bool AddTupletSettings(Random& random, json& records, int entryNumber) {
    if (!Chance(random, 60)) {
        return false;
    }
    unsigned flags = Chance(random, 70) ? static_cast<unsigned>(Draw(random, 1, 15)) : 0u;
    flags |= Chance(random, 30) ? static_cast<unsigned>(Draw(random, 1, 3)) << 12 : 0u;
    const int placement = Draw(random, 0, 99);
    const unsigned mode = placement < 50   ? 0u
                          : placement < 80 ? 0x10u
                                           : static_cast<unsigned>(Draw(random, 2, 7)) << 4;
    flags |= mode;
    flags |= Chance(random, 40) ? 0x0800u : 0u;
    flags |= Chance(random, 20) ? 0x0100u : 0u;
    flags |= Chance(random, 8) ? 0x4000u : 0u;
    flags |= Chance(random, 20) ? 0x8000u : 0u;
    const unsigned word8 = Chance(random, 10) ? (Chance(random, 50) ? 0x0001u : 0x0008u) : 0u;
    records.push_back({{"tag", "E\\x03TP"},
                       {"id", {{"entryNumber", entryNumber}, {"inci", 0}}},
                       {"struct", "EDTTuplet2005"},
                       {"fields", {{"flags", flags}, {"endSlotOrFlags", word8}}}});
    return (flags & 0x4000u) != 0 || word8 != 0 || (mode != 0 && mode != 0x10u);
}

Time TimeOf(const std::vector<std::pair<int, Time>>& times, int measure) {
    Time time = kTimes[0];
    for (const auto& [from, t] : times) {
        if (from <= measure) {
            time = t;
        }
    }
    return time;
}

int MeasureLength(const std::vector<std::pair<int, Time>>& times, int measure) {
    const Time time = TimeOf(times, measure);
    return time.beats * time.beatLength;
}

// Page texts, each with its text block and raw text numbered from kFirstPageText on (above the staff
// names'): on one page, or on a range of pages ending on a later page or running to the last page; each
// starting on any page of the score or on the page after its last, which a new page may bring.
constexpr int kFirstPageText = 100;
constexpr std::array kFonts{"Times", "Palatino", "Helvetica", "Arial"};
// The engine lays out four measures a system and two systems a page.
constexpr int kMeasuresPerPage = 8;

void AddPageTexts(Random& random, json& records, int measures) {
    const int pages = (measures + kMeasuresPerPage - 1) / kMeasuresPerPage;
    const int count = Draw(random, 1, 4);
    std::map<int, int> incis;
    for (int text = 0; text < count; ++text) {
        const int number = kFirstPageText + text;
        const bool range = Chance(random, 40);
        const int start = Draw(random, 1, pages + 1);
        const int end = !range ? start : Chance(random, 50) ? 0 : start + Draw(random, 1, 2);
        const int page = range ? 0 : start;
        const int inci = incis[page]++;
        records.push_back({{"tag", "O\\x02pT"},
                           {"id", {{"cmper1", page}, {"inci", inci}}},
                           {"struct", "EDTPageText"},
                           {"fields",
                            {{"textNumber", number},
                             {"yOffset", -36 * Draw(random, 1, 8)},
                             {"startPage", start},
                             {"endPage", end},
                             {"flags", Chance(random, 20) ? 0x0080 : 0}}}});
        records.push_back({{"tag", "SOTX"},
                           {"id", {{"cmper1", number}, {"inci", 0}}},
                           {"struct", "EDTTextBlock2004"},
                           {"fields", {{"textNumber", number}, {"textKind", ('b' << 8) | 'l'}}}});
        records.push_back(
            {{"tag", "txbl"},
             {"id", {{"number", number}}},
             {"text", std::string("^font(") + kFonts[static_cast<std::size_t>(Draw(random, 0, 3))] +
                          ")^size(" + std::to_string(Draw(random, 8, 28)) + ")Text " +
                          std::to_string(Draw(random, 1, 3))}});
    }
}

}  // namespace

int Draw(Random& random, int first, int last) {
    return std::uniform_int_distribution<int>(first, last)(random);
}

bool Chance(Random& random, int percent) {
    return Draw(random, 0, 99) < percent;
}

GeneratedScore GenerateScore(Random& random, bool pageTexts) {
    GeneratedScore score;
    score.staves = static_cast<twobyte>(Draw(random, 1, 4));
    score.measures = static_cast<twobyte>(Draw(random, 1, 12));
    json file = {{"format", "fxscore"}, {"version", 2}, {"name", "Validator score"}};
    file["base"] = {{"staves", score.staves}, {"measures", score.measures}};

    std::vector<std::pair<int, Time>> times{{1, kTimes[static_cast<std::size_t>(Draw(random, 0, 4))]}};
    if (score.measures > 1 && Chance(random, 25)) {
        times.push_back(
            {Draw(random, 2, score.measures), kTimes[static_cast<std::size_t>(Draw(random, 0, 4))]});
    }
    file["times"] = json::array();
    for (const auto& [measure, time] : times) {
        file["times"].push_back(
            {{"measure", measure}, {"beats", time.beats}, {"beatLength", time.beatLength}});
    }
    score.beatLengths.push_back(0);
    for (int measure = 1; measure <= score.measures; ++measure) {
        score.beatLengths.push_back(TimeOf(times, measure).beatLength);
    }
    if (Chance(random, 50)) {
        file["keys"] =
            json::array({{{"measure", 1}, {"sharps", Draw(random, -7, 7)}, {"minor", Chance(random, 30)}}});
    }
    file["staves"] = json::array();
    json records = json::array();
    int clefList = kFirstClefList;
    for (twobyte staff = 1; staff <= score.staves; ++staff) {
        const int clef = Draw(random, 0, 3);
        file["staves"].push_back({{"staff", staff},
                                  {"name", "Staff " + std::to_string(staff)},
                                  {"clef", kClefs[static_cast<std::size_t>(clef)]}});
        // The clef each measure starts with, and the measure whose clef changes inside it (0: none).
        std::vector<int> clefs(static_cast<std::size_t>(score.measures) + 1, clef);
        if (score.measures > 1 && Chance(random, 25)) {
            // A clef change at a barline: the frame holders from that measure on name the new clef.
            std::fill(clefs.begin() + Draw(random, 2, score.measures), clefs.end(), Draw(random, 0, 3));
        }
        int changed = 0;
        int changedTo = 0;
        int position = 0;
        if (Chance(random, 20)) {
            // A clef change inside a measure: its holder names a clef list of the clef it starts with
            // and the new one, which the later measures start with.
            changed = Draw(random, 1, score.measures);
            changedTo = Draw(random, 0, 3);
            position = 256 * Draw(random, 1, MeasureLength(times, changed) / 256 - 1);
        }
        for (int measure = 1; measure <= score.measures; ++measure) {
            const auto at = static_cast<std::size_t>(measure);
            const json holder = {{"cmper1", staff}, {"cmper2", measure}, {"inci", 0}};
            if (measure == changed) {
                records.push_back(
                    {{"tag", "SDGF"}, {"id", holder}, {"hex", WordsHex({clefList, kClefListFlag, 0})}});
                records.push_back({{"tag", "otCE"},
                                   {"id", {{"cmper1", clefList}, {"inci", 0}}},
                                   {"hex", WordsHex({clefs[at], 0, 0, 0, 0, 0})}});
                records.push_back(
                    {{"tag", "otCE"},
                     {"id", {{"cmper1", clefList}, {"inci", 1}}},
                     {"hex", WordsHex({changedTo, position, 0, kMidMeasureClefPercent, 0, 0})}});
                ++clefList;
                std::fill(clefs.begin() + measure + 1, clefs.end(), changedTo);
            } else if (clefs[at] != clef) {
                records.push_back({{"tag", "SDGF"}, {"id", holder}, {"hex", WordsHex({clefs[at], 0, 0})}});
            }
        }
    }
    LineWriter writer(random, records);
    std::vector<std::pair<int, TupletStart>> tuplets;
    file["music"] = json::array();
    for (twobyte staff = 1; staff <= score.staves; ++staff) {
        for (int layer = 0; layer < 2; ++layer) {
            if (layer == 1 && !Chance(random, 30)) {
                continue;
            }
            json measures = json::object();
            for (int measure = 1; measure <= score.measures; ++measure) {
                if (layer == 1 && !Chance(random, 50)) {
                    continue;
                }
                const int roll = Draw(random, 0, 99);
                if (roll < 4) {
                    continue;  // no frame
                }
                measures[std::to_string(measure)] =
                    roll < 8 ? "" : writer.Fill(MeasureLength(times, measure), true);
                for (const auto& tuplet : writer.TakeTuplets()) {
                    tuplets.emplace_back(tuplet.entryNumber,
                                         TupletStart{staff, measure, layer, tuplet.position});
                }
            }
            file["music"].push_back({{"staff", staff}, {"layer", layer}, {"measures", measures}});
        }
    }
    score.userExtensions = writer.UserExtensions();
    score.checksNotes = Chance(random, 15);
    if (score.checksNotes) {
        // The notes-and-rests check is the first of the switches at byte 64 of the document preferences.
        records.push_back({{"tag", "pfMS"},
                           {"id", {{"number", 0}}},
                           {"struct", "EDTMiscDocPrefs"},
                           {"fields", {{"words58", {0, 0, 0, 1}}}}});
    }
    if (pageTexts) {
        AddPageTexts(random, records, score.measures);
    }
    // Drawn last, so that the rest of the score is what it was before tuplets had settings of their own.
    for (const auto& [entryNumber, start] : tuplets) {
        if (AddTupletSettings(random, records, entryNumber)) {
            score.unhandledTuplets.push_back(start);
        }
    }
    if (!records.empty()) {
        file["records"] = records;
    }
    score.text = file.dump(2);
    return score;
}
