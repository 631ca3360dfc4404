// Mirabec carries the tie preferences of one example score into another over two runs of fxhost, which
// keep the copied settings in their preferences folder: the copy run changes nothing, the paste run lists
// the tie preferences it changed. Both commands, run twice in a row in one preferences folder, print the
// same each time.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The tie group's entry in the pop-up of a window that shows every group the newest host supports.
constexpr const char* kCopy =
    "run Mirabec examples/engraved-ties.json --do \"choose 20200 6 35\" --do \"click 20200 3\" "
    "--do \"click 20200 1\"";
constexpr const char* kPaste =
    "run Mirabec examples/tied-chorale.json --do \"choose 20200 6 35\" --do \"click 20200 4\" "
    "--do \"click 20200 1\" -o chorale.json";

class MirabecRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::path(::testing::TempDir()) / "fxhost-mirabec";
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "examples");
        for (const char* name : {"engraved-ties.json", "tied-chorale.json"}) {
            fs::copy_file(fs::path(FX_EXAMPLES_DIR) / name, m_folder / "examples" / name);
        }
    }

    // What fxhost printed, its errors after it; the exit status checked.
    std::string Run(const std::string& arguments) const {
        const fs::path output = m_folder / "output.txt";
        const std::string command = "cd " + m_folder.string() +
                                    " && FXSIM_PREFS_DIR=" + (m_folder / "prefs").string() + " " + FX_FXHOST +
                                    " " + arguments + " > " + output.string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream file(output);
        std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << arguments << "\n" << text;
        return text;
    }

    // The printed lines after the window's description at its opening, which shows what the run before
    // left.
    static std::string AfterOpening(const std::string& printed) {
        const auto closed = printed.find("Dialog: closed 20200\n");
        EXPECT_NE(closed, std::string::npos) << printed;
        return closed == std::string::npos ? printed : printed.substr(closed);
    }

    fs::path m_folder;
};

TEST_F(MirabecRunTest, TiePreferencesCopiedInOneRunArePastedInTheNext) {
    std::vector<std::string> copies;
    std::vector<std::string> pastes;
    for (int run = 0; run < 2; ++run) {
        copies.push_back(Run(kCopy));
        pastes.push_back(Run(kPaste));
    }
    EXPECT_EQ(
        AfterOpening(copies[0]),
        "Dialog: closed 20200\nMirabec: \"Mirabec...\" returned 0\nNothing changed; nothing written.\n");
    EXPECT_EQ(AfterOpening(copies[1]), AfterOpening(copies[0]));
    EXPECT_EQ(AfterOpening(pastes[1]), AfterOpening(pastes[0]));
    const std::string pasted = AfterOpening(pastes[0]);
    EXPECT_NE(
        pasted.find("Records\n  pfTI {\"number\":0} (EDTTiePrefs): words16[1] 0 -> 12, words16[2] 0 -> -12"),
        std::string::npos)
        << pasted;
    EXPECT_NE(pasted.find("Undo step: \"Mirabec Paste Ties\"\nWrote chorale.json\n"), std::string::npos)
        << pasted;
    // The window of the second paste showed where the stored ties came from.
    EXPECT_NE(pastes[1].find("\"Engraved Ties"), std::string::npos) << pastes[1];
}

}  // namespace
