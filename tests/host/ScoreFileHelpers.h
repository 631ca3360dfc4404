// A fresh folder per test for score files, whole-file reads and writes, and score files opened from text
// and saved to text.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FXSim.h"

// Removed with everything in it when the test ends.
class TempFolder {
public:
    TempFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("fxscore-") + test->test_suite_name() + "-" + test->name() + "-" +
                           std::to_string(::getpid());
        for (char& c : name) {
            c = (c == '/') ? '-' : c;
        }
        m_path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream << text;
}

// Opens a score file of the given text, written into the folder; 0 (a failed expectation) when refused.
inline utwobyte OpenScoreText(const TempFolder& folder, const std::string& text,
                              const std::string& name = "hand.json") {
    const std::string path = folder.File(name);
    WriteText(path, text);
    const utwobyte opened = FXSim_OpenScore(path.c_str());
    EXPECT_NE(opened, 0) << FXSim_LastError();
    return opened;
}

// The text of the score file the document is saved to, in the folder.
inline std::string SavedScoreText(const TempFolder& folder, utwobyte document,
                                  const std::string& name = "saved.json") {
    const std::string path = folder.File(name);
    EXPECT_NE(FXSim_SaveScore(document, path.c_str()), 0) << FXSim_LastError();
    return ReadText(path);
}
