// Items 3 and 4: the names of the score's staff groups start with the document's font for group names.
#include <filesystem>
#include <fstream>
#include <string>

#include "CaseNames.h"
#include "ScoreRoundTrip.h"
#include "StaffGroupRecords.h"
#include "VesselorTest.h"

namespace vesselor_test {
namespace {

using case_names::PrintTo;

// Entry 33 (full group names) is Times 14 bold, entry 39 (abbreviated) Times 10; two groups of the
// score's list, one of list 2.
class VesselorGroupFontsTest : public VesselorTest {
protected:
    void SetUp() override {
        // Entry 33 gets font 2, size 14 and effects 1, and entry 39 gets font 2, size 10 and
        // effects 0, to match the class comment.
        VesselorTest::SetUp();
        SetFontEntry(33, 2, 14, 1);
        SetFontEntry(39, 2, 10, 0);
        // Winds' full name already carries a different font command, while its abbreviation has
        // none.
        PutGroup({.group = 1,
                  .start = 1,
                  .end = 2,
                  .fullName = u"^font(Maestro)^size(20)^nfx(0)Winds",
                  .abrvName = u"Ww."});
        // Strings' abbreviation already starts with exactly what entry 39 would write.
        PutGroup({.group = 2,
                  .start = 3,
                  .end = 4,
                  .fullName = u"Strings",
                  .abrvName = u"^font(Times)^size(10)^nfx(0)Str."});
        // This group belongs to list 2, so neither item may change its name.
        PutGroup({.list = 2, .group = 1, .start = 3, .end = 4, .fullName = u"Other list"});
    }
};

// One item together with the raw names it must leave behind.
struct ItemCase {
    const char* label;
    twobyte item;
    const char16_t* winds;
    const char16_t* ww;
    const char16_t* strings;
    const char16_t* str;
};

class GroupFontItemsTest : public VesselorGroupFontsTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(GroupFontItemsTest, ResetsTheNamesOfItsKindOnly) {
    const ItemCase& c = GetParam();
    // The dump taken before the run is what the single undo step has to bring back.
    const std::string before = Dump();
    EXPECT_EQ(Run(c.item), 1);
    EXPECT_EQ(RawText(11), c.winds);
    EXPECT_EQ(RawText(12), c.ww);
    EXPECT_EQ(RawText(21), c.strings);
    EXPECT_EQ(RawText(22), c.str);
    // The group in the other list must keep its name.
    EXPECT_EQ(RawText(211), u"Other list");
    ExpectScoreRoundTrips(m_document);
    // Exactly one undo step is expected, and undoing it must restore the whole document.
    ASSERT_EQ(FXSim_UndoStepCount(m_document), 1u);
    ASSERT_TRUE(FXSim_Undo(m_document));
    EXPECT_EQ(Dump(), before);
}

// FullNames replaces Winds' Maestro 20 command with Times 14 bold rather than adding a second
// command, and gives Strings the same prefix; the abbreviations stay. AbbreviatedNames prefixes
// only "Ww.": "Str." already matches entry 39, and the full names stay.
INSTANTIATE_TEST_SUITE_P(
    Items, GroupFontItemsTest,
    ::testing::Values(ItemCase{"FullNames", 3, u"^font(Times)^size(14)^nfx(1)Winds", u"Ww.",
                               u"^font(Times)^size(14)^nfx(1)Strings", u"^font(Times)^size(10)^nfx(0)Str."},
                      ItemCase{"AbbreviatedNames", 4, u"^font(Maestro)^size(20)^nfx(0)Winds",
                               u"^font(Times)^size(10)^nfx(0)Ww.", u"Strings",
                               u"^font(Times)^size(10)^nfx(0)Str."}),
    CaseLabel);

TEST_F(VesselorGroupFontsTest, TheUndoStepHasTheItemsName) {
    ASSERT_EQ(Run(4), 1);
    EXPECT_STREQ(FXSim_UndoStepName(m_document, 0), "Vesselor - Reset Abbreviated Group Name Fonts");
}

TEST_F(VesselorGroupFontsTest, NamesAlreadyInTheFontAreNotWritten) {
    // After the first run, every abbreviated name already starts with entry 39's font.
    ASSERT_EQ(Run(4), 1);
    // Every name now starts with the font: a second run writes nothing, which a failing write shows.
    const std::string before = Dump();
    FXSim_FailCall("FX_SaveEData", m_document, 'txbl', 0);
    EXPECT_EQ(Run(4), 1);
    EXPECT_EQ(Dump(), before);
}

TEST_F(VesselorGroupFontsTest, AGroupWithoutSuchANameIsPassedOver) {
    // A group with neither name is added; the run still succeeds, and the other groups' names are
    // still reset.
    PutGroup({.group = 3, .start = 1, .end = 4});
    EXPECT_EQ(Run(4), 1);
    EXPECT_EQ(RawText(12), u"^font(Times)^size(10)^nfx(0)Ww.");
}

// One call made to fail, which one of them fails, and the alert text expected, with null meaning
// no alert is queued.
struct FailureCase {
    const char* label;
    const char* call;
    int nth;
    const char* alert;
};

class GroupFontFailureTest : public VesselorGroupFontsTest,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(GroupFontFailureTest, ChangesNothingAndSaysWhy) {
    const FailureCase& c = GetParam();
    const std::string before = Dump();
    // The failure is set on 'txbl' calls in this document, before anything is run.
    FXSim_FailCall(c.call, m_document, 'txbl', c.nth);
    if (c.alert) {
        // One answer is queued for the expected alert; a pending count of zero afterwards shows
        // the answer was used.
        FXSim_QueueAlertAnswer(1, 0, c.alert);
    }
    // Item 3 would have changed two full names, so a failure partway through must leave even the
    // first name as it was.
    EXPECT_EQ(Run(3), 0);
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(FXSim_UndoStepCount(m_document), 0u);
    EXPECT_EQ(FXSim_OpenEditCount(m_document), 0u);
}

// ALaterNameNotRead queues no alert, so its pending check holds trivially; the dump, undo and edit
// checks still apply.
INSTANTIATE_TEST_SUITE_P(
    Calls, GroupFontFailureTest,
    ::testing::Values(FailureCase{"SecondNameNotWritten", "FX_SaveEData", 2,
                                  "FinPIViriziData::Save: could not save a 'txbl' record."},
                      FailureCase{"ALaterNameNotRead", "FX_LoadEData", 3, nullptr}),
    CaseLabel);

TEST_F(VesselorGroupFontsTest, AFontEntryThatDoesNotLoadChangesNothing) {
    const std::string before = Dump();
    // Failing the font entry's load means no font is known, so the run must return 0 and leave the
    // document as it was.
    FXSim_FailCall("FX_LoadEData", m_document, EViriziFont_TAG, 0);
    FXSim_QueueAlertAnswer(1, -1, nullptr);
    EXPECT_EQ(Run(3), 0);
    EXPECT_EQ(Dump(), before);
}

// A document whose font table names "Times (Text)" (font 3), whose ')' would end the host's font command,
// and has no font 9: the group names stay as they are, run after run, and each run says why.
struct UnwritableFontCase {
    // A font number that cannot appear in a font command, and the alert that says why.
    const char* label;
    twobyte font;
    const char* alert;
};

// Fonts 1 Maestro, 2 Times and 3 "Times (Text)".
constexpr const char* kFontsScore = R"json({"format": "fxscore", "version": 2, "name": "Fonts",
    "base": {"staves": 4, "measures": 20}, "fonts": [{"number": 1, "name": "Maestro"},
    {"number": 2, "name": "Times"}, {"number": 3, "name": "Times (Text)"}]})json";

class GroupFontUnwritableTest : public VesselorTest,
                                public ::testing::WithParamInterface<UnwritableFontCase> {
protected:
    void SetUp() override {
        // The base SetUp runs first; its m_document is then replaced by the score opened from
        // JSON.
        VesselorTest::SetUp();
        const auto path = (std::filesystem::path(::testing::TempDir()) / "vesselor-fonts.json").string();
        // The temporary stream is flushed and closed at the end of this statement, before
        // FXSim_OpenScore reads the file.
        std::ofstream(path) << kFontsScore;
        m_document = FXSim_OpenScore(path.c_str());
        // If the score does not open, the assertion stops SetUp before any font entry or group is
        // written.
        ASSERT_NE(m_document, 0) << FXSim_LastError();
        // Entry 33 names the case's font at size 12, with effects 0.
        SetFontEntry(33, GetParam().font, 12, 0);
        PutGroup({.group = 1, .start = 1, .end = 2, .fullName = u"^font(Times)^size(16)^nfx(1)Woodwinds"});
    }
};

TEST_P(GroupFontUnwritableTest, LeavesTheNamesAndSaysWhyOnEveryRun) {
    // Two runs show that the refusal is not remembered: each run has to take its own queued alert
    // answer.
    for (int run = 1; run <= 2; ++run) {
        FXSim_QueueAlertAnswer(1, 0, GetParam().alert);
        // Run's result is not checked; what matters is the unchanged name and the alert answer
        // that was used.
        Run(3);
        EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u) << "run " << run;
        EXPECT_EQ(RawText(11), u"^font(Times)^size(16)^nfx(1)Woodwinds") << "run " << run;
        // No edit may be left open after a run that is refused.
        EXPECT_EQ(FXSim_OpenEditCount(m_document), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, GroupFontUnwritableTest,
    ::testing::Values(
        UnwritableFontCase{"ParenthesisInTheName", 3,
                           "tbool FinPIText::SetFirstFontInfoTo(const FinPIFo: A font command cannot "
                           "name a font whose name holds ')': the command would end there."},
        UnwritableFontCase{"FontTheDocumentLacks", 9,
                           "tbool FinPIText::SetFirstFontInfoTo(const FinPIFo: The document has no "
                           "font of that number, so no font command can name it."}),
    CaseLabel);

}  // namespace
}  // namespace vesselor_test
