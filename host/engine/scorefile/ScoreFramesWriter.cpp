#include "ScoreFramesWriter.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>
#include <optional>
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
#include "ScoreFrameNumbering.h"
#include "StructJson.h"

namespace fxengine {
namespace {

class FramesWriter {
public:
    using Put = std::function<bool(const Json&)>;

private:
    // A line of the staff being written; its text lies in m_staffText.
    struct StaffLine {
        twobyte measure;
        utwobyte frame;
        bool numbered;  // the frame's number is not the next one
        std::size_t start;
        std::size_t size;
    };

public:
    FramesWriter(const DocumentContent& document, DocumentContent& base, ScoreForm form)
        : m_document(document),
          m_base(base),
          m_allNumbers(form == ScoreForm::Whole),
          m_lines(form == ScoreForm::Compact) {}

    // The lines, a staff's at a time in the order of layer and measure, as the members of "music" (opened
    // with the first); the frames that take the full form are noted for PutFullForms.
    void WriteLines(JsonStream& stream) {
        bool listed = false;
        const auto putStaff = [&] {
            // Layer by layer, each in the order of its measures.
            for (std::size_t layer = 0; layer < m_layerCount; ++layer) {
                const LayerLines& lines = m_layers[layer];
                if (!listed) {
                    stream.Open(Json::value_t::array, "music");
                    listed = true;
                }
                stream.Open(Json::value_t::object);
                stream.Put("staff", m_staff);
                stream.Put("layer", lines.layer);
                stream.Open(Json::value_t::object, "measures");
                for (const StaffLine& line : lines.lines) {
                    PutLine(line, stream);
                }
                stream.Close();
                stream.Close();
            }
            m_layerCount = 0;
            m_staffText.clear();
        };
        m_document.frames.ForEach([&](const FrameKey& key, const Frame& frame) {
            if (key.staff != m_staff) {
                putStaff();
                m_staff = key.staff;
            }
            WriteFrame(key, frame);
        });
        putStaff();
        if (listed) {
            stream.Close();
        }
    }

    // The full form of each frame a line cannot give (every frame in the whole form), handed to put in key
    // order until it answers false.
    void PutFullForms(const Put& put) {
        FrameNumbering numbering;
        auto full = m_full.begin();
        bool putting = true;
        m_document.frames.ForEach([&](const FrameKey& key, const Frame& frame) {
            if (putting && (!m_lines || (full != m_full.end() && full->key == key))) {
                ExpandAndWork(frame.entries);
                putting = put(FullForm(frame.number, key, m_lines ? full->numbering : numbering));
                full += m_lines ? 1 : 0;
            }
            numbering.TookFrame(frame.number);
            if (!frame.entries.empty()) {
                numbering.TookEntry(frame.entries.EntryNumber(frame.entries.size() - 1));
            }
        });
    }

private:
    // The entries as interface records in m_entries, and with the timing the records give in m_worked.
    void ExpandAndWork(const FrameEntries& entries) {
        entries.ExpandInto(m_entries);
        m_worked = m_entries;
        RecomputeTiming(m_document.records, m_worked);
    }

    // Whether the records give each entry that starts a tuplet the tuplet the line gives it.
    bool LineTimingIsTheRecords(std::span<const EXENTRY> entries, const Music& music) {
        m_lineTuplets.clear();
        for (const MusicTuplet& tuplet : music.tuplets) {
            m_lineTuplets.push_back(LineTupletRecord(music, tuplet));
        }
        const TagRecords& records = m_document.records.RecordsOf(tuplet::kTag);
        return std::all_of(entries.begin(), entries.end(), [&](const EXENTRY& entry) {
            return !StartsTuplet(entry) || RecordsKeepLineTuplet(records, m_lineTuplets, entry.entryNumber);
        });
    }

    static bool SameTiming(std::span<const EXENTRY> entries, std::span<const EXENTRY> worked) {
        return std::equal(entries.begin(), entries.end(), worked.begin(), worked.end(),
                          [](const EXENTRY& own, const EXENTRY& work) {
                              return own.elapsed == work.elapsed && own.actualDuration == work.actualDuration;
                          });
    }

    // A frame goes on a line when its entries' timing is the one the records give. Where no entry starts a
    // tuplet no record counts, and that timing is the one the line works out; so it is too where the
    // records give each entry that starts a tuplet the tuplet the line gives it.
    void WriteFrame(const FrameKey& key, const Frame& frame) {
        frame.entries.ExpandInto(m_entries);
        const std::vector<EXENTRY>& entries = m_entries;
        // A first entry numbered otherwise carries its number as a mark. Entries noted as timed without
        // tuplets hold the timing their line works out.
        const bool timedAsLine = frame.entries.TimedWhateverTuplets(FX_ENTRY_TUPLET_START);
        const bool tuplets = !timedAsLine && frame.entries.AnyHasFlags(FX_ENTRY_TUPLET_START);
        const FormattedMusic* line =
            m_lines
                ? m_formatter.Format(entries, m_document.records,
                                     MusicContextAt(m_base, m_document.frames, key, m_numbering.NextEntry()),
                                     timedAsLine)
                : nullptr;
        if (line && tuplets && !LineTimingIsTheRecords(entries, line->music)) {
            m_worked = m_entries;
            RecomputeTiming(m_document.records, m_worked);
            if (!SameTiming(entries, m_worked)) {
                line = nullptr;
            }
        } else if (line && !timedAsLine && !SameTiming(entries, line->music.entries)) {
            line = nullptr;
        }
        // The next frame's entries go on from the last entry of this one, or of its line that is no copy.
        if (line) {
            AddLine(key, frame, line->line);
            m_baseTuplets.Add(m_base.records, line->music);
            if (line->music.lastInRun) {
                m_numbering.TookEntry(*line->music.lastInRun);
            }
        } else {
            m_full.push_back({key, m_numbering});
            if (!entries.empty()) {
                m_numbering.TookEntry(entries.back().entryNumber);
            }
        }
        m_numbering.TookFrame(frame.number);
    }

    // The lines of the layer in the staff being written, found among the few layers a staff has.
    std::vector<StaffLine>& LinesOfLayer(twobyte layer) {
        const auto first = m_layers.begin();
        const auto used = first + static_cast<std::ptrdiff_t>(m_layerCount);
        const auto place = std::lower_bound(
            first, used, layer, [](const LayerLines& lines, twobyte value) { return lines.layer < value; });
        if (place != used && place->layer == layer) {
            return place->lines;
        }
        // A new layer takes the array an earlier staff left after the ones in use, or a new one.
        const auto at = place - first;
        if (m_layerCount == m_layers.size()) {
            m_layers.emplace_back();
        }
        const auto spare = m_layers.begin() + static_cast<std::ptrdiff_t>(m_layerCount);
        std::rotate(m_layers.begin() + at, spare, spare + 1);
        ++m_layerCount;
        LayerLines& lines = m_layers[static_cast<std::size_t>(at)];
        lines.layer = layer;
        lines.lines.clear();
        return lines.lines;
    }

    void AddLine(const FrameKey& key, const Frame& frame, const std::string& line) {
        LinesOfLayer(key.layer).push_back({.measure = key.measure,
                                           .frame = frame.number,
                                           .numbered = frame.number != m_numbering.NextFrame(),
                                           .start = m_staffText.size(),
                                           .size = line.size()});
        m_staffText += line;
    }

    // The member of "measures" that gives the line: its text, or an object with the frame's number.
    void PutLine(const StaffLine& line, JsonStream& stream) const {
        char digits[8];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), line.measure).ptr;
        const std::string_view measure(digits, static_cast<std::size_t>(end - digits));
        const std::string_view text = std::string_view(m_staffText).substr(line.start, line.size);
        if (line.numbered) {
            stream.Put(measure, Json{{"frame", line.frame}, {"music", text}});
        } else {
            stream.PutText(measure, text);
        }
    }

    // The full form of the frame whose entries ExpandAndWork last expanded.
    Json FullForm(utwobyte number, const FrameKey& key, const FrameNumbering& numbering) const {
        Json item{{"staff", key.staff}, {"measure", key.measure}, {"layer", key.layer}};
        if (m_allNumbers || number != numbering.NextFrame()) {
            item["number"] = number;
        }
        const StructLayout& layout = LayoutOf<EXENTRY>();
        const EXENTRY zero{};
        Json entries = Json::array();
        ufourbyte next = numbering.NextEntry();
        for (std::size_t index = 0; index < m_entries.size(); ++index) {
            const EXENTRY& entry = m_entries[index];
            const Json fields =
                StructChangesToJson(layout, {reinterpret_cast<const std::uint8_t*>(&entry), sizeof entry},
                                    {reinterpret_cast<const std::uint8_t*>(&zero), sizeof zero});
            Json written = Json::object();
            if (m_allNumbers || entry.entryNumber != next) {
                written["entryNumber"] = ufourbyte{entry.entryNumber};
            }
            for (const auto& [name, value] : fields.items()) {
                if (name != "entryNumber" && name != "elapsed" && name != "actualDuration") {
                    written[name] = value;
                }
            }
            if (entry.elapsed != m_worked[index].elapsed) {
                written["elapsed"] = TimeEdu32{entry.elapsed};
            }
            if (entry.actualDuration != m_worked[index].actualDuration) {
                written["actualDuration"] = TimeEdu32{entry.actualDuration};
            }
            entries.push_back(std::move(written));
            next = entry.entryNumber + 1;
        }
        item["entries"] = std::move(entries);
        return item;
    }

    const DocumentContent& m_document;
    DocumentContent& m_base;
    bool m_allNumbers;
    bool m_lines;
    FrameNumbering m_numbering;
    twobyte m_staff = 0;
    // The lines of the staff being written, by layer in the order of the layers (the first m_layerCount;
    // the others keep their arrays for the next staff), each layer's in the order of its measures; their
    // texts lie one after another in m_staffText.
    struct LayerLines {
        twobyte layer;
        std::vector<StaffLine> lines;
    };
    std::vector<LayerLines> m_layers;
    std::size_t m_layerCount = 0;
    std::string m_staffText;
    // The frames a line cannot give, in key order, with the numbers they go on from.
    struct FullFrame {
        FrameKey key;
        FrameNumbering numbering;
    };
    std::vector<FullFrame> m_full;
    std::vector<EXENTRY> m_entries;             // the frame being written, as interface records
    std::vector<EXENTRY> m_worked;              // the same with the timing its document's records give
    std::vector<NumberedTuplet> m_lineTuplets;  // the tuplets of the frame's line
    MusicFormatter m_formatter;
    MusicTupletRecords m_baseTuplets;  // the tuplet records of the lines written, put in m_base
};

}  // namespace

void WriteFrames(const DocumentContent& document, DocumentContent& base, JsonStream& stream) {
    FramesWriter writer(document, base, ScoreForm::Compact);
    writer.WriteLines(stream);
    bool listed = false;
    writer.PutFullForms([&](const Json& frame) {
        if (!listed) {
            stream.Open(Json::value_t::array, "frames");
            listed = true;
        }
        stream.Put({}, frame);
        return stream.Going();
    });
    if (listed) {
        stream.Close();
    }
}

void PutWholeFrames(const DocumentContent& document, const std::function<bool(const Json&)>& put) {
    DocumentContent base;
    FramesWriter(document, base, ScoreForm::Whole).PutFullForms(put);
}

}  // namespace fxengine
