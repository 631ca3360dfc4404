// Host answers kept for a step: preferences read once per document, the current document and the layer
// count asked once, and none of them served after the plug-in or the host changed what they rest on.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "CaseNames.h"
#include "FXBinding.h"
#include "FXFunctions.h"
#include "FXSim.h"
#include "FinPIDoc.h"
#include "FinPIHostAnswers.h"
#include "FinPIPrefRecords.h"
#include "FinPIUtil.h"
#include "FrameworkTest.h"

namespace {

using PrefWords = decltype(EDTOther12::words);

// The clef preferences ('ot13'): word 2 is the clef-change percentage.
constexpr short kClefRecord = 13;
// The font table ('ot24'): each 12-byte record holds two 6-byte font entries ('pfdf').
constexpr short kFontTableRecord = 24;

class FinPIHostAnswersTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        m_doc = NewDocument();
    }

    static twobyte Percent() { return FinPIDoc(FXBinding::GetCurrentViriziDocument()).ClefChangePercent(); }
    // Written through the framework, as a plug-in writes it.
    static void SetPercent(twobyte percent) {
        PrefWords words{};
        ASSERT_GT(FinPIUtil::QLFX_MiscPrefDataIO(FinPIUtil::IO_LOAD, kClefRecord, words, sizeof words), 0);
        words[2] = percent;
        ASSERT_GT(FinPIUtil::QLFX_MiscPrefDataIO(FinPIUtil::IO_SAVE, kClefRecord, words, sizeof words), 0);
    }
    // Written by the host itself, between steps.
    static void HostSetsPercent(twobyte percent) {
        EDataID id{};
        id.other.cmper1 = 0xFFFE;
        PrefWords words{};
        ufourbyte size = sizeof words;
        const EXTAG tag = FinPIUtil::MiscPrefTag(kClefRecord);
        ASSERT_TRUE(FX_LoadEData(tag, &id, words, &size, 0x11000000));
        words[2] = percent;
        ASSERT_TRUE(FX_SaveEData(tag, &id, words, sizeof words, 0x11000000));
    }
    void FailEveryRead(EXTAG tag) const { FXSim_FailCall("FX_LoadEData", m_doc, tag, 0); }

    utwobyte m_doc = 0;
};

TEST_F(FinPIHostAnswersTest, APreferenceIsAskedOfTheHostOncePerStep) {
    SetPercent(61);
    const FinPIHostAnswers::Step step;
    EXPECT_EQ(Percent(), 61);
    FailEveryRead(FinPIUtil::MiscPrefTag(kClefRecord));
    EXPECT_EQ(Percent(), 61);
    FinPISizePrefs sizes;
    ASSERT_TRUE(sizes.Load());
    FailEveryRead(EDTSizePrefs_TAG);
    FinPISizePrefs again;
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(std::memcmp(static_cast<const EDTSizePrefs*>(&sizes), static_cast<const EDTSizePrefs*>(&again),
                          sizeof(EDTSizePrefs)),
              0);
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPIHostAnswersTest, OutsideAStepEveryReadAsksTheHost) {
    EXPECT_NE(Percent(), 0);
    FailEveryRead(FinPIUtil::MiscPrefTag(kClefRecord));
    EXPECT_EQ(Percent(), 0);
    EXPECT_EQ(PendingTag(), FinPIUtil::MiscPrefTag(kClefRecord));
}

TEST_F(FinPIHostAnswersTest, APreferenceTheStepSavesIsReadBack) {
    const FinPIHostAnswers::Step step;
    SetPercent(40);
    EXPECT_EQ(Percent(), 40);
    SetPercent(75);
    EXPECT_EQ(Percent(), 75);
    FinPISizePrefs sizes;
    ASSERT_TRUE(sizes.Load());
    const EDTSizePrefs before = sizes;
    sizes.words0[0] = static_cast<twobyte>(before.words0[0] + 9);
    ASSERT_TRUE(sizes.Save());
    FinPISizePrefs reread;
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(+reread.words0[0], before.words0[0] + 9);
}

// Font entry 1 ('pfdf') is the second half of the first font-table record ('ot24'): writing the table
// drops the entry read before.
TEST_F(FinPIHostAnswersTest, WritingOneViewOfADatumDropsTheOthers) {
    EDataID entry{};
    entry.prefs.number = 1;
    EViriziFont font{};
    font.size = 12;
    ASSERT_TRUE(FXBinding::SaveEData(EViriziFont_TAG, &entry, &font, sizeof font, EViriziFont_VERSION));
    const FinPIHostAnswers::Step step;
    ufourbyte size = sizeof font;
    ASSERT_TRUE(FXBinding::LoadEData(EViriziFont_TAG, &entry, &font, &size, EViriziFont_VERSION));
    ASSERT_EQ(+font.size, 12);
    PrefWords table{};
    ASSERT_GT(FinPIUtil::QLFX_MiscPrefDataIO(FinPIUtil::IO_LOAD, kFontTableRecord, table, sizeof table), 0);
    ASSERT_EQ(table[4], 12);
    table[4] = 14;
    ASSERT_GT(FinPIUtil::QLFX_MiscPrefDataIO(FinPIUtil::IO_SAVE, kFontTableRecord, table, sizeof table), 0);
    EViriziFont reread{};
    size = sizeof reread;
    ASSERT_TRUE(FXBinding::LoadEData(EViriziFont_TAG, &entry, &reread, &size, EViriziFont_VERSION));
    EXPECT_EQ(+reread.size, 14);
}

TEST_F(FinPIHostAnswersTest, AnUndoneEditDropsWhatItTookBack) {
    SetPercent(50);
    const FinPIHostAnswers::Step step;
    ASSERT_TRUE(FXBinding::StartFinaleEdit("percent"));
    SetPercent(90);
    EXPECT_EQ(Percent(), 90);
    FXBinding::CancelFinaleEdit();
    EXPECT_EQ(Percent(), 50);
}

TEST_F(FinPIHostAnswersTest, TwoDocumentsSwitchedBetweenSteps) {
    const utwobyte other = NewDocument();
    HostSetsPercent(22);
    ASSERT_EQ(FX_SetCurrentViriziDocument(m_doc, FXBinding::kInterfaceVersion), 1);
    HostSetsPercent(11);
    {
        const FinPIHostAnswers::Step step;
        EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), m_doc);
        EXPECT_EQ(Percent(), 11);
    }
    ASSERT_EQ(FX_SetCurrentViriziDocument(other, FXBinding::kInterfaceVersion), 1);
    HostSetsPercent(33);
    {
        const FinPIHostAnswers::Step step;
        EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), other);
        EXPECT_EQ(Percent(), 33);
        ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(m_doc));
        EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), m_doc);
        EXPECT_EQ(Percent(), 11);
    }
}

TEST_F(FinPIHostAnswersTest, TheLayerCountIsAskedAgainInTheNextStep) {
    FXSim_SetMaxLayers(4);
    {
        const FinPIHostAnswers::Step step;
        EXPECT_EQ(FXBinding::GetMaxLayers(), 4);
    }
    FXSim_SetMaxLayers(2);
    const FinPIHostAnswers::Step step;
    EXPECT_EQ(FXBinding::GetMaxLayers(), 2);
}

TEST_F(FinPIHostAnswersTest, StepsNestAndTheOutermostEndsThem) {
    EXPECT_FALSE(FinPIHostAnswers::InStep());
    {
        const FinPIHostAnswers::Step outer;
        const auto era = FinPIHostAnswers::Era();
        {
            const FinPIHostAnswers::Step inner;
            EXPECT_TRUE(FinPIHostAnswers::InStep());
        }
        EXPECT_TRUE(FinPIHostAnswers::InStep());
        EXPECT_NE(FinPIHostAnswers::Era(), era) << "what the inner step did may have changed anything";
    }
    EXPECT_FALSE(FinPIHostAnswers::InStep());
}

// The answers of frames gone serve the next frames asked for, emptied first; answers that a handle still
// holds are never given to another frame.
TEST_F(FinPIHostAnswersTest, AnswersOfAFrameGoneServeAnotherOnlyEmptiedAndNeverWhileHeld) {
    const auto make = [] { return std::make_shared<int>(0); };
    const auto dropAll = [](void* answers) { *static_cast<int*>(answers) = 0; };
    const auto ask = [&](twobyte measure) {
        return std::static_pointer_cast<int>(FinPIHostAnswers::FrameAnswers(
            FinPIHostAnswers::Shared::kEntries, {m_doc, 0, 1, measure, 0}, make, dropAll));
    };
    const FinPIHostAnswers::Step step;
    *ask(1) = 1;
    const std::shared_ptr<int> held = ask(2);
    *held = 2;
    {
        // Steps nest: the inner one moves the context, and every frame's answers go.
        const FinPIHostAnswers::Step inner;
    }
    const std::shared_ptr<int> third = ask(3);
    const std::shared_ptr<int> fourth = ask(4);
    EXPECT_EQ(*third, 0);
    EXPECT_EQ(*fourth, 0);
    EXPECT_NE(third, held);
    EXPECT_NE(fourth, held);
    EXPECT_NE(third, fourth);
    EXPECT_EQ(*held, 2);
}

// Staff answers are kept for the frames asked for last: one asked for again soon keeps its answers, one
// asked for again after many others finds none.
TEST_F(FinPIHostAnswersTest, AFrameAskedForAgainSoonKeepsItsStaffAnswers) {
    const auto make = [] { return std::make_shared<int>(0); };
    const auto dropAll = [](void* answers) { *static_cast<int*>(answers) = 0; };
    const auto ask = [&](twobyte measure) {
        return std::static_pointer_cast<int>(FinPIHostAnswers::FrameAnswers(
            FinPIHostAnswers::Shared::kStaff, {m_doc, 0, 1, measure, 0}, make, dropAll));
    };
    const auto askAll = [&](twobyte from, twobyte to) {
        for (twobyte measure = from; measure <= to; ++measure) {
            *ask(measure) = measure;
        }
    };
    const FinPIHostAnswers::Step step;
    askAll(1, 100);
    for (const twobyte measure : {100, 90, 50, 10}) {
        EXPECT_EQ(*ask(measure), measure) << measure;
    }
    askAll(101, 1000);
    EXPECT_EQ(*ask(10), 0);
    EXPECT_EQ(*ask(999), 999);
}

using case_names::PrintTo;

// A plug-in that passes over every measure of a staff twice in one step, in each layer it holds: how many
// measures, in how many layers.
struct PassCase {
    const char* name;
    twobyte measures;
    twobyte layers;
};

class FinPIHostAnswersPassTest : public FinPIHostAnswersTest, public ::testing::WithParamInterface<PassCase> {
protected:
    // Asks for the entry answers of every frame of staff 1 in measure order, the layers of each measure in
    // turn; how many of them were made anew, or emptied of another frame's answers.
    int Pass() {
        int made = 0;
        const auto make = [&made] {
            ++made;
            return std::make_shared<int>(0);
        };
        const auto dropAll = [&made](void*) { ++made; };
        for (twobyte measure = 1; measure <= GetParam().measures; ++measure) {
            for (twobyte layer = 0; layer < GetParam().layers; ++layer) {
                FinPIHostAnswers::FrameAnswers(FinPIHostAnswers::Shared::kEntries,
                                               {m_doc, 0, 1, measure, layer}, make, dropAll);
            }
        }
        return made;
    }
};

TEST_P(FinPIHostAnswersPassTest, TheSecondPassOverAStaffFindsTheFirstPasssAnswers) {
    const FinPIHostAnswers::Step step;
    EXPECT_EQ(Pass(), GetParam().measures * GetParam().layers);
    EXPECT_EQ(Pass(), 0) << "every frame of the staff is kept from one pass to the next";
}

INSTANTIATE_TEST_SUITE_P(Staves, FinPIHostAnswersPassTest,
                         ::testing::Values(PassCase{"Short", 100, 1}, PassCase{"Long", 5000, 1},
                                           PassCase{"LongInTwoLayers", 3000, 2}),
                         CaseLabel);

}  // namespace
