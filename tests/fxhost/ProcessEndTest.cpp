#include "ProcessEnd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The process leaves with the run's status, and what was printed but still sat in the streams' buffers
// reaches the file standard output goes to. The child ends through std::_Exit, which flushes nothing, so
// only FinishProcess's own flushing can have written the text.
class ProcessEndTest : public ::testing::TestWithParam<int> {};

TEST_P(ProcessEndTest, LeavesWithTheStatusAndEverythingPrinted) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int status = GetParam();
    const auto path = std::filesystem::path(::testing::TempDir()) /
                      ("fxhost-process-end-" + std::to_string(status) + ".txt");
    std::filesystem::remove(path);
    EXPECT_EXIT(
        {
            if (!std::freopen(path.c_str(), "w", stdout)) {
                std::_Exit(100);
            }
            std::cout << "Lusketh: \"Tuplets\" returned 0\nWrote out.json";
            std::printf(" and more");
            std::_Exit(FinishProcess(status));
        },
        ::testing::ExitedWithCode(status), "");
    EXPECT_EQ(ReadFile(path), "Lusketh: \"Tuplets\" returned 0\nWrote out.json and more");
}

INSTANTIATE_TEST_SUITE_P(Statuses, ProcessEndTest, ::testing::Values(0, 1, 3));

}  // namespace
