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
    // Full-form frames are kept for the file, or handed to put as they are made (then put's false stops
    // the writing).
    using Put = std::function<bool(const Json&)>;
    FramesWriter(const DocumentContent& document, DocumentContent& base, ScoreForm form,
                 const Put* put = nullptr)
        : m_document(document),
          m_base(base),
          m_allNumbers(form == ScoreForm::Whole),
          m_lines(form == ScoreForm::Compact),
          m_put(put) {}

    void PutAll() {
        m_document.frames.ForEach([this](const FrameKey& key, const Frame& frame) {
            if (m_putting) {
                WriteFrame(key, frame);
            }
        });
    }

    void Write(Json& file) {
        m_document.frames.ForEach(
            [this](const FrameKey& key, const Frame& frame) { WriteFrame(key, frame); });
        if (!m_music.empty()) {
            Json music = Json::array();
            for (auto& [voice, measures] : m_music) {
                music.push_back(
                    Json{{"staff", voice.first}, {"layer", voice.second}, {"measures", std::move(measures)}});
            }
            file["music"] = std::move(music);
        }
        if (!m_full.empty()) {
            file["frames"] = std::move(m_full);
        }
    }

private:
    void WriteFrame(const FrameKey& key, const Frame& frame) {
        const std::vector<EXENTRY>& entries = frame.entries;
        std::vector<EXENTRY> worked = entries;
        RecomputeTiming(m_document.records, worked);
        const bool timed = std::equal(
            entries.begin(), entries.end(), worked.begin(), [](const EXENTRY& own, const EXENTRY& work) {
                return own.elapsed == work.elapsed && own.actualDuration == work.actualDuration;
            });
        const ufourbyte first =
            entries.empty() ? m_numbering.NextEntry() : ufourbyte{entries.front().entryNumber};
        auto line = m_lines && timed
                        ? FormatMusic(entries, m_document.records, MusicContextAt(m_base, key, first))
                        : std::nullopt;
        if (line) {
            AddLine(key, frame, std::move(line->line));
            AddMusicTuplets(m_base.records, line->music);
        } else {
            Json full = FullForm(key, frame, worked);
            if (m_put) {
                m_putting = (*m_put)(full);
            } else {
                m_full.push_back(std::move(full));
            }
        }
        m_numbering.TookFrame(frame.number);
        if (!entries.empty()) {
            m_numbering.TookEntry(entries.back().entryNumber);
        }
        Frame& read = m_base.frames.Declare(key);
        read.number = frame.number;
        read.entries = frame.entries;
    }

    void AddLine(const FrameKey& key, const Frame& frame, std::string line) {
        const bool frameNumbered = frame.number != m_numbering.NextFrame();
        const bool entryNumbered =
            !frame.entries.empty() && frame.entries[0].entryNumber != m_numbering.NextEntry();
        Json value = std::move(line);
        if (frameNumbered || entryNumbered) {
            Json numbered = Json::object();
            if (frameNumbered) {
                numbered["frame"] = frame.number;
            }
            if (entryNumbered) {
                numbered["entry"] = ufourbyte{frame.entries[0].entryNumber};
            }
            numbered["music"] = std::move(value);
            value = std::move(numbered);
        }
        // Keys are unique and come in order: appended without the object's search for an equal key.
        Json& measures = m_music[{key.staff, key.layer}];
        if (measures.is_null()) {
            measures = Json::object();
        }
        measures.get_ref<Json::object_t&>().emplace_back(std::to_string(key.measure), std::move(value));
    }

    Json FullForm(const FrameKey& key, const Frame& frame, const std::vector<EXENTRY>& worked) {
        Json item{{"staff", key.staff}, {"measure", key.measure}, {"layer", key.layer}};
        if (m_allNumbers || frame.number != m_numbering.NextFrame()) {
            item["number"] = frame.number;
        }
        const StructLayout& layout = LayoutOf<EXENTRY>();
        const EXENTRY zero{};
        Json entries = Json::array();
        ufourbyte next = m_numbering.NextEntry();
        for (std::size_t index = 0; index < frame.entries.size(); ++index) {
            const EXENTRY& entry = frame.entries[index];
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
    bool m_allNumbers;
    bool m_lines;
    FrameNumbering m_numbering;
    std::map<std::pair<twobyte, twobyte>, Json> m_music;  // by staff and layer: the lines by measure
    Json m_full = Json::array();
    const Put* m_put;
    bool m_putting = true;
};

}  // namespace

void WriteFrames(const DocumentContent& document, DocumentContent& base, ScoreForm form, Json& file) {
    FramesWriter(document, base, form).Write(file);
}

void PutWholeFrames(const DocumentContent& document, const std::function<bool(const Json&)>& put) {
    DocumentContent base;
    FramesWriter(document, base, ScoreForm::Whole, &put).PutAll();
}

}  // namespace fxengine
