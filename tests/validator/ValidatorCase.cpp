#include "ValidatorCase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "CopyStems.h"
#include "DumpComparison.h"
#include "FXFunctions.h"
#include "FXSim.h"
#include "FinPIAlert.h"
#include "FinPIUtil.h"
#include "HostActions.h"
#include "RunCommand.h"
#include "ScoreCells.h"
#include "ScoreRoundTrip.h"
#include "SelectionSpec.h"
#include "StepQueue.h"
#include "platform/Preferences.h"
#include "platform/TestControls.h"

namespace fs = std::filesystem;

namespace {

// Host calls made to fail. A frame that does not load where its holder names it is a failure as well. The
// empty name stands for the user's Cancel in the progress display.
constexpr const char* kFailingCalls[] = {"FX_SaveTGF",
                                         "FX_SaveEData",
                                         "FX_CreateEData",
                                         "FX_LoadTGF",
                                         "FX_StartFinaleEdit_UTF16",
                                         "FX_EndFinaleEdit",
                                         ""};

std::vector<std::string> gReports;

// The failures the running test has reported so far.
int FailuresSoFar() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

void Collect(const char* message) {
    gReports.emplace_back(message);
}

// What one run left behind besides the document.
struct Outcome {
    fourbyte result = 0;
    std::size_t progressUpdates = 0;   // of the progress display
    std::vector<std::string> reports;  // the engine's: missing answers, protocol faults
    std::size_t unused = 0;            // scripted actions left over
    std::vector<std::string> alerts;
    std::size_t refused = 0;       // calls the host refused
    std::size_t looseChanges = 0;  // changes made while no edit was open
};

std::vector<std::string> LogLines(const char* kind) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < FXSim_LogCount(kind); ++i) {
        lines.emplace_back(FXSim_LogLine(kind, i));
    }
    return lines;
}

std::string Describe(const Outcome& outcome) {
    std::ostringstream text;
    text << "returned " << outcome.result << ", " << outcome.unused << " action(s) unused, "
         << outcome.refused << " call(s) refused, " << outcome.looseChanges << " change(s) outside an edit";
    for (const std::string& report : outcome.reports) {
        text << "\n  engine: " << report;
    }
    for (const std::string& alert : outcome.alerts) {
        text << "\n  alert: " << alert;
    }
    for (const std::string& line : LogLines("protocol")) {
        text << "\n  refused: " << line;
    }
    return text.str();
}

bool Clean(const Outcome& outcome) {
    return outcome.reports.empty() && outcome.unused == 0 && outcome.refused == 0 &&
           outcome.looseChanges == 0;
}

// The case's second score, open behind its own; 0 for none.
utwobyte& CaseOther() {
    static utwobyte other = 0;
    return other;
}

// The item chosen with the actions queued, the windows left open closed, as fxhost runs it.
Outcome Play(LoadedBundle& bundle, const std::vector<std::string>& actions) {
    std::vector<ScriptStep> steps;
    for (const std::string& line : actions) {
        std::string error;
        const auto parsed = ParseActionLine(line, error);
        EXPECT_TRUE(parsed.has_value()) << line << ": " << error;
        if (parsed) {
            steps.insert(steps.end(), parsed->begin(), parsed->end());
        }
    }
    FXSim_ClearLogs();
    gReports.clear();
    const std::size_t nextHostStep = QueueStepsFrom(steps, 0);
    Outcome outcome;
    std::vector<utwobyte> documents{FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION)};
    if (CaseOther() != 0 && CaseOther() != documents.front()) {
        documents.push_back(CaseOther());
    }
    outcome.result = bundle.Invoke(0, 0);
    std::string error;
    EXPECT_TRUE(PlayStepsAfterCommand(
        steps, nextHostStep, documents, [&bundle](std::uint32_t modifiers) { bundle.Invoke(0, modifiers); },
        error))
        << error;
    CloseOpenWindows();
    outcome.unused = FXSim_PendingActions();
    FXSim_ClearActions();
    outcome.reports = gReports;
    outcome.alerts = LogLines("alert");
    outcome.refused = FXSim_LogCount("protocol");
    outcome.looseChanges = FXSim_LogCount("changes");
    for (const std::string& line : LogLines("massedit")) {
        outcome.progressUpdates += line.starts_with("progress ") ? 1 : 0;
    }
    return outcome;
}

std::string Hex(std::uint64_t value) {
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

// The case's files: its score, its actions and its stored settings, in a folder removed when the case
// passes.
class CaseFiles {
public:
    CaseFiles(const PlugInProfile& profile, const ValidatorCase& c)
        : m_failures(FailuresSoFar()),
          m_folder(fs::absolute(Options().folder) / (std::string(profile.name) + "-" + Hex(c.seed))) {
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        std::ofstream(Score()) << c.score.text;
        if (!c.other.text.empty()) {
            std::ofstream(Other()) << c.other.text;
        }
        WriteScript("actions.script", CaseActions(profile, c));
        WriteScript("failure-actions.script", CaseActions(profile, c, true, true));
        // The settings as stored before the run, for fxhost to start from; before the failure run the
        // notices are hidden as well.
        for (const bool failing : {false, true}) {
            platform::testing::setPreferencesRoot((m_folder / Settings(failing)).string());
            StoreRecord(profile, c.record);
            HideNotice(profile.hiddenNotice);
            if (failing) {
                HideNotices(profile);
            }
        }
        platform::testing::setPreferencesRoot((m_folder / "preferences").string());
    }
    ~CaseFiles() {
        if (!Failed()) {
            std::error_code ignored;
            fs::remove_all(m_folder, ignored);
        }
    }
    CaseFiles(const CaseFiles&) = delete;
    CaseFiles& operator=(const CaseFiles&) = delete;

    std::string Score() const { return (m_folder / "score.json").string(); }
    std::string Other() const { return (m_folder / "other.json").string(); }
    std::string Preferences() const { return (m_folder / "preferences").string(); }
    // Whether the case has failed so far.
    bool Failed() const { return FailuresSoFar() > m_failures; }

    // The fxhost command that runs the case, with its failing call when one is given.
    std::string Command(const PlugInProfile& profile, const ValidatorCase& c, bool failing) const {
        const fs::path prefs = m_folder / (failing ? "failure-preferences" : "run-preferences");
        std::string command = "rm -rf " + prefs.string() + " && cp -r " +
                              (m_folder / Settings(failing)).string() + " " + prefs.string() +
                              " && FXSIM_PREFS_DIR=" + prefs.string() + " " + FX_FXHOST + " run " +
                              profile.name + " " + Score() + (c.other.text.empty() ? "" : " " + Other());
        if (!c.measures.empty()) {
            command += " --measures " + c.measures + " --staves " + c.staves;
        }
        command +=
            " --script " + (m_folder / (failing ? "failure-actions.script" : "actions.script")).string();
        if (failing && c.failCall.empty()) {
            command += " --cancel-progress " + std::to_string(c.failAt);
        } else if (failing) {
            command += " --fail-call " + c.failCall + " --fail-at " + std::to_string(c.failAt);
        }
        command += " -o " + (m_folder / "out.json").string();
        if (!c.other.text.empty()) {
            command += " -o " + (m_folder / "other.out.json").string();
        }
        return command;
    }

    static void StoreRecord(const PlugInProfile& profile, const std::vector<unsigned char>& record) {
        if (profile.settingsNumber == 0) {
            return;
        }
        const std::string key = SettingsKey(profile);
        if (record.empty()) {
            platform::prefs::remove(FinPIUtil::PrefsDomain(), key);
        } else {
            platform::prefs::setData(FinPIUtil::PrefsDomain(), key, record.data(), record.size());
        }
        platform::prefs::synchronize(FinPIUtil::PrefsDomain());
    }

    // The profile's notice stored as one the user chose not to be shown again (answered OK).
    static void HideNotices(const PlugInProfile& profile) { HideNotice(profile.unhandledTupletNotice); }
    // A notice stored as one the user chose not to be shown again (answered OK); 0 is none.
    static void HideNotice(twobyte notice) {
        if (notice == 0) {
            return;
        }
        const twobyte hidden[] = {1, FinPIAlert::kAnswerOK};
        FinPIUtil::QLFX_PutSettings(FinPIAlert::kStoreCode, notice, hidden, sizeof hidden,
                                    FinPIAlert::kStoreName, 0);
    }

private:
    static const char* Settings(bool failing) { return failing ? "failure-settings" : "settings"; }

    void WriteScript(const char* name, const std::vector<std::string>& actions) const {
        std::ofstream script(m_folder / name);
        for (const std::string& line : actions) {
            script << line << "\n";
        }
    }

    int m_failures;
    fs::path m_folder;
};

// A case that runs past its time is a hang: the alarm names it and ends the process.
char gHangMessage[2048];

void OnAlarm(int) {
    const ssize_t written = ::write(STDERR_FILENO, gHangMessage, std::strlen(gHangMessage));
    static_cast<void>(written);
    ::_exit(3);
}

class CaseAlarm {
public:
    explicit CaseAlarm(const std::string& message) {
        std::snprintf(gHangMessage, sizeof gHangMessage, "%s\n", message.c_str());
        std::signal(SIGALRM, &OnAlarm);
        ::alarm(Options().caseSeconds);
    }
    ~CaseAlarm() { ::alarm(0); }
    CaseAlarm(const CaseAlarm&) = delete;
    CaseAlarm& operator=(const CaseAlarm&) = delete;
};

// The case's score opened afresh as the current document, with its selection and settings; for the
// failure run with its notices hidden.
utwobyte OpenCase(const PlugInProfile& profile, const ValidatorCase& c, const CaseFiles& files,
                  bool failing = false) {
    FXSim_Reset();
    FXSim_SetFailureHandler(&Collect);
    // Fresh preferences: no answer an earlier run remembered.
    fs::remove_all(files.Preferences());
    platform::testing::setPreferencesRoot(files.Preferences());
    CaseFiles::StoreRecord(profile, c.record);
    CaseFiles::HideNotice(profile.hiddenNotice);
    if (failing) {
        CaseFiles::HideNotices(profile);
    }
    const std::vector<RunScore> scores = {{files.Score(), "", false, FXSim_OpenScore(files.Score().c_str())}};
    if (scores.front().document == 0) {
        ADD_FAILURE() << "the generated score does not open: " << FXSim_LastError();
        return 0;
    }
    CaseOther() = 0;
    if (!c.other.text.empty()) {
        CaseOther() = FXSim_OpenScore(files.Other().c_str());
        if (CaseOther() == 0) {
            ADD_FAILURE() << "the second generated score does not open: " << FXSim_LastError();
            return 0;
        }
        // The case's own score stays the current document, as the first score of an fxhost run.
        FXSim_SetCurrentDocument(scores.front().document);
    }
    RunOptions selection;
    selection.measures = c.measures;
    selection.staves = c.staves;
    std::string error;
    EXPECT_TRUE(SelectInScores(scores, selection, error)) << error;
    return scores.front().document;
}

// The staves and measures the selection covers; every one when nothing is selected.
bool InSelection(const ValidatorCase& c, const CellKey& cell) {
    if (c.measures.empty()) {
        return true;
    }
    std::string error;
    auto spec = ParseMeasures(c.measures, error);
    if (!spec || !ParseStaves(c.staves, *spec, error)) {
        return true;
    }
    const auto& [staff, measure] = cell;
    return measure >= spec->first.measure && measure <= spec->last.measure && staff >= spec->firstStaff &&
           staff <= spec->lastStaff;
}

// Whether the run goes over a tuplet that tuplet positioning does not handle: one in the selected staves
// and measures, not before the selection's start in its first measure; any when nothing is selected.
bool MeetsUnhandledTuplet(const ValidatorCase& c) {
    if (c.measures.empty()) {
        return !c.score.unhandledTuplets.empty();
    }
    std::string error;
    auto spec = ParseMeasures(c.measures, error);
    if (!spec || !ParseStaves(c.staves, *spec, error)) {
        return false;
    }
    const int first = spec->first.measure;
    const double start = spec->first.beat > 0
                             ? (spec->first.beat - 1) * c.score.beatLengths[static_cast<std::size_t>(first)]
                             : 0;
    return std::any_of(c.score.unhandledTuplets.begin(), c.score.unhandledTuplets.end(),
                       [&](const TupletStart& tuplet) {
                           return InSelection(c, {tuplet.staff, tuplet.measure}) &&
                                  (tuplet.measure != first || tuplet.position >= start);
                       });
}

void ExpectCellsOutsideKept(const ValidatorCase& c, const Cells& before, const Cells& after) {
    std::set<CellKey> keys;
    for (const Cells* cells : {&before, &after}) {
        for (const auto& [key, text] : *cells) {
            keys.insert(key);
        }
    }
    for (const CellKey& key : keys) {
        if (InSelection(c, key)) {
            continue;
        }
        const auto was = before.find(key);
        const auto is = after.find(key);
        EXPECT_TRUE(was != before.end() && is != after.end() && was->second == is->second)
            << "staff " << key.first << ", measure " << key.second
            << " lies outside the selection but changed:\n"
            << (was == before.end() ? "" : was->second) << "->\n"
            << (is == after.end() ? "" : is->second);
    }
}

bool WholeDocumentRun(const PlugInProfile& profile, const ValidatorCase& c) {
    return !c.measures.empty() || !profile.asksWholeDocument || (c.yes && profile.window != 0);
}

twobyte RecordWord(const ValidatorCase& c, std::size_t offset) {
    twobyte word = 0;
    if (offset + sizeof word <= c.record.size()) {
        std::memcpy(&word, c.record.data() + offset, sizeof word);
    }
    return word;
}

ValidatorCase WithMode(ValidatorCase c, std::size_t offset, twobyte mode) {
    std::memcpy(c.record.data() + offset, &mode, sizeof mode);
    return c;
}

// The run's steps undone restore the document exactly; redone, they give the run's result again.
void ExpectUndoAndRedo(utwobyte document, std::size_t steps, const std::string& before,
                       const std::string& after) {
    const std::size_t added = FXSim_UndoStepCount(document) - steps;
    if (after != before) {
        EXPECT_GE(added, 1u) << "the run changed the document without an undo step";
    }
    for (std::size_t step = 0; step < added; ++step) {
        EXPECT_TRUE(FXSim_Undo(document)) << "undo of step " << step + 1 << " refused";
    }
    const std::string undone = FXSim_DumpDocument(document);
    EXPECT_TRUE(undone == before) << "undo did not restore the document:\n" << Differences(before, undone);
    for (std::size_t step = 0; step < added; ++step) {
        EXPECT_TRUE(FXSim_Redo(document)) << "redo of step " << step + 1 << " refused";
    }
    const std::string redone = FXSim_DumpDocument(document);
    EXPECT_TRUE(redone == after) << "redo did not give the run's result:\n" << Differences(after, redone);
}

// Runs the plug-in again on what the first run left: a repeatable run changes nothing (but the numbers of
// entries it makes anew), and the inverse mode then gives back the document as it was before the first.
void ExpectRepeatAndInverse(const PlugInProfile& profile, LoadedBundle& bundle, const ValidatorCase& c,
                            utwobyte document, const std::string& before, const std::string& after) {
    const auto actions = CaseActions(profile, c, false);
    const bool repeats =
        profile.repeatable && (profile.repeatMode.offset == 0 ||
                               RecordWord(c, profile.repeatMode.offset) == profile.repeatMode.forward);
    if (repeats) {
        CaseFiles::StoreRecord(profile, c.record);
        const Outcome again = Play(bundle, actions);
        EXPECT_TRUE(Clean(again)) << "the second run: " << Describe(again);
        const bool copyStemsFree =
            !profile.copyStemsFreeWith.empty() &&
            std::all_of(profile.copyStemsFreeWith.begin(), profile.copyStemsFreeWith.end(),
                        [&c](std::size_t box) { return RecordWord(c, box) != 0; });
        const auto compared = [copyStemsFree](const std::string& dump) {
            return Unnumbered(copyStemsFree ? WithoutCopyStems(dump) : dump);
        };
        const std::string once = compared(after);
        const std::string twice = compared(FXSim_DumpDocument(document));
        EXPECT_TRUE(twice == once) << "a second run changed the document:\n" << Differences(once, twice);
    }
    if (profile.hasInverse && !c.record.empty() &&
        RecordWord(c, profile.inverse.offset) == profile.inverse.forward &&
        (profile.inverse.unlessBox == 0 || RecordWord(c, profile.inverse.unlessBox) == 0) &&
        !(profile.inverse.takesUserExtensions && c.score.userExtensions > 0)) {
        CaseFiles::StoreRecord(profile, WithMode(c, profile.inverse.offset, profile.inverse.inverse).record);
        const Outcome inverse = Play(bundle, actions);
        EXPECT_TRUE(Clean(inverse)) << "the inverse run: " << Describe(inverse);
        const std::string undone = FXSim_DumpDocument(document);
        EXPECT_TRUE(undone == before) << "the inverse mode did not give back the document:\n"
                                      << Differences(before, undone);
    }
}

// Runs the plug-in once more after a question was answered with "don't ask again" ticked: the question is
// not asked, and the whole-document question's remembered No leaves the document as it is.
void ExpectAnswerRemembered(const PlugInProfile& profile, LoadedBundle& bundle, const ValidatorCase& c,
                            utwobyte document) {
    if (!c.dontAskAgain && !c.hideCheck) {
        return;
    }
    CaseFiles::StoreRecord(profile, c.record);
    const std::string before = FXSim_DumpDocument(document);
    const Outcome outcome = Play(bundle, CaseActions(profile, c, false));
    EXPECT_TRUE(Clean(outcome)) << "the run after the answer was remembered: " << Describe(outcome);
    EXPECT_EQ(FXSim_OpenEditCount(document), 0u)
        << "the run after the answer was remembered left an edit open";
    if (c.dontAskAgain && !c.yes) {
        const std::string after = FXSim_DumpDocument(document);
        EXPECT_TRUE(after == before) << "the remembered No did not keep the document:\n"
                                     << Differences(before, after);
    }
}

// The run as the user asked it, and every promise it keeps; the document it left.
std::string CheckRun(const PlugInProfile& profile, LoadedBundle& bundle, const ValidatorCase& c,
                     const CaseFiles& files, std::size_t& alerts) {
    const utwobyte document = OpenCase(profile, c, files);
    if (document == 0) {
        return {};
    }
    const std::string before = FXSim_DumpDocument(document);
    const Cells cellsBefore = DocumentCells(document);
    const std::size_t steps = FXSim_UndoStepCount(document);
    const std::vector<std::string> actions = CaseActions(profile, c);
    const Outcome outcome = Play(bundle, actions);
    alerts = outcome.alerts.size();
    EXPECT_TRUE(Clean(outcome)) << Describe(outcome);
    // Every action was taken: the notice the actions answer was shown.
    if (Clean(outcome) && actions != CaseActions(profile, c, true, true)) {
        ++NoticesShown();
    }
    EXPECT_EQ(FXSim_OpenEditCount(document), 0u) << "the run left an edit open";
    const std::string after = FXSim_DumpDocument(document);
    if (profile.changesNothing || !WholeDocumentRun(profile, c)) {
        EXPECT_TRUE(after == before) << "the run changed the document:\n" << Differences(before, after);
    }
    if (profile.confined) {
        ExpectCellsOutsideKept(c, cellsBefore, DocumentCells(document));
    }
    ExpectScoreRoundTrips(document);
    ExpectUndoAndRedo(document, steps, before, after);
    ExpectRepeatAndInverse(profile, bundle, c, document, before, after);
    ExpectAnswerRemembered(profile, bundle, c, document);
    return after;
}

// The same run with one host call failing, or with the progress display's Cancel clicked: the document is
// left as it was and the error is shown (nothing is shown for a Cancel), or the failure never came and the
// run did what it did without it. Its notices are hidden: a failure may stop the run before the notice
// would have come.
void CheckFailureRun(const PlugInProfile& profile, LoadedBundle& bundle, const ValidatorCase& c,
                     const CaseFiles& files, const std::string& normal, std::size_t normalAlerts) {
    const utwobyte document = OpenCase(profile, c, files, true);
    if (document == 0) {
        return;
    }
    const std::string before = FXSim_DumpDocument(document);
    const std::size_t steps = FXSim_UndoStepCount(document);
    const bool cancelling = c.failCall.empty();
    if (cancelling) {
        FXSim_CancelProgressAt(c.failAt);
    } else {
        FXSim_FailCall(c.failCall.c_str(), document, 0, c.failAt);
    }
    const Outcome outcome = Play(bundle, CaseActions(profile, c, true, true));
    FXSim_CancelProgressAt(0);
    EXPECT_EQ(FXSim_OpenEditCount(document), 0u) << "the failed run left an edit open";
    const std::string after = FXSim_DumpDocument(document);
    const bool cancelled = cancelling && outcome.progressUpdates >= static_cast<std::size_t>(c.failAt);
    if (cancelled) {
        EXPECT_TRUE(after == before) << "the run was cancelled but the document changed:\n"
                                     << Differences(before, after) << Describe(outcome);
        EXPECT_EQ(FXSim_UndoStepCount(document), steps) << "the cancelled run left an undo step";
        EXPECT_TRUE(Clean(outcome)) << Describe(outcome);
    } else if (outcome.alerts.size() > normalAlerts) {
        EXPECT_TRUE(after == before) << "the failure was reported but the document changed:\n"
                                     << Differences(before, after) << Describe(outcome);
        EXPECT_EQ(FXSim_UndoStepCount(document), steps) << "the failed run left an undo step";
        // The shown failure takes the place of what the actions answer next, and may end the run before
        // a question they answer (one asked inside the run's edit, which did not open).
        for (const std::string& report : outcome.reports) {
            EXPECT_TRUE(report.starts_with("FX_AlertMessage: ") ||
                        report.starts_with("FXSim_RunQueuedActions: nothing open for the front action"))
                << Describe(outcome);
        }
    } else {
        EXPECT_TRUE(after == normal) << "the failure was not reported, and the run did not do what it does "
                                        "without it:\n"
                                     << Differences(normal, after) << Describe(outcome);
        EXPECT_TRUE(Clean(outcome)) << Describe(outcome);
    }
}

}  // namespace

int& NoticesShown() {
    static int shown = 0;
    return shown;
}

ValidatorOptions& Options() {
    static ValidatorOptions options;
    return options;
}

ValidatorCase MakeCase(const PlugInProfile& profile, const std::vector<unsigned char>& defaults,
                       std::uint64_t seed) {
    Random random(seed);
    ValidatorCase c;
    c.seed = seed;
    c.score = GenerateScore(random, profile.pageTexts);
    if (profile.needsSelection || Chance(random, 75)) {
        const int first = Draw(random, 1, c.score.measures);
        const int last = Draw(random, first, c.score.measures);
        c.measures = std::to_string(first) + (Chance(random, 20) ? ":2" : "") + "-" + std::to_string(last);
        const int firstStaff = Draw(random, 1, c.score.staves);
        c.staves =
            std::to_string(firstStaff) + "-" + std::to_string(Draw(random, firstStaff, c.score.staves));
    }
    if (profile.settingsNumber != 0 && Chance(random, 90)) {
        c.record = defaults;
        for (const FieldRange& field : profile.fields) {
            const auto value = static_cast<twobyte>(Draw(random, field.first, field.last));
            std::memcpy(c.record.data() + field.offset, &value, sizeof value);
        }
        for (const std::size_t offset : profile.zeroed) {
            std::memset(c.record.data() + offset, 0, sizeof(twobyte));
        }
    }
    for (const SubDialog& sub : profile.subDialogs) {
        const bool shown = (sub.openerBox == 0 || !c.record.empty()) && Chance(random, 30);
        if (shown && sub.openerBox != 0) {
            std::memset(c.record.data() + sub.openerBox, 0, sizeof(twobyte));
        }
        c.subDialogs.push_back(shown);
    }
    c.yes = Chance(random, 70);
    c.dontAskAgain =
        profile.window != 0 && profile.asksWholeDocument && c.measures.empty() && Chance(random, 30);
    c.checkOk = Chance(random, 80);
    c.hideCheck = profile.asksForCheck && c.score.checksNotes && Chance(random, 30);
    c.resetAnswers = Chance(random, 30);
    // Any three seeds in a row make each call fail: at its first call, at its second (after one that
    // went through), or at a later one, in turn.
    const std::uint64_t turn = seed / std::size(kFailingCalls) % 3;
    c.failCall = kFailingCalls[seed % std::size(kFailingCalls)];
    c.failAt = turn < 2 ? static_cast<int>(turn) + 1 : Draw(random, 3, 2 << Draw(random, 1, 5));
    if (profile.otherScore) {
        c.other = GenerateScore(random, true);
    }
    return c;
}

std::vector<std::string> CaseActions(const PlugInProfile& profile, const ValidatorCase& c, bool first,
                                     bool noticesHidden) {
    std::vector<std::string> actions;
    const std::string dialog = std::to_string(profile.dialog);
    if (profile.resetsAnswers != 0 && c.resetAnswers) {
        actions.push_back("click " + dialog + " " + std::to_string(profile.resetsAnswers));
        actions.push_back("alert ok");
    }
    if (profile.dialog != 0) {
        actions.push_back("click " + dialog + " 1");
    }
    if (profile.window != 0 && profile.windowActions) {
        const std::vector<std::string> own = profile.windowActions(c);
        actions.insert(actions.end(), own.begin(), own.end());
        actions.push_back("click " + std::to_string(profile.window) + " " +
                          std::to_string(profile.closeItem));
        return actions;
    }
    if (profile.window != 0) {
        const std::string window = std::to_string(profile.window);
        for (std::size_t sub = 0; sub < c.subDialogs.size(); ++sub) {
            if (c.subDialogs[sub]) {
                actions.push_back("click " + window + " " + std::to_string(profile.subDialogs[sub].opener));
                actions.push_back("click " + std::to_string(profile.subDialogs[sub].dialog) + " 1");
            }
        }
        if (profile.targetsWholeScore) {
            actions.push_back("select 1 1-" + std::to_string(c.score.measures));
        }
        actions.push_back("click " + window + " 1");
        if (profile.asksWholeDocument && c.measures.empty() && (first || !c.dontAskAgain)) {
            if (first && c.dontAskAgain) {
                actions.push_back("click 20001 4");
            }
            actions.push_back(std::string("click 20001 ") + (c.yes ? "1" : "2"));
        }
        // The check question comes once the run goes on; a Cancel is not remembered.
        const bool goesOn = !c.measures.empty() || c.yes;
        if (profile.asksForCheck && c.score.checksNotes && goesOn && (first || !(c.hideCheck && c.checkOk))) {
            if (first && c.hideCheck) {
                actions.push_back("click 20001 4");
            }
            actions.push_back(std::string("click 20001 ") + (c.checkOk ? "1" : "2"));
        }
        // The notice of an unhandled tuplet comes during the run, once.
        if (profile.unhandledTupletNotice != 0 && goesOn && !noticesHidden && MeetsUnhandledTuplet(c)) {
            actions.push_back("click 20001 1");
        }
        actions.push_back("click " + window + " " + std::to_string(profile.closeItem));
    }
    if (profile.asksInsideSystem && !c.measures.empty() &&
        (std::stoi(c.measures) - 1) % kMeasuresPerSystem != 0) {
        actions.push_back(std::string("click 20001 ") + (c.yes ? "1" : "2"));
    }
    return actions;
}

bool RunCase(const PlugInProfile& profile, LoadedBundle& bundle, const ValidatorCase& c) {
    const CaseFiles files(profile, c);
    const std::string name = std::string(profile.name) + " case " + Hex(c.seed);
    const std::string again =
        "  " + Options().program + " --plug-in " + profile.name + " --seed " + Hex(c.seed) + " --cases 1\n";
    {
        const CaseAlarm alarm("validator: " + name + " ran longer than " +
                              std::to_string(Options().caseSeconds) + " seconds; run it again with\n" +
                              again + "  " + files.Command(profile, c, false) + "\n  " +
                              files.Command(profile, c, true));
        std::size_t alerts = 0;
        const std::string normal = CheckRun(profile, bundle, c, files, alerts);
        if (!files.Failed()) {
            CheckFailureRun(profile, bundle, c, files, normal, alerts);
        }
    }
    FXSim_Reset();
    if (files.Failed()) {
        ADD_FAILURE() << name << " failed ("
                      << (c.failCall.empty() ? "Cancel clicked at progress update" : c.failCall + " call")
                      << " " << c.failAt << " in the failure run). Run it again with\n"
                      << again << "or with fxhost:\n  " << files.Command(profile, c, false) << "\n  "
                      << files.Command(profile, c, true);
        return false;
    }
    return true;
}
