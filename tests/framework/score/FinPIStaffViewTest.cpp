/*
 * Tests linked-part views against the simulated host. The covered behaviour includes which part a
 * view belongs to, how the part walk visits the score and each part, counting leading blank pages
 * without disturbing the current part, and reading a part's name from its text block. AddParts
 * creates part definitions and then asks the simulator to update the layout before parts are
 * queried. Walk drives FinPIPartView from Init(-1) through LoadNext. Tests that change the current
 * part set it back to 0, the score, before finishing.
 */
#include "FinPIStaffView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FXFunctions.h"
#include "FXSim.h"
#include "FinPIPage.h"
#include "ScoreTest.h"

namespace {

class FinPIStaffViewTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        // The document number is kept so AddParts can refresh this document's layout after
        // creating parts.
        m_document = NewDocument(2, 16);
    }

    void AddParts(std::initializer_list<CMPER> parts) {
        for (const CMPER part : parts) {
            FinPIStaffView view;
            view.SetCmper1(part);
            view.nameText = 0;
            view.words2[0] = 1;
            ASSERT_TRUE(view.Create());
        }
        // Part definitions are created first, and the layout update runs once after all of them.
        ASSERT_TRUE(FXSim_UpdateLayout(m_document));
    }

    static std::vector<CMPER> Walk() {
        std::vector<CMPER> visited;
        FinPIPartView view;
        view.Init(-1);
        // The cap of 10 turns a walk that never ends into a failed comparison instead of a hung
        // test.
        while (view.LoadNext() && visited.size() < 10) {
            visited.push_back(view.PartID());
        }
        return visited;
    }

    utwobyte m_document = 0;
};

TEST_F(FinPIStaffViewTest, LinkedPartsExistOnceTheFirstPartIsDefined) {
    AddParts({1});
    EXPECT_TRUE(FinPIStaffView::PartsExist());
}

TEST_F(FinPIStaffViewTest, LinkedPartsExistWithoutAPartOne) {
    AddParts({2});
    EXPECT_TRUE(FinPIStaffView::PartsExist());
}

TEST_F(FinPIStaffViewTest, AViewIsOfTheCurrentPartAndNotLoaded) {
    AddParts({1, 2});
    FX_SetCurrentPartID(2, FX_INTERFACE_VERSION);
    // A default-constructed view takes its number from the host's current part but does not load
    // it.
    const FinPIStaffView view;
    EXPECT_EQ(view.Cmper1(), 2);
    EXPECT_FALSE(view.IsLoaded());
    FX_SetCurrentPartID(0, FX_INTERFACE_VERSION);
}

TEST_F(FinPIStaffViewTest, AScoreWithoutPartsIsOneView) {
    EXPECT_FALSE(FinPIStaffView::PartsExist());
    EXPECT_EQ(FinPIStaffView::NumPartsIncludingScore(), 1);
    EXPECT_EQ(Walk(), std::vector<CMPER>{0});
    FinPIStaffView score;
    EXPECT_TRUE(score.Load());
}

TEST_F(FinPIStaffViewTest, TheWalkVisitsTheScoreThenEveryPartOnce) {
    AddParts({2, 5});
    EXPECT_TRUE(FinPIStaffView::PartsExist());
    EXPECT_EQ(FinPIStaffView::NumPartsIncludingScore(), 3);
    EXPECT_EQ(Walk(), (std::vector<CMPER>{0, 2, 5}));
    // With the simulated part list wrapping round, the walk still stops after the last part
    // instead of revisiting the score or part 2.
    FXSim_SetPartListWraps(1);
    EXPECT_EQ(Walk(), (std::vector<CMPER>{0, 2, 5}));
}

TEST_F(FinPIStaffViewTest, APartThatDoesNotExistDoesNotLoad) {
    FinPIStaffView view;
    EXPECT_FALSE(view.LoadCmper(4, 0));
}

TEST_F(FinPIStaffViewTest, ScoreViewStepsNowhere) {
    FinPIScoreView score;
    EXPECT_FALSE(score.LoadNext());
    EXPECT_EQ(score.PartID(), 0);
}

TEST_F(FinPIStaffViewTest, LeadingBlankPagesAreCountedInTheirViewAndTheCurrentViewStays) {
    AddParts({1});
    FX_SetCurrentPartID(1, FX_INTERFACE_VERSION);
    // The blank pages are put while part 1 is current so that they land in that part's view.
    PutTwoLeadingBlankPages();
    FX_SetCurrentPartID(0, FX_INTERFACE_VERSION);
    FinPIStaffView part;
    ASSERT_TRUE(part.LoadCmper(1, 0));
    // Counting loads part 1's pages, yet the current part reported by the host is still 0
    // afterwards.
    EXPECT_EQ(part.CountLeadingBlankPages(), 2);
    EXPECT_EQ(FX_GetCurrentPartID(FX_INTERFACE_VERSION), 0);
    EXPECT_EQ(FinPIStaffView().CountLeadingBlankPages(), 0);
    short last = 0;
    short leading = 0;
    short most = 0;
    FinPIPage::GetPageInfoForViews(last, leading, most);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(leading, 0);
    EXPECT_EQ(most, 2);
    EXPECT_EQ(FX_GetCurrentPartID(FX_INTERFACE_VERSION), 0);
}

TEST_F(FinPIStaffViewTest, MakingAViewCurrentChoosesItForRecordsOrForTheWindow) {
    AddParts({1});
    FinPIStaffView part;
    ASSERT_TRUE(part.LoadCmper(1, 0));
    // MakeCurrentInView leaves the host's current part at 0, while MakeCurrentInFinale switches it
    // to part 1.
    part.MakeCurrentInView();
    EXPECT_EQ(FX_GetCurrentPartID(FX_INTERFACE_VERSION), 0);
    part.MakeCurrentInFinale();
    EXPECT_EQ(FX_GetCurrentPartID(FX_INTERFACE_VERSION), 1);
}

// A text block of the current document showing a raw text of the same number.
void PutNameBlock(CMPER number, const std::u16string& raw) {
    EDataID id{};
    id.other.cmper1 = number;
    // The raw text is stored with its terminating null, and the size is in bytes, two per UTF-16
    // unit.
    const std::u16string stored = raw + u'\0';
    ASSERT_TRUE(
        FX_SaveEData('txbl', &id, stored.data(), static_cast<ufourbyte>(stored.size() * 2), 0x11000000));
    EDTTextBlock2004 block{};
    block.textNumber = static_cast<twobyte>(number);
    block.textKind = ('b' << 8) | 'l';
    ASSERT_TRUE(FX_SaveEData(EDTTextBlock2004_TAG, &id, &block, sizeof block, 0x11000000));
}

// A view of another document reads its name there; when that document cannot be made current the name is
// empty, never the block of the same number in the current document.
TEST_F(FinPIStaffViewTest, ANameIsReadInTheViewsOwnDocumentOrNotAtAll) {
    AddParts({1});
    PutNameBlock(7, u"Flute");
    FinPIStaffView view;
    ASSERT_TRUE(view.LoadCmper(1, 0));
    view.nameText = 7;
    ASSERT_TRUE(view.Save());
    // The second document also has a block 7, reading "Other". A name of "Flute" proves the view
    // went back to its own document.
    NewDocument(1, 4);
    PutNameBlock(7, u"Other");
    EXPECT_EQ(std::u16string(view.Name(0).Text()), u"Flute");
    // Once switching documents fails, Name answers empty text instead of falling back to the
    // current document's block.
    FXSim_FailCall("FX_SetCurrentViriziDocument", 0, 0, 0);
    EXPECT_EQ(std::u16string(view.Name(0).Text()), u"");
}

// A host whose list wraps round answers the only part again after it: the walk visits it once.
TEST_F(FinPIStaffViewTest, TheWalkEndsWhenTheHostRepeatsThePartItIsAt) {
    AddParts({3});
    FXSim_SetPartListWraps(2);
    // The host answers 3 again after part 3, and the walk must treat that repeat as its end.
    ASSERT_EQ(FX_GetNextPartID(3, FX_INTERFACE_VERSION), 3);
    EXPECT_EQ(Walk(), (std::vector<CMPER>{0, 3}));
}

// A part's name is the text block its definition names, as plain text.
TEST_F(FinPIStaffViewTest, NameIsThePlainTextOfItsTextBlock) {
    AddParts({1, 2});
    const std::u16string raw = u"^font(Times)Violin in B^flat()";
    EDataID id{};
    id.other.cmper1 = 7;
    const std::u16string stored = raw + u'\0';
    ASSERT_TRUE(
        FX_SaveEData('txbl', &id, stored.data(), static_cast<ufourbyte>(stored.size() * 2), 0x11000000));
    EDTTextBlock2004 block{};
    block.textNumber = 7;
    block.textKind = ('b' << 8) | 'l';
    ASSERT_TRUE(FX_SaveEData(EDTTextBlock2004_TAG, &id, &block, sizeof block, 0x11000000));
    FinPIStaffView view;
    ASSERT_TRUE(view.LoadCmper(1, 0));
    view.nameText = 7;
    ASSERT_TRUE(view.Save());

    // Name(0) strips the font command and turns the flat insert into a plain "b", and Name(1)
    // gives the same text in capitals.
    EXPECT_EQ(std::u16string(view.Name(0).Text()), u"Violin in Bb");
    EXPECT_EQ(std::u16string(view.Name(1).Text()), u"VIOLIN IN BB");
    // The change is not saved, yet Name reads it, and with no block numbered 8 the name is empty.
    view.nameText = 8;
    EXPECT_EQ(std::u16string(view.Name(0).Text()), u"");
}

}  // namespace
