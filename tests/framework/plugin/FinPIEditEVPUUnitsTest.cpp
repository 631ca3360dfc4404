/*
 * Tests FinPIEditEVPUUnits, an edit box that shows and reads lengths given in EVPU in the
 * document's unit, and the FinPICheckBox it may be tied to. Each test writes text straight into
 * the width item and then calls OnEditEvent or OnCheckboxClick itself, because writing the item
 * text raises no event. The tests pin down when an edit ticks the check box, when LastValue
 * changes and where the focus goes.
 */
#include <gtest/gtest.h>

#include "DialogItemsTest.h"
#include "FinPICheckBox.h"
#include "FinPIEditEVPUUnits.h"
#include "platform/Windows.h"

namespace {

namespace windows = platform::windows;

class EditEVPUUnitsTest : public DialogItemsTest {
protected:
    void SetUp() override {
        DialogItemsTest::SetUp();
        NewDocument();
        SetGeneralPrefs(2, 0);
        m_check.InitializeDisplay(m_dlg, 0, 1);
    }

    void Type(const char16_t* text) { windows::setItemText(m_dlg, kWidthEdit, text); }
    long Ticked() const { return windows::controlValue(m_dlg, kAllDocuments); }

    FinPICheckBox m_check{kAllDocuments};
};

TEST_F(EditEVPUUnitsTest, ACheckBoxTogglesOnClick) {
    m_check.OnClick();
    EXPECT_EQ(Ticked(), 1);
    m_check.OnClick();
    EXPECT_EQ(Ticked(), 0);
}

// The document measures in inches: 288 EVPU to the inch.
TEST_F(EditEVPUUnitsTest, ShowsAndReadsALengthInTheDocumentsUnit) {
    FinPIEditEVPUUnits box(kWidthEdit, &m_check);
    box.InitializeDisplay(m_dlg, 432, 1);
    // At 288 to the inch, 432 EVPU shows as 1.5, and reading 0.25 back gives 0.25 × 288 = 72.
    EXPECT_EQ(windows::itemText(m_dlg, kWidthEdit), u"1.5");
    Type(u"0.25");
    EXPECT_EQ(box.Value(), 72);
}

TEST_F(EditEVPUUnitsTest, ANewNonZeroLengthTicksTheCheckBox) {
    FinPIEditEVPUUnits box(kWidthEdit, &m_check);
    box.InitializeDisplay(m_dlg, 0, 1);
    box.OnEditEvent();
    EXPECT_EQ(Ticked(), 0);
    Type(u"1");
    // Typing 1 is a change to a non-zero length, 1 × 288 = 288 EVPU, so this edit ticks the box.
    box.OnEditEvent();
    EXPECT_EQ(Ticked(), 1);
    EXPECT_EQ(box.LastValue(), 288);
}

TEST_F(EditEVPUUnitsTest, AnUnchangedLengthLeavesTheCheckBoxAlone) {
    FinPIEditEVPUUnits box(kWidthEdit, &m_check);
    box.InitializeDisplay(m_dlg, 0, 1);
    Type(u"1");
    box.OnEditEvent();
    m_check.SetValue(0);
    // LastValue is already 288 from the first edit, so this edit sees no change and does not tick
    // the box again.
    box.OnEditEvent();
    EXPECT_EQ(Ticked(), 0);
}

TEST_F(EditEVPUUnitsTest, AChangeToZeroTicksTheCheckBoxOnlyWhenForced) {
    FinPIEditEVPUUnits plain(kWidthEdit, &m_check);
    plain.InitializeDisplay(m_dlg, 0, 1);
    Type(u"1");
    plain.OnEditEvent();
    m_check.SetValue(0);
    Type(u"0");
    plain.OnEditEvent();
    EXPECT_EQ(Ticked(), 0);
    EXPECT_EQ(plain.LastValue(), 0);

    // The third constructor argument makes a change to zero tick the box as well; the plain box
    // above only records LastValue 0.
    FinPIEditEVPUUnits forced(kWidthEdit, &m_check, 1);
    forced.InitializeDisplay(m_dlg, 0, 1);
    Type(u"1");
    forced.OnEditEvent();
    m_check.SetValue(0);
    Type(u"0");
    forced.OnEditEvent();
    EXPECT_EQ(Ticked(), 1);
}

TEST_F(EditEVPUUnitsTest, WithoutACheckBoxAnEditOnlyRemembersTheLength) {
    FinPIEditEVPUUnits box(kWidthEdit);
    box.InitializeDisplay(m_dlg, 0, 1);
    Type(u"2");
    box.OnEditEvent();
    EXPECT_EQ(box.LastValue(), 576);
    EXPECT_EQ(Ticked(), 0);
    box.OnCheckboxClick();
    EXPECT_EQ(Ticked(), 0);
}

TEST_F(EditEVPUUnitsTest, TickingTheCheckBoxTakesTheLengthAndTheFocus) {
    FinPIEditEVPUUnits box(kWidthEdit, &m_check);
    box.InitializeDisplay(m_dlg, 0, 1);
    Type(u"0.5");
    // The box was unticked, so the click ticks it, reads the typed 0.5 as 0.5 × 288 = 144 EVPU and
    // moves the focus into the edit.
    box.OnCheckboxClick();
    EXPECT_EQ(Ticked(), 1);
    EXPECT_EQ(box.LastValue(), 144);
    EXPECT_EQ(windows::focus(m_dlg), kWidthEdit);
}

TEST_F(EditEVPUUnitsTest, UntickingTheCheckBoxLeavesTheLengthAndTheFocus) {
    FinPIEditEVPUUnits box(kWidthEdit, &m_check);
    box.InitializeDisplay(m_dlg, 0, 1);
    m_check.SetValue(1);
    windows::setFocus(m_dlg, kEmptyEdit);
    Type(u"0.5");
    // Here the box was ticked: the click unticks it without reading the typed text, so LastValue
    // stays at the initial 0 and the focus stays where it was.
    box.OnCheckboxClick();
    EXPECT_EQ(Ticked(), 0);
    EXPECT_EQ(box.LastValue(), 0);
    EXPECT_EQ(windows::focus(m_dlg), kEmptyEdit);
}

}  // namespace
