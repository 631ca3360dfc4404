// What the tests of `fxhost run` share: a private folder per test, options that run a plug-in of the suite
// on an example score written to out.json there, and the output and errors of the run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ActionScript.h"
#include "FXSim.h"
#include "LoadedBundle.h"
#include "RunCommand.h"
#include "ScoreRoundTrip.h"
#include "platform/TestControls.h"

namespace fs = std::filesystem;

inline std::vector<ScriptStep> Steps(const std::string& script) {
    std::istringstream in(script);
    std::string error;
    auto steps = ParseActionScript(in, error);
    EXPECT_TRUE(steps) << error;
    return steps.value_or(std::vector<ScriptStep>{});
}

class RunCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        FXSim_Reset();
        platform::testing::resetAll();
        m_folder = fs::path(::testing::TempDir()) / "fxhost-run" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        platform::testing::setPreferencesRoot((m_folder / "prefs").string());
    }

    // Every score a run writes opens and saves as itself.
    void TearDown() override {
        const fs::path output = m_folder / "out.json";
        if (fs::exists(output)) {
            ExpectFileRoundTrips(output.string());
        }
    }

    static std::string Example(const std::string& name) { return std::string(FX_EXAMPLES_DIR) + "/" + name; }

    RunOptions Options(const std::string& plugIn, const std::string& example) const {
        RunOptions options;
        options.bundlePath = ResolveBundle(plugIn, FX_BUNDLE_DIR);
        options.scorePaths = {Example(example)};
        options.outputPaths = {(m_folder / "out.json").string()};
        return options;
    }

    fs::path m_folder;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

// The bytes of a file.
inline std::string FileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// One of the example scripts, as steps.
inline std::vector<ScriptStep> ExampleScript(const char* name) {
    std::ifstream script(std::string(FX_EXAMPLES_DIR) + "/" + name);
    EXPECT_TRUE(script) << name;
    std::string error;
    auto steps = ParseActionScript(script, error);
    EXPECT_TRUE(steps) << error;
    return steps.value_or(std::vector<ScriptStep>{});
}

// The document of a score file without its selection, as the engine holds it.
inline std::string OpenedWithoutSelection(const std::string& path) {
    const utwobyte document = FXSim_OpenScore(path.c_str());
    EXPECT_NE(document, 0) << FXSim_LastError();
    EXPECT_TRUE(FXSim_ClearSelection(document));
    return FXSim_DumpDocument(document);
}

// Makes a folder the current one while it lives.
class CurrentFolder {
public:
    explicit CurrentFolder(const fs::path& folder) : m_previous(fs::current_path()) {
        fs::current_path(folder);
    }
    ~CurrentFolder() { fs::current_path(m_previous); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    fs::path m_previous;
};
