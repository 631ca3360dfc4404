// What a user of the host does beyond choosing a menu item, through `fxhost run`: cancelling the progress
// display, undoing and redoing the run's step, writing the score into a pipe or a device, and being told
// which dialog waited when an action was meant for another.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXSim.h"
#include "RunCommand.h"
#include "RunCommandFixture.h"
#include "ScoreOutput.h"
#include "platform/TestControls.h"

namespace {

using case_names::PrintTo;

class RunHostActionsTest : public RunCommandTest {
protected:
    // Lusketh placing the tuplets of its example with its example script: one undo step.
    RunOptions Lusketh(const std::string& output) const {
        RunOptions options = Options("Lusketh", "tuplets.json");
        options.measures = "1-4";
        options.staves = "1-2";
        options.steps = ExampleScript("lusketh-tuplets.script");
        options.outputPaths = {(m_folder / output).string()};
        return options;
    }

    // A run as a new process would make it: no documents and the settings as the test began.
    int RunAfresh(const RunOptions& options) {
        FXSim_Reset();
        platform::testing::resetAll();
        platform::testing::setPreferencesRoot((m_folder / ("prefs" + std::to_string(++m_runs))).string());
        return RunPlugIn(options, m_out, m_err);
    }

    int m_runs = 0;
};

TEST_F(RunHostActionsTest, UndoGivesBackTheScoreAsOpenedAndRedoTheRunsResult) {
    ASSERT_EQ(RunAfresh(Lusketh("ran.json")), 0) << m_err.str();

    RunOptions undo = Lusketh("undone.json");
    undo.undo = true;
    m_out.str("");
    ASSERT_EQ(RunAfresh(undo), 0) << m_err.str();
    EXPECT_NE(m_out.str().find("Undid \"Lusketh 1-4\"\nNothing changed.\nWrote "), std::string::npos)
        << m_out.str();
    EXPECT_EQ(m_out.str().find("Undo step:"), std::string::npos) << m_out.str();

    RunOptions redo = Lusketh("redone.json");
    redo.undo = true;
    redo.redo = true;
    m_out.str("");
    ASSERT_EQ(RunAfresh(redo), 0) << m_err.str();
    EXPECT_NE(m_out.str().find("Undid \"Lusketh 1-4\"\nRedid \"Lusketh 1-4\"\nRecords\n"), std::string::npos)
        << m_out.str();
    EXPECT_NE(m_out.str().find("Undo step: \"Lusketh 1-4\"\n"), std::string::npos) << m_out.str();

    FXSim_Reset();
    EXPECT_EQ(OpenedWithoutSelection((m_folder / "undone.json").string()),
              OpenedWithoutSelection(Example("tuplets.json")));
    EXPECT_EQ(OpenedWithoutSelection((m_folder / "redone.json").string()),
              OpenedWithoutSelection((m_folder / "ran.json").string()));
}

TEST_F(RunHostActionsTest, CancellingTheProgressStopsThePassAndChangesNothing) {
    RunOptions options = Lusketh("out.json");
    options.cancelProgressAt = 1;
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    EXPECT_NE(m_out.str().find("Progress: Cancel clicked at update 1\n"), std::string::npos) << m_out.str();
    EXPECT_NE(m_out.str().find("Nothing changed.\n"), std::string::npos) << m_out.str();
    EXPECT_EQ(m_out.str().find("Undo step:"), std::string::npos) << m_out.str();
}

// A cancel asked for at an update the run never makes did not happen: the run failed and writes nothing.
TEST_F(RunHostActionsTest, ACancelThatNeverCameIsAFailedRun) {
    RunOptions options = Lusketh("out.json");
    options.cancelProgressAt = 100000;
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 1);
    EXPECT_NE(m_err.str().find("its Cancel at update 100000 was never clicked"), std::string::npos)
        << m_err.str();
    EXPECT_FALSE(fs::exists(m_folder / "out.json"));
}

TEST_F(RunHostActionsTest, AnActionForAnotherDialogNamesTheDialogThatWaitsAndTheOneAddressed) {
    RunOptions options = Options("Zelbrin", "piano-minuet.json");
    options.steps = Steps("click 20001 1\n");
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 1);
    EXPECT_NE(m_err.str().find("dialog 20006 waits for an action, but the next action is for dialog 20001 "
                               "(click 20001 item 1)"),
              std::string::npos)
        << m_err.str();
}

// Yarvex beaming the string quartet, written to path.
RunOptions Beaming(const RunOptions& base, const fs::path& path) {
    RunOptions options = base;
    options.measures = "1:3-3";
    options.outputPaths = {path.string()};
    return options;
}

// A score written to a FIFO goes through it, and the FIFO stays.
TEST_F(RunHostActionsTest, AScoreWrittenToAFifoGoesThroughIt) {
    const fs::path fifo = m_folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reading end is open before the run, so that the run's writer finds a reader, with room for the
    // whole score.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_GE(::fcntl(reader, F_SETPIPE_SZ, 1 << 20), 1 << 20);
    const RunOptions options = Beaming(Options("Yarvex", "string-quartet.json"), fifo);
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    std::string received;
    char buffer[4096];
    for (ssize_t n = 0; (n = ::read(reader, buffer, sizeof buffer)) > 0;) {
        received.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_NE(m_out.str().find("Wrote " + fifo.string()), std::string::npos) << m_out.str();
    // What came through is the score the run made, as a file holds it.
    ASSERT_EQ(RunAfresh(Beaming(Options("Yarvex", "string-quartet.json"), m_folder / "file.json")), 0)
        << m_err.str();
    EXPECT_EQ(received, FileText(m_folder / "file.json"));
}

// A device (here a node of the null device in the test's folder, never /dev/null itself) is written into,
// not replaced by a file.
TEST_F(RunHostActionsTest, AScoreWrittenToADeviceLeavesTheDevice) {
    const fs::path device = m_folder / "null";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "making a device node needs the right to (root)";
    }
    const int probe = ::open(device.c_str(), O_WRONLY);
    if (probe < 0) {
        GTEST_SKIP() << "the test folder's file system does not open devices";
    }
    ::close(probe);
    const RunOptions options = Beaming(Options("Yarvex", "string-quartet.json"), device);
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    EXPECT_NE(m_out.str().find("Wrote " + device.string()), std::string::npos) << m_out.str();
    struct stat status {};
    ASSERT_EQ(::stat(device.c_str(), &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_EQ(status.st_rdev, makedev(1, 3));
}

TEST_F(RunHostActionsTest, AFolderAsTheOutputIsRefused) {
    fs::create_directories(m_folder / "folder");
    const RunOptions options = Beaming(Options("Yarvex", "string-quartet.json"), m_folder / "folder");
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 1);
    EXPECT_NE(m_err.str().find("folder: is a folder"), std::string::npos) << m_err.str();
    EXPECT_TRUE(fs::is_directory(m_folder / "folder"));
}

// The names of the files in a folder, in order.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& file : fs::directory_iterator(folder)) {
        files.push_back(file.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A file no one may write is not replaced, though its folder allows it: the run fails and names it.
TEST_F(RunHostActionsTest, AReadOnlyOutputIsRefusedAndKept) {
    const fs::path folder = m_folder / "scores";
    fs::create_directories(folder);
    const fs::path target = folder / "kept.json";
    fs::copy_file(Example("piano-minuet.json"), target);
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(target, readOnly);
    const std::string before = FileText(target);
    const RunOptions options = Beaming(Options("Yarvex", "string-quartet.json"), target);
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 1);
    EXPECT_NE(m_err.str().find("fxhost: " + target.string() + ": is read-only\n"), std::string::npos)
        << m_err.str();
    EXPECT_EQ(m_out.str().find("Wrote "), std::string::npos) << m_out.str();
    EXPECT_EQ(FileText(target), before);
    EXPECT_EQ(fs::status(target).permissions(), readOnly);
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"kept.json"});
}

// The temporary file a score is first written to cannot be made (its name, a dot and six characters more
// than the output's, is longer than a file name can be): the error names the folder, "." for the current
// one.
struct TemporaryFolderCase {
    const char* label;
    const char* folder;  // where the output is named, relative to the current folder
    const char* named;   // as the error names it
};

class TemporaryFolderTest : public RunHostActionsTest,
                            public ::testing::WithParamInterface<TemporaryFolderCase> {};

TEST_P(TemporaryFolderTest, IsNamedWhenNoTemporaryFileCanBeMadeThere) {
    const TemporaryFolderCase& c = GetParam();
    const fs::path work = m_folder / "work";
    fs::create_directories(work / "sub");
    const CurrentFolder current(work);
    const std::string output = (fs::path(c.folder) / std::string(250, 'n')).string();
    const RunOptions options = Beaming(Options("Yarvex", "string-quartet.json"), output);
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 1);
    EXPECT_NE(m_err.str().find(std::string("cannot create a temporary file in ") + c.named +
                               ": File name too long"),
              std::string::npos)
        << m_err.str();
    EXPECT_EQ(FilesIn(work), std::vector<std::string>{"sub"});
    EXPECT_EQ(FilesIn(work / "sub"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Folders, TemporaryFolderTest,
                         ::testing::Values(TemporaryFolderCase{"CurrentFolder", "", "."},
                                           TemporaryFolderCase{"Subfolder", "sub", "sub"}),
                         CaseLabel);

// A score written past the process's limit on file sizes (ulimit -f) does not end the process with
// SIGXFSZ: the write fails and says why, and leaves neither the score nor its temporary file. In a child
// process, whose limit ends with it.
TEST_F(RunHostActionsTest, AWritePastTheFileSizeLimitFailsAndLeavesNoTemporaryFile) {
    const utwobyte document = FXSim_OpenScore(Example("string-quartet.json").c_str());
    ASSERT_NE(document, 0) << FXSim_LastError();
    const fs::path folder = m_folder / "limited";
    fs::create_directories(folder);
    const std::string target = (folder / "out.json").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        // As a shell's ulimit leaves it: the signal at its default, which ends the process.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{.rlim_cur = 512, .rlim_max = 512};
        const rlimit noCore{.rlim_cur = 0, .rlim_max = 0};
        std::string error;
        const bool refused = ::setrlimit(RLIMIT_CORE, &noCore) == 0 &&
                             ::setrlimit(RLIMIT_FSIZE, &limit) == 0 && !WriteScore(document, target, error) &&
                             error.find(std::strerror(EFBIG)) != std::string::npos;
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by " << ::strsignal(WTERMSIG(status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not fail with EFBIG";
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{});
}

// A score file that holds a selection: without --measures the run works on it, as on the same selection
// given with --measures, and writes the same score.
TEST_F(RunHostActionsTest, TheCurrentScoresOwnSelectionIsUsedWithoutMeasures) {
    RunOptions own = Options("Vesselor", "orchestra-names.json");
    own.steps = Steps("click 20001 1\n");
    own.outputPaths = {(m_folder / "own.json").string()};
    ASSERT_EQ(RunAfresh(own), 0) << m_err.str();
    const std::string ownPrinted = m_out.str();
    EXPECT_NE(ownPrinted.find("SOMS {\"cmper1\":5,\"inci\":0} (EDTMeasureSpec2005): flags1 0 -> 2048"),
              std::string::npos)
        << ownPrinted;

    RunOptions given = own;
    given.measures = "6";
    given.staves = "1";
    given.outputPaths = {(m_folder / "given.json").string()};
    m_out.str("");
    ASSERT_EQ(RunAfresh(given), 0) << m_err.str();
    const auto changes = [](const std::string& printed) { return printed.substr(0, printed.find("Wrote ")); };
    EXPECT_EQ(changes(ownPrinted), changes(m_out.str()));
    EXPECT_EQ(FileText(m_folder / "own.json"), FileText(m_folder / "given.json"));
}

// Several scores open: a plug-in's all-documents mode, ticked in its window with nothing selected, works
// on each, and each changed score is written under its own name.
struct SeveralScoresCase {
    const char* label;
    const char* plugIn;
    const char* example;
    const char* actions;
    std::vector<std::string> written;  // in the current folder
};

class SeveralScoresTest : public RunHostActionsTest,
                          public ::testing::WithParamInterface<SeveralScoresCase> {};

TEST_P(SeveralScoresTest, EveryChangedScoreIsWritten) {
    const SeveralScoresCase& c = GetParam();
    const fs::path folder = m_folder / "work";
    fs::create_directories(folder);
    fs::copy_file(Example(c.example), folder / "first.json");
    fs::copy_file(Example(c.example), folder / "second.json");
    const CurrentFolder current(folder);
    RunOptions options = Options(c.plugIn, c.example);
    options.scorePaths = {"first.json", "second.json"};
    options.outputPaths.clear();
    options.steps = Steps(c.actions);
    ASSERT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    const std::string printed = m_out.str();
    const auto second = printed.find("Score second.json:\n");
    ASSERT_NE(second, std::string::npos) << printed;
    EXPECT_NE(printed.find("Score first.json (current):\n"), std::string::npos) << printed;
    const bool both = c.written.size() == 2;
    EXPECT_EQ(printed.find("Nothing changed; nothing written.\n", second) == std::string::npos, both)
        << printed;
    std::vector<std::string> files;
    for (const auto& file : fs::directory_iterator(folder)) {
        if (file.path().string().ends_with(".out.json")) {
            files.push_back(file.path().filename().string());
        }
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, c.written);
    // Both scores were the same: the all-documents mode did the same to each.
    if (both) {
        EXPECT_EQ(OpenedWithoutSelection("first.out.json"), OpenedWithoutSelection("second.out.json"));
        EXPECT_NE(OpenedWithoutSelection("first.out.json"), OpenedWithoutSelection("first.json"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SeveralScoresTest,
    ::testing::Values(
        SeveralScoresCase{"ParduneOnAllDocuments",
                          "Pardune",
                          "tied-chorale.json",
                          "choose 20300 9 1\nclick 20300 11\nclick 20300 31\nchoose 20300 32 3\n"
                          "click 20300 42\nclick 20300 1\nclick 20001 1\nclick 20300 2\n",
                          {"first.out.json", "second.out.json"}},
        SeveralScoresCase{"TosquelOnAllDocuments",
                          "Tosquel",
                          "barline-beams.json",
                          "click 20900 3\nclick 20900 25\nclick 20900 1\nclick 20001 1\nclick 20900 2\n",
                          {"first.out.json", "second.out.json"}},
        SeveralScoresCase{"TosquelOnTheCurrentOnly",
                          "Tosquel",
                          "barline-beams.json",
                          "click 20900 3\nclick 20900 1\nclick 20001 1\nclick 20900 2\n",
                          {"first.out.json"}}),
    CaseLabel);

// Outputs are named in the order of the scores; each score must have a file of its own.
struct OutputNamesCase {
    const char* label;
    std::vector<std::string> scores;  // examples
    std::vector<std::string> outputs;
    const char* message;
};

class OutputNamesTest : public RunHostActionsTest, public ::testing::WithParamInterface<OutputNamesCase> {};

TEST_P(OutputNamesTest, AreRefusedBeforeTheRun) {
    const OutputNamesCase& c = GetParam();
    RunOptions options = Options("Yarvex", "string-quartet.json");
    options.measures = "1-2";
    options.scorePaths.clear();
    for (const std::string& score : c.scores) {
        options.scorePaths.push_back(score.starts_with("copy/") ? (m_folder / score).string()
                                                                : Example(score));
    }
    fs::create_directories(m_folder / "copy");
    fs::copy_file(Example("string-quartet.json"), m_folder / "copy" / "string-quartet.json");
    options.outputPaths = c.outputs;
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 1);
    EXPECT_NE(m_err.str().find(c.message), std::string::npos) << m_err.str();
    EXPECT_EQ(m_out.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Names, OutputNamesTest,
                         ::testing::Values(OutputNamesCase{"MoreOutputsThanScores",
                                                           {"string-quartet.json"},
                                                           {"a.json", "b.json"},
                                                           "2 outputs named for 1 score(s)"},
                                           OutputNamesCase{
                                               "SameNameInTwoFolders",
                                               {"string-quartet.json", "copy/string-quartet.json"},
                                               {},
                                               "would both be written to string-quartet.out.json"},
                                           OutputNamesCase{"OneOutputNamedTwice",
                                                           {"string-quartet.json", "piano-minuet.json"},
                                                           {"x.json", "./x.json"},
                                                           "would both be written to ./x.json"}),
                         CaseLabel);

}  // namespace
