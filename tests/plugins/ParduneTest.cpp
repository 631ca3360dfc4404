/*
 * Holds the helpers behind the Pardune tests: the fixture starts the bundle, opens and closes its
 * window, and reads or writes the settings record in the preferences store under kSettingsKey.
 * Click, Choose, Type and CloseBox only queue simulated actions, and Play runs what is queued.
 * Every check on the window therefore comes after Play. TearDown fails a test that left queued
 * actions behind, and closes the window if it is still open.
 */
#include "ParduneTest.h"

#include <cstring>
#include <ostream>
#include <sstream>

#include "FXDialogFunctions.h"
#include "FinPIUtil.h"
#include "ScoreBuilder.h"
#include "ScriptedDialogs.h"
#include "platform/Preferences.h"
#include "platform/Windows.h"

namespace pardune_test {
namespace {

// Every scripted action is built here, so each one carries alertType -1. Fields a caller leaves
// out keep their defaults: value 0 and a null text.
void Queue(FXSimActionKind kind, twobyte dialog, fourbyte item, fourbyte value = 0,
           const char* text = nullptr) {
    FXSimAction action{};
    action.kind = kind;
    action.dialog = dialog;
    action.item = item;
    action.value = value;
    action.text = text;
    action.alertType = -1;
    FXSim_QueueAction(&action);
}

}  // namespace

// Lets gtest print a record as offset:value pairs for each even offset from 0 to 142, for example
// "0:144 2:1 4:1".
void PrintTo(const Record& record, std::ostream* os) {
    for (std::size_t offset = 0; offset < kRecordBytes; offset += 2) {
        *os << (offset ? " " : "") << offset << ":" << record.Word(offset);
    }
}

// Word 0 holds 144, the same number as kRecordBytes. Offsets that are not set below stay zero.
Record DefaultRecord() {
    Record r;
    r.Word(0) = 144;
    for (std::size_t offset :
         {2, 4, 6, 8, 12, 16, 18, 22, 24, 32, 84, 86, 90, 92, 94, 98, 100, 102, 104, 106, 134}) {
        r.Word(offset) = 1;
    }
    r.Word(10) = 2;
    r.Word(20) = 3;
    r.Word(108) = 12;
    r.Word(110) = -12;
    r.Word(112) = 24;
    r.Word(116) = 2;
    r.Word(126) = 2;
    return r;
}

void ParduneTest::SetUp() {
    BundleTest::SetUp();
    m_bundle = Start("Pardune");
    ASSERT_NE(m_bundle, nullptr);
}

// Clearing the queue after the check keeps actions a failed test left behind from running in the
// next test.
void ParduneTest::TearDown() {
    EXPECT_EQ(FXSim_PendingActions(), 0u);
    FXSim_ClearActions();
    if (OpaqueWindowPtr* window = FXSim_FindDialog(kWindow)) {
        FXSim_Deliver(window, FX_MSG_CLOSE, 0, 0);
    }
}

utwobyte ParduneTest::NewDocument(twobyte staves, twobyte measures) {
    return ScoreBuilder(staves, measures).frame(1, 1, 0, "q0 q1 q2 q3").build();
}

void ParduneTest::Select(utwobyte document, twobyte firstSlot, twobyte firstMeasure, twobyte lastSlot,
                         twobyte lastMeasure) {
    EREGION selection{};
    selection.start = {0, firstSlot, firstMeasure, 0};
    // The end position is the largest positive 32-bit value, so the selection runs past any entry
    // in the last measure.
    selection.end = {0, lastSlot, lastMeasure, 0x7FFFFFFF};
    ASSERT_TRUE(FXSim_SetSelection(document, &selection));
}

void ParduneTest::OpenWindow() {
    ASSERT_EQ(m_bundle->Invoke(0, 0), 0);
    ASSERT_NE(Window(), nullptr);
}

void ParduneTest::CloseWindow() {
    // Item 2 is Close. The click is only queued, so Play must run before the window can be gone.
    Click(kWindow, 2);
    Play();
    EXPECT_EQ(Window(), nullptr);
}

std::optional<Record> ParduneTest::Stored() {
    const auto value = platform::prefs::copyValue(FinPIUtil::PrefsDomain(), kSettingsKey);
    if (!value) {
        return std::nullopt;
    }
    // A stored value of the wrong size fails the test but is still returned. At most 144 bytes are
    // copied, and words a shorter value does not reach stay zero.
    EXPECT_EQ(value->data.size(), kRecordBytes);
    Record record;
    std::memcpy(record.words.data(), value->data.data(), std::min(value->data.size(), kRecordBytes));
    return record;
}

void ParduneTest::Store(const Record& record, std::size_t length) {
    // Bytes past the record are 0xA5. For example, Store(r, 150) writes the 144 record bytes and
    // then six 0xA5 bytes, while Store(r, 10) writes words 0 to 8 only.
    std::vector<unsigned char> bytes(length, 0xA5);
    std::memcpy(bytes.data(), record.words.data(), std::min(length, kRecordBytes));
    StoreBytes(bytes);
}

void ParduneTest::StoreBytes(const std::vector<unsigned char>& bytes) {
    ASSERT_TRUE(platform::prefs::setData(FinPIUtil::PrefsDomain(), kSettingsKey, bytes.data(), bytes.size()));
}

void Click(twobyte dialog, fourbyte item) {
    Queue(FXSIM_CLICK, dialog, item);
}

void Choose(twobyte dialog, fourbyte item, fourbyte entry) {
    Queue(FXSIM_CHOOSE, dialog, item, entry);
}

void Type(twobyte dialog, fourbyte item, const char* text) {
    Queue(FXSIM_TYPE, dialog, item, 0, text);
}

void CloseBox(twobyte dialog) {
    Queue(FXSIM_CLOSE_BOX, dialog, 0);
}

void Play() {
    FXSim_RunQueuedActions();
}

// This is null when the window is not open. Value, Enabled and Text pass it on without a check.
OpaqueWindowPtr* ParduneTest::Window() {
    return FXSim_FindDialog(kWindow);
}

fourbyte ParduneTest::Value(fourbyte item) {
    return platform::windows::controlValue(Window(), item);
}

bool ParduneTest::Enabled(fourbyte item) {
    return platform::windows::isItemEnabled(Window(), item);
}

std::u16string ParduneTest::Text(fourbyte item) {
    return platform::windows::itemText(Window(), item);
}

}  // namespace pardune_test
