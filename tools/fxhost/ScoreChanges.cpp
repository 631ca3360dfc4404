#include "ScoreChanges.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ArticulationChanges.h"
#include "ExpressionChanges.h"
#include "GroupChanges.h"
#include "RestChanges.h"
#include "ScoreChangeValues.h"
#include "SmartShapeChanges.h"
#include "StaffNameChanges.h"
#include "StyleAssignmentChanges.h"
#include "ViewChanges.h"
#include "platform/HexText.h"

namespace {

using namespace std::string_view_literals;

// The listing's text, handed to the stream in large pieces: a stream's formatting per line would cost
// more than working out the lines, and the whole listing at once would hold all of it. A section's
// heading is written before its first line, and not at all for a section without lines.
class Listing {
public:
    explicit Listing(std::ostream& out) : m_out(out) {}
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;
    ~Listing() { m_out << m_text; }

    void Section(std::string heading) { m_heading = std::move(heading); }
    // Appends to the line being written.
    Listing& operator<<(std::string_view text) {
        Line() += text;
        return *this;
    }
    // The text the line being written ends, to append to in place.
    std::string& Line() {
        if (!m_heading.empty()) {
            m_text += m_heading;
            m_text += '\n';
            m_heading.clear();
        }
        return m_text;
    }
    // Ends the line, a change's.
    void End() {
        m_text += '\n';
        ++m_lines;
        if (m_text.size() >= kPiece) {
            m_out << m_text;
            m_text.clear();
        }
    }
    int Lines() const { return m_lines; }

private:
    static constexpr std::size_t kPiece = std::size_t{1} << 16;
    std::ostream& m_out;
    std::string m_text;
    std::string m_heading;
    int m_lines = 0;  // of changes, headings aside
};

// Entries whose bytes and own timing are the same are written the same.
bool SameEntry(const FXSimFrameSide& before, std::size_t was, const FXSimFrameSide& after, std::size_t slot) {
    return before.ownTiming[was] == after.ownTiming[slot] &&
           std::memcmp(&before.entries[was], &after.entries[slot], sizeof(EXENTRY)) == 0;
}

// The changes of frames' entries, as score files write entries: their numbers always, their timing only
// where it is their own. It keeps its working lists from frame to frame.
class EntryLister {
public:
    explicit EntryLister(const FXSimStructLayout& layout) : m_layout(layout) {
        std::vector<signed char> written(layout.fieldCount, 0);
        std::size_t elapsed = 0;
        std::size_t duration = 0;
        for (std::size_t field = 0; field < layout.fieldCount; ++field) {
            const std::string name = layout.fields[field].name;
            written[field] = name == "entryNumber" ? 1 : 0;
            elapsed = name == "elapsed" ? field : elapsed;
            duration = name == "actualDuration" ? field : duration;
        }
        // Which fields are written, for each way the timing can be the entry's own.
        for (unsigned char own = 0; own < m_writtenByOwn.size(); ++own) {
            m_writtenByOwn[own] = written;
            m_writtenByOwn[own][elapsed] = (own & FXSIM_OWN_ELAPSED) ? 1 : -1;
            m_writtenByOwn[own][duration] = (own & FXSIM_OWN_DURATION) ? 1 : -1;
        }
    }

    // Entries are matched by their numbers: an entry inserted before others is listed as added, and those
    // after it as changed only where they changed. Labels give the slot after the run (1-based), and the
    // slot before where it moved. Each line starts with place.
    void Changes(const FXSimFrameSide& before, const FXSimFrameSide& after, std::string_view place,
                 Listing& listing) {
        if (SameNumbers(before, after)) {
            // Each entry is matched by its slot.
            for (std::size_t slot = 0; slot < after.entryCount; ++slot) {
                if (!SameEntry(before, slot, after, slot)) {
                    m_lines.Start(listing, place, slot, slot);
                    StructChanges(m_layout, Side(before, slot), Side(after, slot), "", m_lines);
                }
            }
            return;
        }
        // By number, the first slot of each number.
        m_slotBefore.clear();
        for (std::size_t slot = 0; slot < before.entryCount; ++slot) {
            m_slotBefore.emplace_back(ufourbyte{before.entries[slot].entryNumber}, slot);
        }
        std::sort(m_slotBefore.begin(), m_slotBefore.end());
        m_matched.assign(before.entryCount, false);
        for (std::size_t slot = 0; slot < after.entryCount; ++slot) {
            const ufourbyte number = after.entries[slot].entryNumber;
            const auto found =
                std::lower_bound(m_slotBefore.begin(), m_slotBefore.end(), std::pair(number, std::size_t{0}));
            if (found == m_slotBefore.end() || found->first != number) {
                EntryLine(listing, place, slot) << " added";
                listing.End();
                continue;
            }
            const std::size_t was = found->second;
            m_matched[was] = true;
            if (SameEntry(before, was, after, slot)) {
                continue;
            }
            m_lines.Start(listing, place, slot, was);
            StructChanges(m_layout, Side(before, was), Side(after, slot), "", m_lines);
        }
        for (std::size_t slot = 0; slot < before.entryCount; ++slot) {
            if (!m_matched[slot]) {
                EntryLine(listing, place, slot) << " removed";
                listing.End();
            }
        }
    }

private:
    // Whether both sides have the same entries by number, slot by slot, each number once (rising, as a
    // frame's numbers most often are): then each entry's match is at its own slot.
    static bool SameNumbers(const FXSimFrameSide& before, const FXSimFrameSide& after) {
        if (before.entryCount != after.entryCount) {
            return false;
        }
        for (std::size_t slot = 0; slot < after.entryCount; ++slot) {
            const ufourbyte number = before.entries[slot].entryNumber;
            if (after.entries[slot].entryNumber != number ||
                (slot > 0 && number <= before.entries[slot - 1].entryNumber)) {
                return false;
            }
        }
        return true;
    }

    // The entry at slot of the frame, with which of its fields are written.
    StructSide Side(const FXSimFrameSide& frame, std::size_t slot) const {
        const unsigned char own = frame.ownTiming[slot] & (FXSIM_OWN_ELAPSED | FXSIM_OWN_DURATION);
        return {.bytes = reinterpret_cast<const unsigned char*>(&frame.entries[slot]),
                .written = m_writtenByOwn[own]};
    }

    // Starts a line of the entry at slot (0-based): "<place>entry 3".
    static Listing& EntryLine(Listing& listing, std::string_view place, std::size_t slot) {
        std::string& line = listing.Line();
        line += place;
        line += "entry "sv;
        AppendNumber(line, static_cast<std::int64_t>(slot + 1));
        return listing;
    }

    // A line for each field of an entry that changed: "<place>entry 5 (was 4): flags ...". One is kept
    // from entry to entry, with the text it works in.
    class FieldLines final : public FieldChangeSink {
    public:
        void Start(Listing& listing, std::string_view place, std::size_t slot, std::size_t was) {
            m_listing = &listing;
            m_start = place;
            m_start += "entry "sv;
            AppendNumber(m_start, static_cast<std::int64_t>(slot + 1));
            if (was != slot) {
                m_start += " (was "sv;
                AppendNumber(m_start, static_cast<std::int64_t>(was + 1));
                m_start += ')';
            }
            m_start += ": "sv;
        }
        void Add(std::string_view change) override {
            StartChange() += change;
            FinishChange();
        }
        std::string& StartChange() override { return m_listing->Line() += m_start; }
        void FinishChange() override { m_listing->End(); }

    private:
        Listing* m_listing = nullptr;
        // What each line starts with: the place and the entry's label.
        std::string m_start;
    };

    const FXSimStructLayout& m_layout;
    // Indexed by the entry's own timing bits.
    std::array<std::vector<signed char>, (FXSIM_OWN_ELAPSED | FXSIM_OWN_DURATION) + 1> m_writtenByOwn;
    std::vector<std::pair<ufourbyte, std::size_t>> m_slotBefore;
    std::vector<bool> m_matched;
    FieldLines m_lines;
};

// A frame on both sides is asked for with its entries, which the list leaves out.
void FrameLines(EntryLister& entries, const FXSimChanges& changes, std::size_t index, std::string_view place,
                Listing& listing) {
    const FXSimFrameChange& frame = changes.frames[index];
    if (!frame.before.present) {
        listing << place << "frame added";
        listing.End();
    } else if (!frame.after.present) {
        listing << place << "frame removed";
        listing.End();
    } else if (const FXSimFrameChange* expanded = FXSim_ChangedFrame(&changes, index)) {
        entries.Changes(expanded->before, expanded->after, place, listing);
    } else {
        listing << place << "entries not given: " << FXSim_LastError();
        listing.End();
    }
}

// The frames' indices measure by measure. The list gives them by staff, measure and layer, so that a
// stable count by measure leaves each measure's frames by staff and layer, without a sort.
std::vector<std::size_t> FrameOrder(const FXSimChanges& changes) {
    if (changes.frameCount == 0) {
        return {};
    }
    const auto [lowest, highest] = std::minmax_element(
        changes.frames, changes.frames + changes.frameCount,
        [](const FXSimFrameChange& a, const FXSimFrameChange& b) { return a.measure < b.measure; });
    const int first = lowest->measure;
    // Each measure's first place in the order, counted from the number of frames of the measures before.
    std::vector<std::size_t> starts(static_cast<std::size_t>(highest->measure - first) + 2, 0);
    for (std::size_t index = 0; index < changes.frameCount; ++index) {
        ++starts[static_cast<std::size_t>(changes.frames[index].measure - first) + 1];
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<std::size_t> order(changes.frameCount);
    for (std::size_t index = 0; index < changes.frameCount; ++index) {
        order[starts[static_cast<std::size_t>(changes.frames[index].measure - first)]++] = index;
    }
    return order;
}

// Lists the frames' changes measure by measure, each measure's by staff and layer. A measure whose frames
// list no line has no heading.
void ListFrames(const FXSimChanges& changes, Listing& listing) {
    EntryLister entries(*changes.entryLayout);
    int measureShown = 0;
    // The frames' places ("  staff 3, layer 1, ") by their place among their measure's frames: a measure
    // most often has the frames of the one before, whose places are kept.
    struct Place {
        twobyte staff = 0;
        twobyte layer = 0;
        std::string text;
    };
    std::vector<Place> places;
    std::size_t inMeasure = 0;
    for (const std::size_t index : FrameOrder(changes)) {
        const FXSimFrameChange& frame = changes.frames[index];
        if (frame.measure != measureShown) {
            listing.Section("Measure " + std::to_string(frame.measure));
            measureShown = frame.measure;
            inMeasure = 0;
        }
        if (inMeasure == places.size()) {
            places.emplace_back();
        }
        Place& place = places[inMeasure++];
        if (place.text.empty() || place.staff != frame.staff || place.layer != frame.layer) {
            place.staff = frame.staff;
            place.layer = frame.layer;
            place.text = "  staff ";
            AppendNumber(place.text, frame.staff);
            place.text += ", layer "sv;
            AppendNumber(place.text, frame.layer + 1);
            place.text += ", "sv;
        }
        FrameLines(entries, changes, index, place.text, listing);
    }
}

ChangeValue IdValue(const FXSimRecordChange& record) {
    ChangeValue id = ChangeValue::Object();
    for (std::size_t word = 0; word < record.idWords; ++word) {
        id.Set(record.idNames[word], ChangeValue::Number(record.idValues[word]));
    }
    return id;
}

// Appends the id as score files write it, its words in the order of their names:
// {"entryNumber":1,"inci":0}. The text between the numbers is worked out once for the records of a tag,
// which share their names.
class IdText {
public:
    void Append(std::string& text, const FXSimRecordChange& record) {
        const std::size_t count = std::min<std::size_t>(record.idWords, m_names.size());
        if (count != m_count || !std::equal(m_names.begin(), m_names.begin() + count, record.idNames)) {
            Prepare(record, count);
        }
        for (std::size_t at = 0; at < count; ++at) {
            text += m_pieces[at];
            AppendNumber(text, record.idValues[m_words[at]]);
        }
        text += '}';
    }

private:
    void Prepare(const FXSimRecordChange& record, std::size_t count) {
        m_count = count;
        std::copy(record.idNames, record.idNames + count, m_names.begin());
        std::iota(m_words.begin(), m_words.begin() + count, std::size_t{0});
        std::sort(m_words.begin(), m_words.begin() + count, [&record](std::size_t a, std::size_t b) {
            return std::strcmp(record.idNames[a], record.idNames[b]) < 0;
        });
        for (std::size_t at = 0; at < count; ++at) {
            m_pieces[at] = at == 0 ? "{\"" : ",\"";
            m_pieces[at] += record.idNames[m_words[at]];
            m_pieces[at] += "\":";
        }
    }

    static constexpr std::size_t kWords = std::size(FXSimRecordChange{}.idValues);
    std::size_t m_count = kWords + 1;  // none prepared yet
    std::array<const char*, kWords> m_names{};
    std::array<std::size_t, kWords> m_words{};
    std::array<std::string, kWords> m_pieces;
};

// A record as score files write it whole: its tag and id, then its text, its struct and fields, or its
// bytes.
ChangeValue RecordValue(const FXSimRecordChange& record, const FXSimRecordSide& side) {
    ChangeValue value = ChangeValue::Object();
    value.Set("tag", ChangeValue::Text(record.tagText));
    value.Set("id", IdValue(record));
    if (side.text) {
        value.Set("text", ChangeValue::Text(side.text));
    } else if (side.layout) {
        value.Set("struct", ChangeValue::Text(side.layout->name));
        value.Set("fields", StructValue(*side.layout, side.bytes));
    } else {
        value.Set("hex", ChangeValue::Text(platform::hex_text::digits({side.bytes, side.size})));
    }
    return value;
}

// A record as the whole form of a score file writes it holds a struct when it is not a text and its
// tag has a struct of its size.
bool IsStruct(const FXSimRecordSide& record) {
    return !record.text && record.layout;
}

// Appends the changes of fields to a line, the first after ": " and the others after ", ".
class FieldsOnLine final : public FieldChangeSink {
public:
    explicit FieldsOnLine(std::string& line) : m_line(line) {}
    void Add(std::string_view change) override { StartChange() += change; }
    std::string& StartChange() override {
        m_line += m_first ? ": " : ", ";
        m_first = false;
        return m_line;
    }
    void FinishChange() override {}

private:
    std::string& m_line;
    bool m_first = true;
};

// Writes a line of the listing from the first change of fields on: "  ", the key, and the changes, the first
// after ": " and the others after ", ". Without changes there is no line.
class FieldsInListing final : public FieldChangeSink {
public:
    FieldsInListing(Listing& listing, const std::string& key) : m_listing(listing), m_key(key) {}
    void Add(std::string_view change) override { StartChange() += change; }
    std::string& StartChange() override {
        std::string& line = m_listing.Line();
        if (m_started) {
            line += ", "sv;
        } else {
            line += "  "sv;
            line += m_key;
            line += ": "sv;
            m_started = true;
        }
        return line;
    }
    void FinishChange() override {}
    bool Started() const { return m_started; }

private:
    Listing& m_listing;
    const std::string& m_key;
    bool m_started = false;
};

// A changed record on one line, with what changed in it: under its key and, when it keeps its struct, the
// fields that changed by name ("E\\x03TP {...} (EDTTuplet2005): hooks[0] 0 -> -14, offsets[1] 0 -> 12");
// otherwise whatever of it changed.
std::string OnOneLine(std::string line, const std::vector<std::string>& fields) {
    FieldsOnLine on(line);
    for (const std::string& field : fields) {
        on.Add(field);
    }
    return line;
}

// Whether a text block, or the block of a page text, shows another text than before.
bool ShownTextChanged(const FXSimRecordChange& record) {
    const char* before = record.before.shownText;
    const char* after = record.after.shownText;
    return (before || after) && (!before || !after || std::strcmp(before, after) != 0);
}

// A text block or page text whose text changed, read as that change ("Title" -> "New title", "no text"
// for a side without one), then the names of the other fields that changed; the field naming the text
// is said by the text's change.
std::string TextChangeLine(const std::string& key, const FXSimRecordChange& record,
                           const std::vector<std::string>& fields) {
    const auto text = [](const char* shown) {
        return shown ? ChangeValue::Text(shown).Dump() : std::string("no text");
    };
    std::string line = key + ": " + text(record.before.shownText) + " -> " + text(record.after.shownText);
    std::string others;
    for (const std::string& field : fields) {
        const std::string name = field.substr(0, field.find(' '));
        if (name != "textNumber") {
            others += (others.empty() ? "" : ", ") + name;
        }
    }
    return others.empty() ? line : line + " (also " + others + ")";
}

// Appends to a record's key what a new record holds: its struct and its fields by name, the text it shows
// first; a new text as its text.
void DescribeAddedRecord(std::string& line, const FXSimRecordSide& record) {
    line += " added"sv;
    if (record.text) {
        line += ' ';
        line += ChangeValue::Text(record.text).Dump();
        return;
    }
    if (!IsStruct(record)) {
        return;
    }
    line += " ("sv;
    line += record.layout->name;
    line += ')';
    FieldsOnLine fields(line);
    if (record.shownText) {
        fields.Add(ChangeValue::Text(record.shownText).Dump());
    }
    FieldValues(*record.layout, record.bytes, fields);
}

// Records are listed by tag as files write it, then by id. The engine gives each tag's records together
// and in the order of their ids, whose words' names (cmper1, cmper2, inci; entryNumber, inci; number) are in
// the order of the words: only the tags need sorting. Each tag's records as their first index and the end.
std::vector<std::pair<std::size_t, std::size_t>> TagsInOrder(const FXSimChanges& changes) {
    std::vector<std::pair<std::size_t, std::size_t>> tags;  // each tag's first record and its end
    for (std::size_t index = 0; index < changes.recordCount; ++index) {
        if (tags.empty() || changes.records[index].tag != changes.records[tags.back().first].tag) {
            tags.emplace_back(index, index);
        }
        tags.back().second = index + 1;
    }
    std::stable_sort(tags.begin(), tags.end(), [&changes](const auto& a, const auto& b) {
        return std::strcmp(changes.records[a.first].tagText, changes.records[b.first].tagText) < 0;
    });
    return tags;
}

// A record's line, or for a removed one its line kept for the end. key is the caller's, kept from record
// to record.
void ListRecord(const FXSimRecordChange& record, IdText& id, std::string& key,
                std::vector<std::string>& removed, Listing& listing) {
    const auto put = [&listing](const std::string& line) {
        listing << "  " << line;
        listing.End();
    };
    if (IsListedRest(record) || IsListedGroup(record) || IsListedAssignment(record) ||
        IsListedSmartShape(record) || IsListedEntryMark(record) || IsListedExpression(record) ||
        IsListedStaffSetRow(record)) {
        return;
    }
    key.clear();
    if (record.part > 0) {
        key += "part ";
        AppendNumber(key, record.part);
        key += ' ';
    }
    key += record.tagText;
    key += ' ';
    id.Append(key, record);
    if (!record.after.present) {
        removed.push_back(key + " removed");
        return;
    }
    if (!record.before.present) {
        std::string& line = listing.Line();
        line += "  "sv;
        line += key;
        DescribeAddedRecord(line, record.after);
        listing.End();
    } else if (IsStruct(record.before) && IsStruct(record.after) &&
               std::strcmp(record.before.layout->name, record.after.layout->name) == 0) {
        // The same struct: only its fields can differ, and a record whose fields are written the same has
        // no line.
        const FXSimStructLayout& layout = *record.after.layout;
        const StructSide before{.bytes = record.before.bytes};
        const StructSide after{.bytes = record.after.bytes};
        key += " ("sv;
        key += layout.name;
        key += ')';
        if (ShownTextChanged(record)) {
            std::vector<std::string> fields;
            StructChanges(layout, before, after, "", fields);
            if (!fields.empty()) {
                put(TextChangeLine(key, record, fields));
            }
        } else {
            // The line is written as its fields' changes are worked out.
            FieldsInListing fields(listing, key);
            StructChanges(layout, before, after, "", fields);
            if (fields.Started()) {
                listing.End();
            }
        }
    } else if (!IsStruct(record.before) && !IsStruct(record.after) &&
               !record.before.text == !record.after.text) {
        // A text on both sides, or bytes on both: only the one member can differ.
        const auto written = [](const FXSimRecordSide& side) {
            return ChangeValue::Text(side.text ? side.text
                                               : platform::hex_text::digits({side.bytes, side.size}));
        };
        const ChangeValue before = written(record.before);
        const ChangeValue after = written(record.after);
        if (!(before == after)) {
            put(key + (record.after.text ? ": text " : ": hex ") + before.Dump() + " -> " + after.Dump());
        }
    } else {
        const ChangeValue before = RecordValue(record, record.before);
        const ChangeValue after = RecordValue(record, record.after);
        if (!(before == after)) {
            std::vector<std::string> fields;
            FieldChanges(before, after, "", fields);
            put(OnOneLine(key, fields));
        }
    }
}

// The records' lines: added and changed ones in order, then the removed ones.
void ListRecords(const FXSimChanges& changes, Listing& listing) {
    listing.Section("Records");
    std::vector<std::string> removed;
    std::string key;
    IdText id;
    for (const auto& [first, end] : TagsInOrder(changes)) {
        for (std::size_t index = first; index < end; ++index) {
            ListRecord(changes.records[index], id, key, removed, listing);
        }
    }
    for (const std::string& line : removed) {
        listing << "  " << line;
        listing.End();
    }
}

ChangeValue Members(std::initializer_list<std::pair<const char*, ChangeValue>> members) {
    ChangeValue object = ChangeValue::Object();
    for (const auto& [name, value] : members) {
        object.Set(name, value);
    }
    return object;
}

ChangeValue PointValue(const EMUSICPOINT& point) {
    return Members({{"instrumentList", ChangeValue::Number(point.instrumentList)},
                    {"slot", ChangeValue::Number(point.slot)},
                    {"measure", ChangeValue::Number(point.measure)},
                    {"position", ChangeValue::Number(point.position)}});
}

// The rest of a score as score files write it: selection, window, fonts, keys and staves' own times.
ChangeValue ScoreValue(const FXSimScoreState& state) {
    ChangeValue score = ChangeValue::Object();
    if (state.hasSelection) {
        score.Set("selection", Members({{"start", PointValue(state.selection.start)},
                                        {"end", PointValue(state.selection.end)}}));
    }
    if (state.windowChanged) {
        // Page or scroll view, the zoom and the set of staves shown are the view's lines.
        score.Set("window", Members({{"pageShown", ChangeValue::Number(state.pageShown)},
                                     {"partShown", ChangeValue::Number(state.partShown)}}));
    }
    const auto list = [&score](const char* name, std::size_t count, auto element) {
        ChangeValue elements = ChangeValue::List();
        for (std::size_t index = 0; index < count; ++index) {
            elements.elements.push_back(element(index));
        }
        if (count > 0) {
            score.Set(name, std::move(elements));
        }
    };
    list("fonts", state.fontCount, [&state](std::size_t index) {
        return Members({{"number", ChangeValue::Number(state.fonts[index].number)},
                        {"name", ChangeValue::Text(state.fonts[index].name)}});
    });
    list("keys", state.keyCount, [&state](std::size_t index) {
        const FXSimKeyChange& key = state.keys[index];
        return Members({{"measure", ChangeValue::Number(key.measure)},
                        {"sharps", ChangeValue::Number(static_cast<std::int8_t>(key.key & 0xFF))},
                        {"minor", ChangeValue::Boolean((key.key >> 8) == 1)}});
    });
    list("staffTimes", state.staffTimeCount, [&state](std::size_t index) {
        const FXSimStaffTime& time = state.staffTimes[index];
        return Members({{"staff", ChangeValue::Number(time.staff)},
                        {"measure", ChangeValue::Number(time.measure)},
                        {"beats", ChangeValue::Number(time.beats)},
                        {"beatLength", ChangeValue::Number(time.beatLength)}});
    });
    return score;
}

}  // namespace

int PrintScoreChanges(const FXSimChanges& changes, std::ostream& out) {
    Listing listing(out);
    ListFrames(changes, listing);
    // Records, which belong to the document as a whole; multimeasure rests by the measures they span.
    listing.Section("Multimeasure rests");
    for (const std::string& line : RestLines(changes)) {
        listing << "  " << line;
        listing.End();
    }
    // Smart shapes by their kinds and ends.
    listing.Section("Smart shapes");
    for (const std::string& line : SmartShapeLines(changes)) {
        listing << "  " << line;
        listing.End();
    }
    // Staff groups by their numbers and lists.
    listing.Section("Staff groups");
    for (const std::string& line : GroupLines(changes)) {
        listing << "  " << line;
        listing.End();
    }
    // Articulations and note-attached expressions by the entries they are on.
    listing.Section("Articulations and expressions");
    for (const std::string& line : EntryMarkLines(changes)) {
        listing << "  " << line;
        listing.End();
    }
    ListRecords(changes, listing);
    // The rest of the score: selection, window, fonts, keys and staff times.
    const ChangeValue before = ScoreValue(changes.before);
    const ChangeValue after = ScoreValue(changes.after);
    std::vector<std::string> lines;
    FieldChanges(before, after, "", lines);
    for (const auto& [name, value] : before.members) {
        if (!after.Find(name)) {
            lines.push_back(name + " removed");
        }
    }
    listing.Section("Score");
    for (const std::string& line : lines) {
        listing << "  " << line;
        listing.End();
    }
    listing.Section("View");
    for (const std::string& line : ViewLines(changes)) {
        listing << "  " << line;
        listing.End();
    }
    listing.Section("Staff names");
    for (const std::string& line : StaffNameLines(changes)) {
        listing << "  " << line;
        listing.End();
    }
    // Score expressions by their definitions' texts and their places.
    listing.Section("Expressions");
    for (const std::string& line : ExpressionLines(changes)) {
        listing << "  " << line;
        listing.End();
    }
    // Assignments of staff styles by their styles' names and the measures they cover.
    listing.Section("Staff styles");
    for (const std::string& line : StyleAssignmentLines(changes)) {
        listing << "  " << line;
        listing.End();
    }
    return listing.Lines();
}
