// The commands README.md and examples/README.md show, run as a reader runs them: each "$ " line of their
// console blocks, in a folder that holds a copy of the examples and of scripts/run.sh (whose build step is
// the test's build), twice in a row, in the order shown and with one preferences folder for all of a
// README's commands. Both runs succeed and print what the README shows under the command.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CaseNames.h"

namespace fs = std::filesystem;

namespace {

using case_names::PrintTo;

constexpr const char* kReadmes[] = {"README.md", "examples/README.md"};

// A command of a console block and the lines shown under it; a shown line "..." stands for any lines.
struct ShownCommand {
    std::string where;    // "README.md:40"
    std::string command;  // as written, continuation lines joined to it by their '\' and line end
    std::vector<std::string> shown;
};

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string TextOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> ReadmeLines(const std::string& name) {
    return LinesOf(TextOf(fs::path(FX_SOURCE_DIR) / name));
}

// The fenced blocks of a page, line by line: a fence's first line gives the block's kind, and "```console"
// starts a console block.
class Fences {
public:
    // Takes the next line; true when it is a fence, which belongs to no block.
    bool Fence(const std::string& line) {
        if (!line.starts_with("```")) {
            return false;
        }
        m_console = !m_fenced && line == "```console";
        m_fenced = !m_fenced;
        return true;
    }
    bool InConsole() const { return m_console; }

private:
    bool m_fenced = false;
    bool m_console = false;
};

std::vector<ShownCommand> ConsoleCommands(const std::string& name) {
    const std::vector<std::string> lines = ReadmeLines(name);
    std::vector<ShownCommand> commands;
    Fences fences;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::string& line = lines[at];
        if (fences.Fence(line) || !fences.InConsole()) {
            continue;
        }
        if (line.starts_with("$ ")) {
            ShownCommand command{name + ":" + std::to_string(at + 1), line.substr(2), {}};
            while (command.command.ends_with('\\') && at + 1 < lines.size()) {
                command.command += "\n" + lines[++at];
            }
            commands.push_back(command);
        } else if (commands.empty()) {
            ADD_FAILURE() << name << ":" << at + 1
                          << ": a console block starts with a line that is no command";
        } else {
            commands.back().shown.push_back(line);
        }
    }
    return commands;
}

// Whether the lines printed are the lines shown, where each shown "..." stands for any lines, none too: on
// a mismatch the last "..." takes one more line and the lines after it are tried again from there.
bool PrintsWhatIsShown(const std::vector<std::string>& shown, const std::vector<std::string>& printed) {
    std::size_t s = 0;
    std::size_t p = 0;
    std::size_t elision = shown.size();  // the last "..." met, none yet
    std::size_t resume = 0;              // the printed line the lines after it are tried from
    while (p < printed.size()) {
        if (s < shown.size() && shown[s] == "...") {
            elision = s++;
            resume = p;
        } else if (s < shown.size() && shown[s] == printed[p]) {
            ++s;
            ++p;
        } else if (elision < shown.size()) {
            s = elision + 1;
            p = ++resume;
        } else {
            return false;
        }
    }
    while (s < shown.size() && shown[s] == "...") {
        ++s;
    }
    return s == shown.size();
}

// A reader's checkout: the examples and scripts/run.sh, whose build step does nothing and whose fxhost is
// the one built with the tests (it finds the bundles beside the program it links to).
class ReaderFolder {
public:
    explicit ReaderFolder(const std::string& name) : m_root(fs::path(::testing::TempDir()) / name) {
        const fs::path source(FX_SOURCE_DIR);
        fs::remove_all(m_root);
        fs::create_directories(m_checkout / "scripts");
        fs::create_directories(m_checkout / "build" / "bin");
        fs::create_directories(m_preferences);
        fs::copy(source / "examples", m_checkout / "examples", fs::copy_options::recursive);
        fs::copy_file(source / "scripts" / "run.sh", m_checkout / "scripts" / "run.sh");
        std::ofstream(m_checkout / "scripts" / "build.sh") << "#!/bin/sh\n";
        fs::permissions(m_checkout / "scripts" / "build.sh", fs::perms::owner_exec, fs::perm_options::add);
        fs::create_symlink(FX_FXHOST, m_checkout / "build" / "bin" / "fxhost");
    }

    // The exit status of the command run by the shell in the checkout, and what it printed on either stream.
    std::pair<int, std::string> Run(const std::string& command) const {
        const fs::path script = m_root / "command.sh";
        const fs::path printed = m_root / "printed.txt";
        std::ofstream(script) << command << "\n";
        const std::string line = "cd '" + m_checkout.string() + "' && FXSIM_PREFS_DIR='" +
                                 m_preferences.string() + "' sh '" + script.string() + "' > '" +
                                 printed.string() + "' 2>&1";
        const int status = std::system(line.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TextOf(printed)};
    }

private:
    fs::path m_root;
    fs::path m_checkout = m_root / "checkout";
    fs::path m_preferences = m_root / "preferences";
};

struct ReadmeCase {
    const char* label;
    const char* file;
};

class ReadmeCommandsTest : public ::testing::TestWithParam<ReadmeCase> {};

// Each README in a checkout and preferences folder of its own, so that the two run side by side.
TEST_P(ReadmeCommandsTest, EachPrintsWhatTheReadmeShowsWhenRunTwice) {
    const ReaderFolder folder(std::string("readme-commands-") + GetParam().label);
    const std::vector<ShownCommand> commands = ConsoleCommands(GetParam().file);
    EXPECT_FALSE(commands.empty());
    for (const ShownCommand& command : commands) {
        for (const char* run : {"first", "second"}) {
            const auto [status, printed] = folder.Run(command.command);
            EXPECT_EQ(status, 0) << command.where << ", " << run << " run of\n" << command.command;
            EXPECT_TRUE(PrintsWhatIsShown(command.shown, LinesOf(printed)))
                << command.where << ", " << run << " run of\n"
                << command.command << "\nprinted:\n"
                << printed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Readmes, ReadmeCommandsTest,
                         ::testing::Values(ReadmeCase{"Readme", "README.md"},
                                           ReadmeCase{"ExamplesReadme", "examples/README.md"}),
                         CaseLabel);

// The test above runs only console blocks: a run shown anywhere else would go untried.
TEST(ReadmeCommands, EveryRunIsShownInAConsoleBlock) {
    for (const char* readme : kReadmes) {
        const std::vector<std::string> lines = ReadmeLines(readme);
        Fences fences;
        for (std::size_t at = 0; at < lines.size(); ++at) {
            const std::string& line = lines[at];
            if (fences.Fence(line)) {
                continue;
            }
            const std::size_t text = line.find_first_not_of(' ');
            EXPECT_TRUE(fences.InConsole() || text == std::string::npos ||
                        !line.substr(text).starts_with("scripts/run.sh"))
                << readme << ":" << at + 1 << " shows a run outside a console block: " << line;
        }
    }
}

struct ElisionCase {
    const char* label;
    std::vector<std::string> shown;
    std::vector<std::string> printed;
    bool matches;
};

class ReadmeElisionTest : public ::testing::TestWithParam<ElisionCase> {};

TEST_P(ReadmeElisionTest, StandsForAnyLines) {
    EXPECT_EQ(PrintsWhatIsShown(GetParam().shown, GetParam().printed), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadmeElisionTest,
    ::testing::Values(ElisionCase{"Same", {"a", "b"}, {"a", "b"}, true},
                      ElisionCase{"LineMissing", {"a", "b"}, {"a"}, false},
                      ElisionCase{"LineTooMany", {"a"}, {"a", "b"}, false},
                      ElisionCase{"ElisionOfNone", {"a", "...", "b"}, {"a", "b"}, true},
                      ElisionCase{"ElisionOfSeveral", {"a", "...", "d"}, {"a", "b", "c", "d"}, true},
                      ElisionCase{"ElisionAtTheEnd", {"a", "..."}, {"a", "b", "c"}, true},
                      ElisionCase{"LineAfterElisionRepeated", {"...", "b", "c"}, {"b", "b", "c"}, true},
                      ElisionCase{"LineAfterElisionMissing", {"a", "...", "c"}, {"a", "b"}, false},
                      ElisionCase{"OrderKept", {"...", "b", "...", "a"}, {"a", "b"}, false}),
    CaseLabel);

}  // namespace
