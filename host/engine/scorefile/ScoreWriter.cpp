/*
 * Turns a document into its score file's JSON text, in a compact form and a whole form. Head
 * builds every member that comes before the frames as one Json object. In the compact form it also
 * replaces base with the content that the file's base size implies. base and blankPagesLeft are
 * passed through every later step. Base is updated as members are written (as the staff-times loop
 * shows), so each later writer compares against what a reader already holds; the order of the
 * writer calls therefore matters. WriteScoreText streams the head and the remaining sections into
 * one JsonStream, while WriteWholeScoreText hands the head and four lists to WriteJsonText.
 */
#include "ScoreWriter.h"

#include "JsonText.h"
#include "ScoreArticulationsWriter.h"
#include "ScoreBase.h"
#include "ScoreExpressionsWriter.h"
#include "ScoreFramesWriter.h"
#include "ScoreGroups.h"
#include "ScoreNumberingWriter.h"
#include "ScorePageTextsWriter.h"
#include "ScorePagesWriter.h"
#include "ScoreRecordsWriter.h"
#include "ScoreRestsWriter.h"
#include "ScoreShapesWriter.h"
#include "ScoreShorthandsWriter.h"
#include "ScoreSmartShapesWriter.h"
#include "ScoreStaffSets.h"
#include "ScoreStaffStyles.h"
#include "ScoreViewsWriter.h"

namespace fxengine {
namespace {

// Packed fields are copied, never bound by reference.
Json PointToJson(const EMUSICPOINT& point) {
    return Json{{"instrumentList", point.instrumentList},
                {"slot", point.slot},
                {"measure", point.measure},
                {"position", TimeEdu32{point.position}}};
}

// The members before the frames. The writer reads the file it writes as it goes: base holds what the
// reader will have read so far, and each member is what the document has beyond it.
Json Head(const Document& document, ScoreForm form, DocumentContent& base, std::size_t& blankPagesLeft) {
    const DocumentContent& content = document.Content();
    Json file = Json::object();
    file["format"] = kScoreFormat;
    file["version"] = kScoreVersion;
    file["name"] = document.Name();
    // The selection member appears only when the document has a selection; both ends are written
    // as full points.
    if (const auto& selection = document.Selection()) {
        file["selection"] =
            Json{{"start", PointToJson(selection->start)}, {"end", PointToJson(selection->end)}};
    }
    const WindowState& window = content.window;
    // The window is written only when some field differs from WindowState's defaults. For example,
    // a document shown at zoom 150 with everything else default still writes all four main
    // members.
    if (window != WindowState{}) {
        file["window"] = Json{{"pageView", window.pageView},
                              {"zoomPercent", window.zoomPercent},
                              {"pageShown", window.pageShown},
                              {"partShown", window.partShown}};
        // staffSet is added only when it is non-zero. A window that differs from the defaults only
        // in staffSet therefore writes all five members.
        if (window.staffSet != 0) {
            file["window"][kStaffSetShown] = window.staffSet;
        }
    }
    // Only the compact form has a base. The whole form compares against the default-constructed
    // DocumentContent that its caller passes in.
    if (form == ScoreForm::Compact) {
        const BaseSize size = BaseSizeOf(content);
        file["base"] = Json{{"staves", size.staves}, {"measures", size.measures}};
        base = BaseContent(size);
    }
    // Fonts go as the whole table whenever it differs from base's table, never as single changes.
    if (content.fonts != base.fonts) {
        Json fonts = Json::array();
        content.fonts.ForEach([&fonts](twobyte number, const std::string& name) {
            fonts.push_back(Json{{"number", number}, {"name", name}});
        });
        file["fonts"] = std::move(fonts);
    }
    if (form == ScoreForm::Compact) {
        WriteTimes(content, base, file);
    }
    WriteKeys(content, base, file);
    // Staff times are written in both forms. Each one is also set in base.facts, so later writers
    // see it as already read.
    Json times = Json::array();
    content.facts.ForEachStaffTime([&](twobyte staff, twobyte measure, const TimeSignature& time) {
        times.push_back(Json{
            {"staff", staff}, {"measure", measure}, {"beats", time.beats}, {"beatLength", time.beatLength}});
        base.facts.SetStaffTime(staff, measure, time);
    });
    if (!times.empty()) {
        file["staffTimes"] = std::move(times);
    }
    if (form == ScoreForm::Compact) {
        WriteStaves(content, base, file);
        WriteGroups(content, base, file);
        WriteStaffAbbreviations(content, base, file);
        WriteStyles(content, base, file);
        WriteStyleAssignments(content, base, file);
        WriteRests(content, base, file);
        WriteNumbering(content, base, file);
        WriteBookmarks(content, base, file);
        WriteParts(content, base, file);
        // The pages shorthand draws its blank pages from blankPagesLeft; whatever is left
        // afterwards is what the views can still use.
        if (Json pages = PagesToWrite(content.records, base.records, base.records, blankPagesLeft);
            !pages.empty()) {
            file["pages"] = std::move(pages);
        }
        WritePageTexts(content, base, file);
        WriteExpressions(content, base, file);
        WriteArticulationDefinitions(content, base, file);
        WriteStaffSets(content.records, base.records, file);
    }
    return file;
}

}  // namespace

// base starts default-constructed and Head fills it. Every later Put/Write call must come after
// Head, because each one compares against what Head left in base.
bool WriteScoreText(const Document& document, const TextSink& sink) {
    const DocumentContent& content = document.Content();
    DocumentContent base;
    std::size_t blankPagesLeft = scorelimits::kBlankPages;
    const Json head = Head(document, ScoreForm::Compact, base, blankPagesLeft);
    JsonStream stream(sink);
    stream.Open(Json::value_t::object);
    // The head is streamed member by member, so the frames and records that follow are never held
    // in one Json with it.
    for (auto member = head.begin(); member != head.end(); ++member) {
        stream.Put(member.key(), member.value());
    }
    WriteFrames(content, base, stream);
    PutArticulations(content, base, stream);
    PutSmartShapes(content, base, stream);
    PutShapes(content, base.records, stream);
    // The "records" list is opened on its first line only, so a document with no differing records
    // writes no empty member. It is closed only when it was opened.
    bool listed = false;
    PutRecordChanges(content.records, base.records, RecordLines::Shared, [&](std::string_view line) {
        if (!listed) {
            stream.OpenListOfLines("records");
            listed = true;
        }
        stream.PutLineText(line);
        // Returning the stream's state lets PutRecordChanges stop as soon as the stream has
        // failed.
        return stream.Going();
    });
    if (listed) {
        stream.Close();
    }
    // Views come after the shared records. The final Close ends the top-level object, and Finish
    // reports whether the whole text reached the sink.
    PutViewChanges(content, blankPagesLeft, stream);
    stream.Close();
    return stream.Finish();
}

bool WriteWholeScoreText(const Document& document, const TextSink& sink) {
    const DocumentContent& content = document.Content();
    DocumentContent base;
    // The whole form writes no shorthands, and so no blank pages.
    std::size_t blankPagesLeft = 0;
    const Json head = Head(document, ScoreForm::Whole, base, blankPagesLeft);
    // In the whole form each record is its own entry (OnePerRecord), compared against the default
    // base that Head left.
    const auto records = [&](const auto& put) {
        PutRecordChangeValues(content.records, base.records, RecordLines::OnePerRecord, put);
    };
    // The lists are written in this order after the head members. Each list's put callback
    // receives one value at a time.
    const JsonList lists[] = {
        {"frames", [&content](const auto& put) { PutWholeFrames(content, put); }},
        {"shapes", [&](const auto& put) { PutShapes(content, base.records, put); }},
        {"records", records},
        {"views", [&](const auto& put) { PutViewChanges(content, ScoreForm::Whole, blankPagesLeft, put); }}};
    return WriteJsonText(head, lists, sink);
}

}  // namespace fxengine
