// Items 1 and 2: the names of the score's staves, and the names staff styles put in their place, start
// with the document's font for staff names.
#include <string>

#include "CaseNames.h"
#include "ScoreRoundTrip.h"
#include "StaffGroupRecords.h"
#include "StaffStyle.h"
#include "VesselorTest.h"

namespace vesselor_test {
namespace {

using case_names::PrintTo;

// Raw text and block n + 1 is a name of staff (or style) n / 100: n + 1 the full, n + 2 the abbreviated.
void NameStaff(twobyte staff, const std::u16string& full, const std::u16string& abbreviated) {
    // The staff number times 100 gives the base of its text block numbers: staff 3 has base 300,
    // so its full name goes in block 301 and its abbreviated name in 302. These are the numbers
    // the tests read back with RawText.
    const auto base = static_cast<CMPER>(100 * staff);
    EditStaff(staff, [&](EDTStaffSpec2012& spec) {
        // An empty name writes no text block and leaves the field 0. Staff 2's abbreviated name is
        // left this way, so it is absent from every expectation.
        spec.fullNameText = full.empty() ? twobyte{0} : PutNameText(static_cast<CMPER>(base + 1), full);
        spec.abbrNameText =
            abbreviated.empty() ? twobyte{0} : PutNameText(static_cast<CMPER>(base + 2), abbreviated);
    });
}

// Writes staff style number `number` with its two names in blocks 100 × number + 1 and + 2, so
// style 5 uses 501 and 502. In the tests, useMask2 bit 0x0001 makes the style's full name the one
// that gets reset, and bit 0x0002 its abbreviated name.
void PutStyle(CMPER number, utwobyte uses, const std::u16string& full, const std::u16string& abbreviated) {
    EDTStaffStyle2012 style{};
    style.useMask2 = uses;
    style.fullNameText = PutNameText(static_cast<CMPER>(100 * number + 1), full);
    style.abbrNameText = PutNameText(static_cast<CMPER>(100 * number + 2), abbreviated);
    style.name[0] = u'S';
    // The style record is keyed by its own number, just as the text blocks are.
    EDataID id = OtherId(number, 0);
    ASSERT_TRUE(FX_SaveEData(EDTStaffStyle2012_TAG, &id, &style, sizeof style, EDTStaffStyle2012_VERSION));
}

// Entry 31 (full staff names) is Times 14 bold, entry 32 (abbreviated) Times 9. Staff 3's full name has the
// font already, staff 4 has no names; style 5 takes over the full name, style 6 the abbreviated one.
class VesselorStaffFontsTest : public VesselorTest {
protected:
    // Font number 2 is the font the expectations write as ^font(Times). Entry 31 (14, effects 1)
    // becomes the prefix "^font(Times)^size(14)^nfx(1)", and entry 32 (9, effects 0) becomes
    // "^font(Times)^size(9)^nfx(0)".
    void SetUp() override {
        VesselorTest::SetUp();
        SetFontEntry(31, 2, 14, 1);
        SetFontEntry(32, 2, 9, 0);
        // The full name carries a different font, so item 1 must replace its tags. The abbreviated
        // name has no tags, so item 2 must put the prefix in front of it.
        NameStaff(1, u"^font(Maestro)^size(20)^nfx(0)Flute", u"Fl.");
        NameStaff(2, u"Oboe", u"");
        // The full name already matches entry 31, so block 301 is expected unchanged under both
        // items. The Arial abbreviated name differs from entry 32, so item 2 replaces it.
        NameStaff(3, u"^font(Times)^size(14)^nfx(1)Clarinet", u"^font(Arial)^size(8)^nfx(0)Cl.");
        // Style 5's bit selects its full name, "Solo", and style 6's selects its abbreviated name,
        // "Tt.". Their other names are expected to stay as written.
        PutStyle(5, 0x0001, u"Solo", u"S.");
        PutStyle(6, 0x0002, u"Tutti", u"Tt.");
    }
};

// Each pointer is the raw text a block must hold after the item runs: flute 101, fl 102, oboe 201,
// cl 302, solo 501, s 502, tt 602. Blocks 301 and 601 are the same in both cases, so the test
// checks them directly.
struct StaffFontsItemCase {
    const char* label;
    twobyte item;
    const char16_t* flute;
    const char16_t* fl;
    const char16_t* oboe;
    const char16_t* cl;
    const char16_t* solo;
    const char16_t* s;
    const char16_t* tt;
};

class StaffFontItemsTest : public VesselorStaffFontsTest,
                           public ::testing::WithParamInterface<StaffFontsItemCase> {};

TEST_P(StaffFontItemsTest, ResetsTheNamesOfItsKindThatStavesAndStylesShow) {
    const StaffFontsItemCase& c = GetParam();
    const std::string before = Dump();
    // A return of 1 means the item ran and edited the document.
    EXPECT_EQ(Run(c.item), 1);
    EXPECT_EQ(RawText(101), c.flute);
    EXPECT_EQ(RawText(102), c.fl);
    EXPECT_EQ(RawText(201), c.oboe);
    EXPECT_EQ(RawText(301), u"^font(Times)^size(14)^nfx(1)Clarinet");
    EXPECT_EQ(RawText(302), c.cl);
    EXPECT_EQ(RawText(501), c.solo);
    EXPECT_EQ(RawText(502), c.s);
    EXPECT_EQ(RawText(601), u"Tutti");
    EXPECT_EQ(RawText(602), c.tt);
    ExpectScoreRoundTrips(m_document);
    // Every name the item rewrites goes into one undo step. Undoing it must bring back the
    // document exactly as dumped before the run.
    ASSERT_EQ(FXSim_UndoStepCount(m_document), 1u);
    ASSERT_TRUE(FXSim_Undo(m_document));
    EXPECT_EQ(Dump(), before);
}

// Item 1 touches only full names: "Fl." stays as it is, and "Oboe" gains the 14-point prefix. Item
// 2 touches only abbreviated names: the Maestro "Flute" stays, and "Cl." trades its Arial tags for
// the 9-point prefix.
INSTANTIATE_TEST_SUITE_P(
    Items, StaffFontItemsTest,
    ::testing::Values(StaffFontsItemCase{"FullNames", 1, u"^font(Times)^size(14)^nfx(1)Flute", u"Fl.",
                                         u"^font(Times)^size(14)^nfx(1)Oboe",
                                         u"^font(Arial)^size(8)^nfx(0)Cl.",
                                         u"^font(Times)^size(14)^nfx(1)Solo", u"S.", u"Tt."},
                      StaffFontsItemCase{"AbbreviatedNames", 2, u"^font(Maestro)^size(20)^nfx(0)Flute",
                                         u"^font(Times)^size(9)^nfx(0)Fl.", u"Oboe",
                                         u"^font(Times)^size(9)^nfx(0)Cl.", u"Solo", u"S.",
                                         u"^font(Times)^size(9)^nfx(0)Tt."}),
    CaseLabel);

TEST_F(VesselorStaffFontsTest, TheUndoStepHasTheItemsName) {
    ASSERT_EQ(Run(1), 1);
    EXPECT_STREQ(FXSim_UndoStepName(m_document, 0), "Vesselor - Reset Full Staff Name Fonts");
}

// The first run puts every abbreviated name into entry 32's font. The second run then returns 1
// and leaves the dump equal even with saves of text blocks set to fail, which can hold only if it
// writes none of them.
TEST_F(VesselorStaffFontsTest, NamesAlreadyInTheFontAreNotWritten) {
    ASSERT_EQ(Run(2), 1);
    const std::string before = Dump();
    FXSim_FailCall("FX_SaveEData", m_document, 'txbl', 0);
    EXPECT_EQ(Run(2), 1);
    EXPECT_EQ(Dump(), before);
}

// call and nth choose which host call fails and on which occurrence. alert is the text of the
// message the plug-in must show, or nullptr when none is expected.
struct StaffFontsFailureCase {
    const char* label;
    const char* call;
    int nth;
    const char* alert;
};

class StaffFontFailureTest : public VesselorStaffFontsTest,
                             public ::testing::WithParamInterface<StaffFontsFailureCase> {};

// An answer is queued only when an alert is expected. A pending count of 0 then shows that the
// alert was shown and answered.
TEST_P(StaffFontFailureTest, ChangesNothingAndSaysWhy) {
    const StaffFontsFailureCase& c = GetParam();
    const std::string before = Dump();
    FXSim_FailCall(c.call, m_document, 'txbl', c.nth);
    if (c.alert) {
        FXSim_QueueAlertAnswer(1, 0, c.alert);
    }
    EXPECT_EQ(Run(1), 0);
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    // Run returns 0 and the dump is unchanged. This must hold even when names written before the
    // failure have to be taken back, and it must leave neither an undo step nor an open edit.
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(FXSim_UndoStepCount(m_document), 0u);
    EXPECT_EQ(FXSim_OpenEditCount(m_document), 0u);
}

// In the first case one name has already been saved when the second save fails. In the second case
// the first load fails before anything is written, and no alert is expected.
INSTANTIATE_TEST_SUITE_P(
    Calls, StaffFontFailureTest,
    ::testing::Values(StaffFontsFailureCase{"SecondNameNotWritten", "FX_SaveEData", 2,
                                            "FinPIViriziData::Save: could not save a 'txbl' record."},
                      StaffFontsFailureCase{"TheFirstNameNotRead", "FX_LoadEData", 1, nullptr}),
    CaseLabel);

}  // namespace
}  // namespace vesselor_test
