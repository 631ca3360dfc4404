// Staff styles with their own dependents: finding them by name, their abbreviated name and its position,
// deletion, serialization and the copy between documents.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXBinding.h"
#include "FinPIHostVersion.h"
#include "FinPIStaffStyle.h"
#include "FinPIViriziCache.h"
#include "RecordIds.h"
#include "ScoreTest.h"
#include "StoredRecords.h"

namespace {

using case_names::PrintTo;

// Tag under which these tests store a style's shape-note details, keyed as DetailId(style, n, 0).
constexpr EXTAG kStyleShapeTag = 0x44154859;

// A text block numbered `number` showing raw text `number` of kind 'bl'.
void PutName(CMPER number, const std::u16string& text) {
    // The terminator is appended so the saved raw text keeps its final zero; the size passed is in
    // bytes, two per unit.
    const std::u16string terminated = text + u'\0';
    EDataID id = OtherId(number, 0);
    ASSERT_TRUE(FX_SaveEData('txbl', &id, terminated.data(),
                             static_cast<ufourbyte>(terminated.size() * sizeof(char16_t)), 0x11000000));
    EDTTextBlock2004 block{};
    block.textNumber = static_cast<twobyte>(number);
    // The two letters are packed into one word, 'b' in the high byte and 'l' in the low.
    block.textKind = ('b' << 8) | 'l';
    Put(EDTTextBlock2004_TAG, id, block, EDTTextBlock2004_VERSION);
}

std::u16string NameText(CMPER block) {
    // A block that does not load, or has no text, reads as empty so missing names compare as "".
    FinPIText text('txbl', static_cast<short>(block), 1);
    return text.IsLoaded() && text.RawText().Text() ? std::u16string(text.RawText().Text())
                                                    : std::u16string();
}

void PutStyle(CMPER number, const std::u16string& name, utwobyte mask1 = 0, utwobyte mask2 = 0,
              utwobyte flags = 0) {
    EDTStaffStyle2012 style{};
    // Only the name's units are copied; the zeroed record supplies the terminator as long as the
    // name is shorter than the field.
    std::copy(name.begin(), name.end(), style.name);
    style.useMask1 = mask1;
    style.useMask2 = mask2;
    style.flags = flags;
    Put(EDTStaffStyle2012_TAG, OtherId(number, 0), style, EDTStaffStyle2012_VERSION);
}

class FinPIStaffStyleTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        NewDocument(2, 4);
    }
    void TearDown() override {
        // The instrument cases change the global host version, so it is put back after each test;
        // m_version is read when the fixture is built, before any test changes it.
        FinPIHostVersion::value = m_version;
        ScoreTest::TearDown();
    }

    ufourbyte m_version = FinPIHostVersion::value;
};

struct InstrumentCase {
    const char* label;
    utwobyte versionWord;
    utwobyte mask1;
    utwobyte mask2;
    utwobyte mask3;
    tbool instrument;
};

class StaffStyleInstrumentTest : public FinPIStaffStyleTest,
                                 public ::testing::WithParamInterface<InstrumentCase> {};

TEST_P(StaffStyleInstrumentTest, AnInstrumentStyleTakesOverEverythingThatMakesTheInstrument) {
    const InstrumentCase& c = GetParam();
    // The case's word goes into the high 16 bits: 0x1100 gives 0x11000000.
    FinPIHostVersion::value = ufourbyte{c.versionWord} << 16;
    FinPIStaffStyle style(1, 0);
    style.useMask1 = c.mask1;
    style.useMask2 = c.mask2;
    style.useMask3 = c.mask3;
    EXPECT_EQ(style.IsInstrument(), c.instrument);
}

// AllMasks holds just the bits needed. Each "Missing" case drops one of them: 0x0004 from mask1,
// 0x0002 from mask2, or 0x0020 from mask3. MoreBitsToo shows extra bits do no harm, and OlderHost
// fails on the version alone.
INSTANTIATE_TEST_SUITE_P(
    Masks, StaffStyleInstrumentTest,
    ::testing::Values(InstrumentCase{"AllMasks", 0x1100, 0x01C4, 0x0003, 0x0020, 1},
                      InstrumentCase{"MoreBitsToo", 0x1200, 0xFFFF, 0x0C03, 0x0021, 1},
                      InstrumentCase{"OlderHost", 0x10FF, 0x01C4, 0x0003, 0x0020, 0},
                      InstrumentCase{"NotationMissing", 0x1100, 0x01C0, 0x0003, 0x0020, 0},
                      InstrumentCase{"AbbreviatedNameMissing", 0x1100, 0x01C4, 0x0001, 0x0020, 0},
                      InstrumentCase{"ThirdMaskMissing", 0x1100, 0x01C4, 0x0003, 0x0010, 0}),
    CaseLabel);

TEST_F(FinPIStaffStyleTest, LoadByNameFindsTheFirstOtherStyleOfThatName) {
    PutStyle(1, u"Slashes");
    PutStyle(2, u"Tacet");
    PutStyle(3, u"Slashes");
    FinPIStaffStyle style(0, 0);
    // The first search loads style 1; passing 1 the second time finds style 3, the next style with
    // that name, instead of style 1 again.
    ASSERT_TRUE(style.LoadByName(u"Slashes", 0));
    EXPECT_EQ(style.Cmper1(), 1);
    ASSERT_TRUE(style.LoadByName(u"Slashes", 1));
    EXPECT_EQ(style.Cmper1(), 3);
    EXPECT_FALSE(style.LoadByName(u"Slash", 0)) << "names compare whole";
    EXPECT_FALSE(style.IsLoaded());
    EXPECT_EQ(style.name[0], 0) << "a failed search clears the record";
}

TEST_F(FinPIStaffStyleTest, SetAbrvNameWritesTheTextAndUsesIt) {
    PutStyle(4, u"Solo");
    FinPIStaffStyle style(4, 0);
    ASSERT_TRUE(style.Load());
    const FinPIText text(u"Solo Vln.", 'txbl');
    // SetAbrvName stores the text, puts its number in abbrNameText and turns on kUsesAbbrName.
    ASSERT_TRUE(style.SetAbrvName(text));
    ASSERT_NE(style.abbrNameText, 0);
    EXPECT_NE(style.useMask2 & FinPIStaffStyle::kUsesAbbrName, 0);
    EXPECT_EQ(NameText(static_cast<CMPER>(style.abbrNameText)), u"Solo Vln.");
    const twobyte first = style.abbrNameText;
    // A second call reuses the existing number and overwrites that text rather than adding a new
    // one.
    ASSERT_TRUE(style.SetAbrvName(FinPIText(u"S.", 'txbl')));
    EXPECT_EQ(style.abbrNameText, first) << "the style's text is written over";
    EXPECT_EQ(NameText(static_cast<CMPER>(first)), u"S.");
}

TEST_F(FinPIStaffStyleTest, SetAbrvNamePosUsesThePositionOnlyWhenPositioned) {
    PutStyle(2, u"Solo", 0, FinPIStaffStyle::kUsesAbbrNamePos);
    FinPIStaffStyle style(2, 0);
    ASSERT_TRUE(style.Load());
    FinPINamePos pos('otns', 1);
    pos.words0[0] = -20;
    // With 1 the position is stored under 'otNY' with kPositionedFlag and the use bit is set. With
    // 0 the use bit is cleared and the stored record stays but its flags become 0.
    ASSERT_TRUE(style.SetAbrvNamePos(pos, 1));
    MyEDTNamePos stored{};
    ASSERT_TRUE(Stored('otNY', OtherId(2, 0), stored, MyEDTNamePos_VERSION));
    EXPECT_EQ(stored.words0[0], -20);
    EXPECT_EQ(stored.flags, FinPINamePos::kPositionedFlag);
    EXPECT_NE(style.useMask2 & FinPIStaffStyle::kUsesAbbrNamePos, 0);
    ASSERT_TRUE(style.SetAbrvNamePos(pos, 0));
    EXPECT_EQ(style.useMask2 & FinPIStaffStyle::kUsesAbbrNamePos, 0);
    ASSERT_TRUE(Stored('otNY', OtherId(2, 0), stored, MyEDTNamePos_VERSION));
    EXPECT_EQ(stored.flags, 0);
}

TEST_F(FinPIStaffStyleTest, DeletingAStyleDeletesItsOwnDependentsOnly) {
    PutName(7, u"Solo");
    PutStyle(3, u"Solo", FinPIStaffStyle::kUsesNotation, FinPIStaffStyle::kUsesFullName, 0x2000);
    {
        FinPIStaffStyle style(3, 0);
        ASSERT_TRUE(style.Load());
        style.fullNameText = 7;
        ASSERT_TRUE(style.Save());
    }
    // Five position words followed by flags 0.
    const MyEDTNamePos pos{{1, 2, 3, 4, 5}, 0};
    Put('otNy', OtherId(3, 0), pos, MyEDTNamePos_VERSION);
    Put('otNS', OtherId(3, 0), pos, MyEDTNamePos_VERSION);
    EDTDrumStaff2010 drum{};
    drum.percussionMap = 1;
    Put('otFY', OtherId(3, 0), drum, EDTDrumStaff2010_VERSION);
    EDTShapeNotes2012 shapes{};
    shapes.words0[0] = 1;
    Put(kStyleShapeTag, DetailId(3, 2, 0), shapes, EDTShapeNotes2012_VERSION);
    FinPIStaffStyle style(3, 0);
    ASSERT_TRUE(style.Load());
    ASSERT_TRUE(style.Delete());
    for (const auto& [tag, id] :
         std::vector<std::pair<EXTAG, EDataID>>{{EDTStaffStyle2012_TAG, OtherId(3, 0)},
                                                {EDTTextBlock2004_TAG, OtherId(7, 0)},
                                                {'txbl', OtherId(7, 0)},
                                                {'otNy', OtherId(3, 0)},
                                                {'otFY', OtherId(3, 0)},
                                                {kStyleShapeTag, DetailId(3, 2, 0)}}) {
        EXPECT_FALSE(Exists(tag, id)) << std::hex << tag;
    }
    // 'otNS' belongs to staff 3, not style 3, though both share the number 3.
    EXPECT_TRUE(Exists('otNS', OtherId(3, 0))) << "the staff's own record stays";
}

// Style 5 of the current document: names, a positioned abbreviated name, a drum staff and the shape
// notes of half notes, all in use.
void PutFullStyle() {
    PutName(8, u"^font(Palatino)Tutti");
    PutName(9, u"Tu.");
    EDTStaffStyle2012 style{};
    const std::u16string name = u"Tutti";
    std::copy(name.begin(), name.end(), style.name);
    style.useMask1 = FinPIStaffStyle::kUsesNotation;
    style.useMask2 =
        FinPIStaffStyle::kUsesFullName | FinPIStaffStyle::kUsesAbbrName | FinPIStaffStyle::kUsesAbbrNamePos;
    style.flags = 0x2000 | 0x0080;
    style.fullNameText = 8;
    style.abbrNameText = 9;
    style.altNotation = 2;
    Put(EDTStaffStyle2012_TAG, OtherId(5, 0), style, EDTStaffStyle2012_VERSION);
    const MyEDTNamePos pos{{-30, 6, 0, 0, 0}, FinPINamePos::kPositionedFlag};
    Put('otNY', OtherId(5, 0), pos, MyEDTNamePos_VERSION);
    EDTDrumStaff2010 drum{};
    drum.percussionMap = 3;
    Put('otFY', OtherId(5, 0), drum, EDTDrumStaff2010_VERSION);
    EDTShapeNotes2012 half{};
    half.words0[10] = 4;
    Put(kStyleShapeTag, DetailId(5, 2, 0), half, EDTShapeNotes2012_VERSION);
}

// What a copy of style 5 must hold, checked in the current document on style `number`.
void ExpectFullStyle(CMPER number) {
    FinPIStaffStyle copy(number, 0);
    ASSERT_TRUE(copy.Load());
    EXPECT_EQ(std::u16string(copy.name), u"Tutti");
    EXPECT_EQ(copy.altNotation, 2);
    EXPECT_EQ(NameText(static_cast<CMPER>(copy.fullNameText)), u"^font(Palatino)Tutti");
    EXPECT_EQ(NameText(static_cast<CMPER>(copy.abbrNameText)), u"Tu.");
    MyEDTNamePos pos{};
    ASSERT_TRUE(Stored('otNY', OtherId(number, 0), pos, MyEDTNamePos_VERSION));
    EXPECT_EQ(pos.words0[0], -30);
    EXPECT_EQ(pos.flags, FinPINamePos::kPositionedFlag);
    EDTDrumStaff2010 drum{};
    ASSERT_TRUE(Stored('otFY', OtherId(number, 0), drum, EDTDrumStaff2010_VERSION));
    EXPECT_EQ(drum.percussionMap, 3);
    EDTShapeNotes2012 half{};
    ASSERT_TRUE(Stored(kStyleShapeTag, DetailId(number, 2, 0), half, EDTShapeNotes2012_VERSION));
    EXPECT_EQ(half.words0[10], 4);
    // Only the half-note detail was put, so detail 0 must not appear.
    EXPECT_FALSE(Exists(kStyleShapeTag, DetailId(number, 0, 0)));
    // kUsesFullNamePos is not in the style's mask, so no full-name position is created.
    EXPECT_FALSE(Exists('otNy', OtherId(number, 0))) << "the full name's position is not in use";
}

TEST_F(FinPIStaffStyleTest, ASerializedStyleIsRebuiltWithItsDependentsInAnotherDocument) {
    PutFullStyle();
    FinPIStaffStyle source(5, 0);
    ASSERT_TRUE(source.Load());
    std::vector<unsigned char> block(static_cast<std::size_t>(source.GetSerializedSize()));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(source.GetSerialized(block.data(), static_cast<long>(block.size())));

    NewDocument(2, 2);
    // Text 8 is already taken in the target, so the copy's full name must land on another number
    // and leave this text alone.
    PutName(8, u"Something else");
    FinPIStaffStyle target(5, 0);
    ASSERT_TRUE(target.PutSerialized(block.data(), static_cast<long>(block.size())));
    ASSERT_TRUE(target.Commit());
    ExpectFullStyle(5);
    EXPECT_EQ(NameText(8), u"Something else") << "the target's own text stays";
}

TEST_F(FinPIStaffStyleTest, AStyleIsCopiedWithItsDependentsThroughACacheOfItsDocument) {
    PutFullStyle();
    // The cache is built on the first document and outlives the NewDocument call below, still
    // holding style 5 and its dependents.
    FinPIViriziCache cache(FXBinding::GetCurrentViriziDocument());
    FinPIStaffStyle original(5, 0);
    ASSERT_TRUE(original.Load());
    ASSERT_TRUE(original.CacheThis(cache, 1, 1));

    NewDocument(2, 2);
    // Style 1 is taken in the target, so the copy must be given another number.
    PutStyle(1, u"Other");
    FinPIStaffStyle fromCache(5, 0);
    EDataID target{};
    short hasTarget = 0;
    // The target ID and hasTarget flag are written by LoadFromCache; this test does not check
    // them.
    ASSERT_TRUE(fromCache.LoadFromCache(cache, target, hasTarget));
    FinPIStaffStyle copy(0, 0);
    ASSERT_TRUE(copy.CopyWithDependents(fromCache, cache, 1, 1, nullptr, 1));
    ASSERT_NE(copy.Cmper1(), 1);
    ExpectFullStyle(copy.Cmper1());
}

TEST_F(FinPIStaffStyleTest, StylesDifferingInAUsedNameAreNotTheSame) {
    PutName(8, u"Solo");
    PutName(9, u"Tutti");
    PutStyle(1, u"A", 0, FinPIStaffStyle::kUsesFullName);
    PutStyle(2, u"A", 0, FinPIStaffStyle::kUsesFullName);
    FinPIStaffStyle first(1, 0);
    FinPIStaffStyle second(2, 0);
    ASSERT_TRUE(first.Load());
    ASSERT_TRUE(second.Load());
    first.fullNameText = 8;
    second.fullNameText = 9;
    FinPIViriziCache cache(FXBinding::GetCurrentViriziDocument());
    // With kUsesFullName set, styles with equal names and masks still differ when their full-name
    // texts differ.
    EXPECT_FALSE(first.IsSame(second, cache));
    second.fullNameText = 8;
    // The same text number makes them equal again.
    EXPECT_TRUE(first.IsSame(second, cache));
    second.useMask3 = 1;
    EXPECT_FALSE(first.IsSame(second, cache)) << "the use masks are compared";
}

TEST_F(FinPIStaffStyleTest, ComparingWithAnotherKindOfRecordFails) {
    const FinPIStaffStyle style(1, 0);
    const FinPINamePos pos('otNy', 1);
    FinPIViriziCache cache(FXBinding::GetCurrentViriziDocument());
    // A FinPINamePos is a different kind of record, so IsSame returns false and parks the failed
    // cast as the pending error.
    EXPECT_FALSE(style.IsSame(pos, cache));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
}

}  // namespace
