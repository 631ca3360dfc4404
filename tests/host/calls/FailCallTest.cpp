/*
 * Tests FXSim_FailCall, which makes a named engine call fail. Its arguments are the call name, a
 * document, a tag and which matching call fails; the tests pass 0 for the document or tag to match
 * any, and an nth of 0 to fail every match. The parameterised suite makes each record call fail
 * once on record {2,0}, checks that nothing changed, then that the same call succeeds. The filter
 * suite covers tag and document filters, reset, edits, switching documents, mass edits and refused
 * arguments.
 */
#include <functional>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "RecordTestHelpers.h"

namespace {

using case_names::PrintTo;

// A document with records {1,0} {2,0} {3,0} of kPlainTag; each call acts on {2,0}.
struct FailCase {
    const char* name;
    const char* call;
    // Makes the call on the id and buffer it is given and returns the engine's result.
    std::function<tbool(EDataID&, Bytes&)> invoke;
};

class FailCallTest : public EngineTestWithParam<FailCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("fail", 1, 1);
        for (CMPER number = 1; number <= 3; ++number) {
            ASSERT_TRUE(Save(kPlainTag, OtherId(number, 0), {static_cast<std::uint8_t>(number)}));
        }
    }
    utwobyte document = 0;
};

TEST_P(FailCallTest, NthCallFailsWithoutChangingAnything) {
    const FailCase& c = GetParam();
    // Only the first call of that name fails.
    FXSim_FailCall(c.call, 0, 0, 1);
    const std::string before = FXSim_DumpDocument(document);
    EDataID id = OtherId(2, 0);
    // Filled with 0xEE so that any write by the failed call shows.
    Bytes buffer(4, 0xEE);
    EXPECT_EQ(c.invoke(id, buffer), 0);
    // Next and Previous would move the id on success, so an unchanged id proves the failure left
    // it alone.
    EXPECT_EQ(WordsOf(id), WordsOf(OtherId(2, 0)));
    EXPECT_EQ(buffer, Bytes(4, 0xEE));
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    // The second call matches again but is no longer the first, so it succeeds.
    EXPECT_NE(c.invoke(id, buffer), 0);
}

INSTANTIATE_TEST_SUITE_P(
    RecordCalls, FailCallTest,
    ::testing::Values(FailCase{"Load", "FX_LoadEData",
                               [](EDataID& id, Bytes& buffer) {
                                   // In and out: the buffer's capacity going in.
                                   ufourbyte size = 4;
                                   return FX_LoadEData(kPlainTag, &id, buffer.data(), &size, kVersion);
                               }},
                      FailCase{"Next", "FX_NextEData",
                               [](EDataID& id, Bytes& buffer) {
                                   return FX_NextEData(kPlainTag, &id, buffer.data(), 4, kVersion);
                               }},
                      FailCase{"Previous", "FX_PreviousEData",
                               [](EDataID& id, Bytes& buffer) {
                                   return FX_PreviousEData(kPlainTag, &id, buffer.data(), 4, kVersion);
                               }},
                      FailCase{"Save", "FX_SaveEData",
                               [](EDataID& id, Bytes&) {
                                   const Bytes record{9, 9};
                                   return FX_SaveEData(kPlainTag, &id, record.data(), 2, kVersion);
                               }},
                      FailCase{"Create", "FX_CreateEData",
                               [](EDataID& id, Bytes&) {
                                   const Bytes record{9, 9};
                                   return FX_CreateEData(kPlainTag, &id, record.data(), 2, kVersion);
                               }},
                      FailCase{"Delete", "FX_DeleteEData",
                               [](EDataID& id, Bytes&) { return FX_DeleteEData(kPlainTag, &id, kVersion); }}),
    CaseLabel);

class FailCallFilterTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("fail", 1, 1);
    }
    utwobyte document = 0;
};

TEST_F(FailCallFilterTest, OnlyTheNthMatchingCallFails) {
    // Counts only saves of kPlainTag: the 'zzUU' save is not a match, so the third save overall is
    // the second match.
    FXSim_FailCall("FX_SaveEData", 0, kPlainTag, 2);
    EXPECT_TRUE(Save(kPlainTag, OtherId(1, 0), {1}));
    EXPECT_TRUE(Save('zzUU', OtherId(1, 0), {1}));
    EXPECT_FALSE(Save(kPlainTag, OtherId(2, 0), {1}));
    EXPECT_TRUE(Save(kPlainTag, OtherId(3, 0), {1}));
    // The failed save created nothing.
    EXPECT_FALSE(Exists(kPlainTag, OtherId(2, 0)));
}

TEST_F(FailCallFilterTest, NthZeroFailsEveryMatchingCall) {
    FXSim_FailCall("FX_LoadEData", document, 0, 0);
    EXPECT_FALSE(Exists(EDTMeasureSpec2005_TAG, OtherId(1, 0)));
    // With nth 0 every load in the document fails, not just the first.
    EXPECT_FALSE(Exists(EDTMeasureSpec2005_TAG, OtherId(1, 0)));
    FXSim_NewDocument("other", 1, 1);
    // The new document is current and does not match the document filter.
    EXPECT_TRUE(Exists(EDTMeasureSpec2005_TAG, OtherId(1, 0)));
}

TEST_F(FailCallFilterTest, ResetClearsInjectedFailures) {
    FXSim_FailCall("FX_LoadEData", 0, 0, 0);
    FXSim_Reset();
    FXSim_NewDocument("again", 1, 1);
    // Reset drops the injected failure, so loads work again.
    EXPECT_TRUE(Exists(EDTMeasureSpec2005_TAG, OtherId(1, 0)));
}

TEST_F(FailCallFilterTest, StartOfEditCanFail) {
    FXSim_FailCall("FX_StartFinaleEdit_UTF16", 0, 0, 1);
    const char16_t name[] = u"Edit";
    const auto* text = reinterpret_cast<const eUniChar16*>(name);
    EXPECT_EQ(FX_StartFinaleEdit_UTF16(text, kVersion), 0);
    EXPECT_EQ(FXSim_OpenEditCount(document), 0u);
    // A failed start opens no edit and writes nothing to the edit log.
    EXPECT_EQ(FXSim_LogCount("edit"), 0u);
    EXPECT_NE(FX_StartFinaleEdit_UTF16(text, kVersion), 0);
    // Closes the edit the second, successful start opened.
    FX_CancelFinaleEdit(kVersion);
}

TEST_F(FailCallFilterTest, EndOfEditCanFailAndLeavesTheEditOpen) {
    ASSERT_NE(FX_StartFinaleEdit("Edit", kVersion), 0);
    ASSERT_TRUE(Save(kPlainTag, OtherId(1, 0), {1}));
    FXSim_FailCall("FX_EndFinaleEdit", document, 0, 1);
    EXPECT_EQ(FX_EndFinaleEdit(kVersion), 0);
    // The edit stays open and no undo step is made until an end succeeds.
    EXPECT_EQ(FXSim_OpenEditCount(document), 1u);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
    EXPECT_NE(FX_EndFinaleEdit(kVersion), 0);
    EXPECT_EQ(FXSim_UndoStepCount(document), 1u);
}

TEST_F(FailCallFilterTest, SwitchingDocumentsCanFail) {
    const utwobyte other = FXSim_NewDocument("other", 1, 1);
    FXSim_FailCall("FX_SetCurrentViriziDocument", 0, 0, 1);
    EXPECT_EQ(FX_SetCurrentViriziDocument(document, kVersion), 0);
    // The failed switch leaves the newest document current.
    EXPECT_EQ(FX_GetCurrentViriziDocument(kVersion), other);
    EXPECT_NE(FX_SetCurrentViriziDocument(document, kVersion), 0);
}

TEST_F(FailCallFilterTest, StartOfMassEditCanFail) {
    FXSim_FailCall("FX_StartMassEdit", 0, 0, 1);
    EREGION region{};
    EXPECT_EQ(FX_StartMassEdit(&region, 1, kVersion), 0u);
    EXPECT_NE(FX_StartMassEdit(&region, 1, kVersion), 0u);
}

TEST_F(FailCallFilterTest, UnsupportedCallIsReported) {
    failures.expect();
    FXSim_FailCall("FX_NoSuchCall", 0, 0, 1);
    FXSim_FailCall("FX_SaveEData", 0, 0, -1);
    // An unknown call name and a negative nth are each reported once.
    EXPECT_EQ(failures.reports().size(), 2u);
}

}  // namespace
