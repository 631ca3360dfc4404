/*
 * Builds the score file's JSON object from a document. The header members come first, then the
 * selection and window when set, then the sections. Each section is written only where the content
 * differs from a base. In Compact form the base is the content made from the document's staff and
 * measure counts; in any other form it is an empty DocumentContent. Staff times are also set into
 * the base as they are written, so later sections are compared with what a reader will have by
 * then.
 */
#include "ScoreWriter.h"

#include "ScoreBase.h"
#include "ScoreFramesWriter.h"
#include "ScoreRecordsWriter.h"
#include "ScoreShorthandsWriter.h"

namespace fxengine {
namespace {

// Packed fields are copied, never bound by reference.
Json PointToJson(const EMUSICPOINT& point) {
    // The position goes through TimeEdu32 so that it is written in that type's JSON form.
    return Json{{"instrumentList", point.instrumentList},
                {"slot", point.slot},
                {"measure", point.measure},
                {"position", TimeEdu32{point.position}}};
}

}  // namespace

// The writer reads the file it writes as it goes: base holds what the reader will have read so far, and
// each member is what the document has beyond it.
Json ScoreToJson(const Document& document, ScoreForm form) {
    const DocumentContent& content = document.Content();
    Json file = Json::object();
    file["format"] = kScoreFormat;
    file["version"] = kScoreVersion;
    file["name"] = document.Name();
    if (const auto& selection = document.Selection()) {
        file["selection"] =
            Json{{"start", PointToJson(selection->start)}, {"end", PointToJson(selection->end)}};
    }
    const WindowState& window = content.window;
    // A window still in its default state is left out of the file.
    if (window != WindowState{}) {
        file["window"] = Json{{"pageView", window.pageView},
                              {"zoomPercent", window.zoomPercent},
                              {"pageShown", window.pageShown},
                              {"partShown", window.partShown}};
    }
    // Outside Compact form this default, empty content stays the base, so every section that holds
    // anything is written in full.
    DocumentContent base;
    if (form == ScoreForm::Compact) {
        const BaseSize size = BaseSizeOf(content);
        file["base"] = Json{{"staves", size.staves}, {"measures", size.measures}};
        base = BaseContent(size);
    }
    if (content.fonts != base.fonts) {
        Json fonts = Json::array();
        content.fonts.ForEach([&fonts](twobyte number, const std::string& name) {
            fonts.push_back(Json{{"number", number}, {"name", name}});
        });
        file["fonts"] = std::move(fonts);
    }
    // Times and staves are written only in Compact form, while keys are written in both forms.
    if (form == ScoreForm::Compact) {
        WriteTimes(content, base, file);
    }
    WriteKeys(content, base, file);
    Json times = Json::array();
    content.facts.ForEachStaffTime([&](twobyte staff, twobyte measure, const TimeSignature& time) {
        times.push_back(Json{
            {"staff", staff}, {"measure", measure}, {"beats", time.beats}, {"beatLength", time.beatLength}});
        // Setting the time into the base here lets the sections written after this one, frames and
        // records, compare against content that already has it.
        base.facts.SetStaffTime(staff, measure, time);
    });
    if (!times.empty()) {
        file["staffTimes"] = std::move(times);
    }
    if (form == ScoreForm::Compact) {
        WriteStaves(content, base, file);
    }
    WriteFrames(content, base, form, file);
    Json records = RecordChangesToJson(content.records, base.records);
    if (!records.empty()) {
        file["records"] = std::move(records);
    }
    return file;
}

}  // namespace fxengine
