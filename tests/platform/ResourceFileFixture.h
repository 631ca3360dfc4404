// A fixture that writes resource files into a fresh folder of the test's own and opens them.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "PlatformTest.h"
#include "platform/Resources.h"

// A file that must be refused: its text (nothing: no file at all) and what the reason must contain.
struct BadFileCase {
    const char* name;
    std::optional<std::string> text;
    std::string reason;
};
using case_names::PrintTo;

class ResourceFileFixture : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        m_folder = std::filesystem::temp_directory_path() /
                   ("fxplatform-resources-" + std::to_string(::getpid())) / name;
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(m_folder.parent_path());
        PlatformTest::TearDown();
    }

    std::string write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // Opens a file that must be valid.
    platform::resources::ResFile openValid(const std::string& path) const {
        std::string error = "stale";
        const auto file = platform::resources::open(path, error);
        EXPECT_NE(file, platform::resources::kNoResFile) << error;
        EXPECT_EQ(error, "");
        return file;
    }

    // The file is refused, and the reason names the file and what is wrong.
    void expectRefused(const BadFileCase& c) const {
        const std::string path = c.text ? write("Bad.json", *c.text) : (m_folder / "Missing.json").string();
        std::string error;
        EXPECT_EQ(platform::resources::open(path, error), platform::resources::kNoResFile);
        EXPECT_THAT(error, ::testing::HasSubstr(path));
        EXPECT_THAT(error, ::testing::HasSubstr(c.reason));
    }

    std::filesystem::path m_folder;
};
