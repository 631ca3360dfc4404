/*
 * Writes a document's frames to a score file. In the compact form, FramesWriter first turns each
 * frame whose stored timing matches the recomputed timing into a line of music text. These lines
 * are grouped by staff and layer under "music", and each frame is copied into base, which provides
 * the context for the frames that follow. Frames that cannot become a line are recorded in m_full.
 * PutFullForms then walks the frames again and hands a callback the full JSON form of those
 * frames, or of every frame in the whole form. Frame and entry numbers are written only where they
 * differ from what FrameNumbering expects next.
 */
#include "ScoreFramesWriter.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FrameTiming.h"
#include "MusicFrames.h"
#include "ScoreFrameNumbering.h"
#include "StructJson.h"

namespace fxengine {
namespace {

class FramesWriter {
public:
    using Put = std::function<bool(const Json&)>;
    FramesWriter(const DocumentContent& document, DocumentContent& base, ScoreForm form)
        : m_document(document),
          m_base(base),
          m_allNumbers(form == ScoreForm::Whole),
          m_lines(form == ScoreForm::Compact) {}

    // The lines, a staff's at a time in the order of layer and measure, as the members of "music" (opened
    // with the first); the frames that take the full form are noted for PutFullForms.
    void WriteLines(JsonStream& stream) {
        // The "music" array opens only when the first line is written, so a document without lines
        // writes no such member.
        bool listed = false;
        const auto putStaff = [&] {
            for (auto& [layer, measures] : m_staffLines) {
                if (!listed) {
                    stream.Open(Json::value_t::array, "music");
                    listed = true;
                }
                stream.Open(Json::value_t::object);
                stream.Put("staff", m_staff);
                stream.Put("layer", layer);
                stream.Open(Json::value_t::object, "measures");
                for (const auto& [measure, line] : measures) {
                    stream.Put(measure, line);
                }
                stream.Close();
                stream.Close();
            }
            m_staffLines.clear();
        };
        m_document.frames.ForEach([&](const FrameKey& key, const Frame& frame) {
            // When the staff changes, the lines gathered for the previous staff are written out
            // first. With m_staff starting at 0, the first frame flushes nothing.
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
        // A separate numbering advances on every frame, put or not, so expected numbers follow the
        // same sequence WriteFrame used.
        FrameNumbering numbering;
        auto full = m_full.begin();
        bool putting = true;
        m_document.frames.ForEach([&](const FrameKey& key, const Frame& frame) {
            // m_full is in the same key order as ForEach, so a single iterator that advances on
            // each match finds every listed frame; without lines, every frame is put.
            if (putting && (!m_lines || (full != m_full.end() && *full == key))) {
                std::vector<EXENTRY> worked = frame.entries;
                RecomputeTiming(m_document.records, worked);
                // Once put answers false, later frames are skipped, but the numbering keeps
                // advancing.
                putting = put(FullForm(frame, key, worked, numbering));
                full += m_lines ? 1 : 0;
            }
            numbering.TookFrame(frame.number);
            if (!frame.entries.empty()) {
                numbering.TookEntry(frame.entries.get().back().entryNumber);
            }
        });
    }

private:
    void WriteFrame(const FrameKey& key, const Frame& frame) {
        const std::vector<EXENTRY>& entries = frame.entries;
        std::vector<EXENTRY> worked = entries;
        RecomputeTiming(m_document.records, worked);
        // Only when every entry's stored elapsed and actualDuration equal what RecomputeTiming
        // gives is a line tried; otherwise the frame goes to m_full.
        const bool timed = std::equal(
            entries.begin(), entries.end(), worked.begin(), [](const EXENTRY& own, const EXENTRY& work) {
                return own.elapsed == work.elapsed && own.actualDuration == work.actualDuration;
            });
        // A first entry numbered otherwise carries its number as a mark.
        auto line = m_lines && timed ? FormatMusic(entries, m_document.records,
                                                   MusicContextAt(m_base, key, m_numbering.NextEntry()))
                                     : std::nullopt;
        if (line) {
            AddLine(key, frame, std::move(line->line));
            AddMusicTuplets(m_base.records, line->music);
        } else {
            m_full.push_back(key);
        }
        m_numbering.TookFrame(frame.number);
        if (!entries.empty()) {
            m_numbering.TookEntry(entries.back().entryNumber);
        }
        // Base receives the frame only after its line is made, so the context for later frames
        // includes this frame.
        Frame& read = m_base.frames.Declare(key);
        read.number = frame.number;
        read.entries = frame.entries;
    }

    void AddLine(const FrameKey& key, const Frame& frame, std::string line) {
        Json value = std::move(line);
        // A frame whose number is not the one expected after the previous frame wraps its line in
        // an object that carries "frame".
        if (frame.number != m_numbering.NextFrame()) {
            value = Json{{"frame", frame.number}, {"music", std::move(value)}};
        }
        m_staffLines[key.layer].emplace_back(std::to_string(key.measure), std::move(value));
    }

    Json FullForm(const Frame& frame, const FrameKey& key, const std::vector<EXENTRY>& worked,
                  const FrameNumbering& numbering) const {
        Json item{{"staff", key.staff}, {"measure", key.measure}, {"layer", key.layer}};
        if (m_allNumbers || frame.number != numbering.NextFrame()) {
            item["number"] = frame.number;
        }
        const StructLayout& layout = LayoutOf<EXENTRY>();
        // Entry fields are written only where they differ from a zeroed EXENTRY, so zero fields
        // are left out.
        const EXENTRY zero{};
        Json entries = Json::array();
        ufourbyte next = numbering.NextEntry();
        for (std::size_t index = 0; index < frame.entries.size(); ++index) {
            const EXENTRY& entry = frame.entries[index];
            const Json fields =
                StructChangesToJson(layout, {reinterpret_cast<const std::uint8_t*>(&entry), sizeof entry},
                                    {reinterpret_cast<const std::uint8_t*>(&zero), sizeof zero});
            Json written = Json::object();
            // With next at 7 and entries numbered 7, 8, 10, only the third writes entryNumber,
            // because next becomes 8 and then 9.
            if (m_allNumbers || entry.entryNumber != next) {
                written["entryNumber"] = ufourbyte{entry.entryNumber};
            }
            for (const auto& [name, value] : fields.items()) {
                // These three members are decided separately, so the generic difference must not
                // add them.
                if (name != "entryNumber" && name != "elapsed" && name != "actualDuration") {
                    written[name] = value;
                }
            }
            // Timing is written only where the stored value differs from the value RecomputeTiming
            // gives.
            if (entry.elapsed != worked[index].elapsed) {
                written["elapsed"] = TimeEdu32{entry.elapsed};
            }
            if (entry.actualDuration != worked[index].actualDuration) {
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
    // Whole form: every frame number and entry number is written.
    bool m_allNumbers;
    // Compact form: frames may become lines, and only the rest take the full form.
    bool m_lines;
    FrameNumbering m_numbering;
    twobyte m_staff = 0;
    // The lines of the staff being written, by layer: each measure's name and line.
    std::map<twobyte, std::vector<std::pair<std::string, Json>>> m_staffLines;
    std::vector<FrameKey> m_full;  // the frames a line cannot give, in key order
};

}  // namespace

void WriteFrames(const DocumentContent& document, DocumentContent& base, JsonStream& stream) {
    FramesWriter writer(document, base, ScoreForm::Compact);
    writer.WriteLines(stream);
    bool listed = false;
    // The "frames" array opens with the first full form, and putting stops once the stream no
    // longer reports going.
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
    // The whole form makes no lines, so base only satisfies the constructor and is discarded.
    DocumentContent base;
    FramesWriter(document, base, ScoreForm::Whole).PutFullForms(put);
}

}  // namespace fxengine
