/*
 * Checks FinPIUtil's host queries: the description text made from a host version, the document's
 * measurement unit and the string naming it, whether the layout updates by itself, the
 * appearance-manager flag, and the page, view percentage, window and related state of the current
 * document. Each query is run with no document open and again after NewDocument, with general
 * preferences or simulator settings changed between calls to show which value it reads.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CaseNames.h"
#include "DialogItemsTest.h"
#include "FXSim.h"
#include "FinPIUtil.h"
#include "FinPIUtilDocument.h"
#include "FrameworkTest.h"
#include "platform/TestControls.h"

namespace {

using case_names::PrintTo;

struct DescriptionCase {
    const char* label;
    ufourbyte version;
    const char* text;
};

// Shows a case by its version in hexadecimal.
void PrintTo(const DescriptionCase& c, std::ostream* os) {
    *os << std::hex << c.version;
}

class FinaleDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(FinaleDescriptionTest, NamesTheHostVersion) {
    // Sixteen characters hold the longest expected text, eleven characters plus its terminator.
    char buf[16] = {};
    EXPECT_STREQ(FinPIUtil::QLFX_FinaleDescription(GetParam().version, buf), GetParam().text);
}

// Versions from 0x02000000 up to 0x03800300 expect the same earliest text; from 0x06000000 up the
// expected year is 1995 plus the top byte, so 0x11 gives 2012 and 0xFF gives 2250.
INSTANTIATE_TEST_SUITE_P(Versions, FinaleDescriptionTest,
                         ::testing::Values(DescriptionCase{"Host02000000", 0x02000000, "Finale 97"},
                                           DescriptionCase{"Host037FFFFF", 0x037FFFFF, "Finale 97"},
                                           DescriptionCase{"Host03800300", 0x03800300, "Finale 97"},
                                           DescriptionCase{"Host04000000", 0x04000000, "Finale 98"},
                                           DescriptionCase{"Host05FFFFFF", 0x05FFFFFF, "Finale 2000"},
                                           DescriptionCase{"Host06000000", 0x06000000, "Finale 2001"},
                                           DescriptionCase{"Host0A000000", 0x0A000000, "Finale 2005"},
                                           DescriptionCase{"Host11000000", 0x11000000, "Finale 2012"},
                                           DescriptionCase{"HostFF000000", 0xFF000000, "Finale 2250"}),
                         CaseLabel);

TEST(FinaleDescription, AYearIsWrittenIntoTheCallersBuffer) {
    char buf[16] = {};
    // The text returned is the caller's buffer itself, so it is valid only as long as buf.
    EXPECT_EQ(FinPIUtil::QLFX_FinaleDescription(0x0A000000, buf), buf);
}

struct UnitCase {
    const char* label;
    twobyte unit;
    short stringId;
    const char* name;
};

void PrintTo(const UnitCase& c, std::ostream* os) {
    *os << "unit " << c.unit;
}

class MeasurementUnitTest : public FrameworkTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(MeasurementUnitTest, ReadsTheDocumentsUnitAndTheStringThatNamesIt) {
    const UnitCase& c = GetParam();
    NewDocument();
    // The second argument is the auto-update flag that QLFX_DoAutoUpdateLayout reads, left off for
    // these cases.
    SetGeneralPrefs(c.unit, 0);
    EXPECT_EQ(FinPIUtil::QLFX_GetCurrentMeasUnits(), static_cast<utwobyte>(c.unit));
    EXPECT_EQ(FinPIUtil::QLFX_GetCurrentMeasUnitsStrID(), c.stringId);
    char name[32];
    EXPECT_STREQ(FinPIUtil::QLFX_GetStringFromID(name, sizeof name, c.stringId), c.name);
}

// Units 1 to 6 map to string IDs counting down from 20091, so inches (2) give 20090 and spaces (6)
// give 20086; units outside that range, such as 0 and 7, give ID 0 and an empty name.
INSTANTIATE_TEST_SUITE_P(
    Units, MeasurementUnitTest,
    ::testing::Values(UnitCase{"Evpu", 1, 20091, "EVPUs"}, UnitCase{"Inches", 2, 20090, "inches"},
                      UnitCase{"Centimetres", 3, 20089, "centimeters"},
                      UnitCase{"Points", 4, 20088, "points"}, UnitCase{"Picas", 5, 20087, "picas"},
                      UnitCase{"Spaces", 6, 20086, "spaces"}, UnitCase{"UnknownUnit0", 0, 0, ""},
                      UnitCase{"UnknownUnit7", 7, 0, ""}),
    CaseLabel);

class HostQueriesTest : public FrameworkTest {};

TEST_F(HostQueriesTest, WithoutADocumentThereIsNoUnitNorLayoutUpdate) {
    // Before NewDocument there is no current document, and each of these queries answers 0.
    EXPECT_EQ(FinPIUtil::QLFX_GetCurrentMeasUnits(), 0);
    EXPECT_EQ(FinPIUtil::QLFX_GetCurrentMeasUnitsStrID(), 0);
    EXPECT_EQ(FinPIUtil::QLFX_DoAutoUpdateLayout(), 0);
}

TEST_F(HostQueriesTest, ReadsWhetherTheHostUpdatesTheLayoutByItself) {
    NewDocument();
    SetGeneralPrefs(2, 1);
    EXPECT_EQ(FinPIUtil::QLFX_DoAutoUpdateLayout(), 1);
    SetGeneralPrefs(2, 0);
    EXPECT_EQ(FinPIUtil::QLFX_DoAutoUpdateLayout(), 0);
}

TEST_F(HostQueriesTest, TheAppearanceManagerIsBitZeroOfItsAttributes) {
    EXPECT_TRUE(FinPIUtil::QLFX_AppearanceMgrExists());
    // 0xFFFE sets every bit except bit 0, so that bit alone decides the answer.
    platform::testing::setAppearanceAttributes(0xFFFE);
    EXPECT_FALSE(FinPIUtil::QLFX_AppearanceMgrExists());
    platform::testing::setAppearanceAttributes(0x0001);
    EXPECT_TRUE(FinPIUtil::QLFX_AppearanceMgrExists());
}

TEST_F(HostQueriesTest, TheDocumentWindowShowsAPageInPageViewOnly) {
    const utwobyte document = NewDocument();
    EXPECT_TRUE(FinPIUtil::QLFX_GetPageView());
    EXPECT_EQ(FinPIUtil::QLFX_GetCurrentPage(), 1);
    // Leaving page view also makes the current page read as 0 rather than the page shown before.
    ASSERT_TRUE(FXSim_SetPageView(document, 0));
    EXPECT_FALSE(FinPIUtil::QLFX_GetPageView());
    EXPECT_EQ(FinPIUtil::QLFX_GetCurrentPage(), 0);
}

TEST_F(HostQueriesTest, WithoutADocumentThereIsNoPageNoZoomAndNoWindow) {
    EXPECT_FALSE(FinPIUtil::QLFX_GetPageView());
    EXPECT_EQ(FinPIUtil::QLFX_GetCurrentPage(), 0);
    // With no document the view percentage reads -1, while the other queries give 0 or null.
    EXPECT_EQ(FinPIUtil::QLFX_GetCurrentViewPctg(), -1);
    EXPECT_EQ(FinPIUtil::QLFX_GetDocumentWindow(), nullptr);
    EXPECT_EQ(FinPIUtil::QLFX_GetCurrentNolvatch(), 0);
}

TEST_F(HostQueriesTest, ANewDocumentShowsItsWholeScoreAtFullSize) {
    NewDocument();
    EXPECT_EQ(FinPIUtil::QLFX_GetCurrentViewPctg(), 4);
    EXPECT_NE(FinPIUtil::QLFX_GetDocumentWindow(), nullptr);
    EXPECT_EQ(FinPIUtil::QLFX_GetCurrentNolvatch(), 0);
}

}  // namespace
