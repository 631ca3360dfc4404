#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIFileInfo.h"
#include "RecordsTest.h"

namespace {

using case_names::PrintTo;

class FileInfoTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        m_document = NewDocument();
    }

    utwobyte m_document = 0;
};

// The record operations the file information has no use for.
struct RefusedCase {
    const char* label;
    const char* function;
    std::function<void(FinPIFileInfo&)> call;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.function;
}

class FileInfoRefusalTest : public FileInfoTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(FileInfoRefusalTest, ParksAnErrorNamingTheOperation) {
    FinPIFileInfo info;
    GetParam().call(info);
    const std::string function = GetParam().function;
    const std::string operation = function.substr(function.find("::") + 2);
    EXPECT_EQ(PendingFunction(), function);
    EXPECT_EQ(PendingText(), operation + "() method not supported for FinPIFileInfo.");
}

INSTANTIATE_TEST_SUITE_P(
    Operations, FileInfoRefusalTest,
    ::testing::Values(RefusedCase{"DataSize", "FinPIFileInfo::DataSize",
                                  [](FinPIFileInfo& i) { EXPECT_EQ(i.DataSize(), 0); }},
                      RefusedCase{"DataBuffer", "FinPIFileInfo::DataBuffer",
                                  [](FinPIFileInfo& i) { EXPECT_EQ(i.DataBuffer(), nullptr); }},
                      RefusedCase{"EDataIDSize", "FinPIFileInfo::EDataIDSize",
                                  [](FinPIFileInfo& i) {
                                      EDataID id{};
                                      EXPECT_EQ(i.EDataIDSize(id), 0);
                                  }},
                      RefusedCase{"EDataIDNumber", "FinPIFileInfo::EDataIDNumber",
                                  [](FinPIFileInfo& i) { EXPECT_EQ(i.EDataIDNumber(), 0u); }},
                      RefusedCase{"GetFromEDataID", "FinPIFileInfo::GetFromEDataID",
                                  [](FinPIFileInfo& i) {
                                      EDataID id{};
                                      i.GetFromEDataID(id);
                                  }},
                      RefusedCase{"SetEDataID", "FinPIFileInfo::SetEDataID",
                                  [](FinPIFileInfo& i) {
                                      EDataID id{};
                                      i.SetEDataID(id);
                                  }}),
    CaseLabel);

TEST_F(FileInfoTest, TheHeaderIsNeitherCreatedNorDeleted) {
    FinPIFileInfo info;
    const std::string before = FXSim_DumpDocument(m_document);
    EXPECT_FALSE(info.Delete());
    EXPECT_EQ(PendingFunction(), "FinPIFileInfo::Delete");
    EXPECT_EQ(PendingText(), "Header cannot be deleted.");
    EXPECT_FALSE(info.Create());
    EXPECT_EQ(FXSim_DumpDocument(m_document), before);
}

TEST_F(FileInfoTest, InitClearsTheValuesAndTheDescription) {
    FinPIFileInfo info;
    info.Values().valueC = 3;
    info.Values().blockA[0] = 'x';
    ASSERT_TRUE(info.SetDescription("notes"));
    info.Init(0);
    EXPECT_EQ(info.Values().valueC, 0);
    EXPECT_EQ(info.Values().blockA[0], '\0');
    char buf[8] = "junk";
    EXPECT_STREQ(info.GetDescription(buf, sizeof buf), "");
}

TEST_F(FileInfoTest, TheDescriptionIsCutToTheBuffer) {
    FinPIFileInfo info;
    ASSERT_TRUE(info.SetDescription("a description"));
    char buf[6] = {};
    EXPECT_STREQ(info.GetDescription(buf, sizeof buf), "a des");
    char untouched[2] = {'q', 'r'};
    info.GetDescription(untouched, 0);
    EXPECT_EQ(untouched[0], 'q');
    ASSERT_TRUE(info.SetDescription(nullptr));
    EXPECT_STREQ(info.GetDescription(buf, sizeof buf), "");
}

TEST_F(FileInfoTest, AnyIdAddressesTheFileInformation) {
    const FinPIFileInfo info;
    EDataID id{};
    id.other.cmper1 = 9;
    EXPECT_TRUE(info.IsThis(id));
    EXPECT_EQ(info.Tag(), EXTAG{FileInfo_TAG});
    EXPECT_EQ(info.GetSerializationVersion(), 1);
}

}  // namespace
