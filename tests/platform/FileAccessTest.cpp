// Reading whole files: every byte of a regular file, whatever its size, and of a file that gives no size.
#include "platform/FileAccess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace {

namespace files = platform::files;

class FileAccessTest : public ::testing::TestWithParam<std::size_t> {
protected:
    void SetUp() override {
        m_folder =
            std::filesystem::temp_directory_path() / ("fxplatform-files-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path m_folder;
};

TEST_P(FileAccessTest, EveryByteIsReadBack) {
    std::string bytes(GetParam(), '\0');
    std::mt19937 random(static_cast<std::mt19937::result_type>(GetParam()));
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    const auto path = m_folder / "bytes";
    std::string error;
    ASSERT_TRUE(files::replaceFileAtomically(path, bytes, 0600, error)) << error;

    files::ReadFault fault;
    const auto text = files::readFileText(path, fault);
    ASSERT_TRUE(text) << fault.reason;
    EXPECT_EQ(*text, bytes);
}

// Empty, around a page, and larger than one read of a fixed buffer would take.
INSTANTIATE_TEST_SUITE_P(Sizes, FileAccessTest, ::testing::Values(0, 1, 4095, 4096, 65537, 300000));

TEST(FileAccessNoSizeTest, FileThatGivesNoSizeIsReadWhole) {
    // The system gives the files under /proc a size of 0 and makes their text as they are read.
    const std::filesystem::path path = "/proc/self/cmdline";
    ASSERT_EQ(std::filesystem::file_size(path), 0u);
    std::ifstream in(path, std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(expected.empty());

    files::ReadFault fault;
    const auto text = files::readFileText(path, fault);
    ASSERT_TRUE(text) << fault.reason;
    EXPECT_EQ(*text, expected);
}

}  // namespace
