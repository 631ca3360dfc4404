/*
 * Helpers shared by the Corvaly tests: a default settings record and its legal variant, readers
 * and writers of page, system and page-text records, and document setup through the simulator.
 * Page, PutPage, System, PutSystem, PutText and PageText all act on the current document's current
 * view, so PartPage switches to a part's view, reads, and switches back to view 0. The save
 * helpers use ASSERT_TRUE, so a failed save returns from the helper only and the calling test goes
 * on. ExpectAsBefore is meant to be given a dump taken before the action under test.
 */
#include "CorvalyTest.h"

namespace corvaly_test {

// Every word not set here stays zero from the value-initialised record. The floats at 58 and 62
// hold the same 100 as the whole-number percentages at 26 and 30, so both readings of the
// percentages agree.
Record ShiftInPlace() {
    Record record{};
    record.Word(0) = 66;
    record.Word(kUseNewSize) = 1;
    record.Word(kMode) = 0;
    record.Word(kSameMargins) = 1;
    record.Word(kHorizMargin) = kMargin;
    record.Word(kSystemPercent) = 100;
    record.Word(kReductionPercent) = 100;
    // At the 64 units per EVPU that a kFirstCreep of 640 for 10 EVPU shows, 384 and 192 are 6 and
    // 3 EVPU.
    record.Word(kFirstCreep) = 384;
    record.Word(kCreepPerSheet) = 192;
    record.Word(kRange) = kAllPages;
    record.Word(kFrom) = 1;
    record.Word(kTo) = 1;
    Put32(record, kNewWidth, kWidth);
    Put32(record, kNewHeight, kHeight);
    PutFloat(record, kSystemFactor, 100.0F);
    PutFloat(record, kReductionFactor, 100.0F);
    return record;
}

Record ToLegal() {
    Record record = ShiftInPlace();
    // Only the height changes, to 4032; the width stays 2448, so the record is 2448 x 4032.
    Put32(record, kNewHeight, 4032);
    return record;
}

void ExpectAsBefore(utwobyte document, const std::string& before) {
    // Equal dumps together with zero undo steps and zero open edits show the action neither
    // changed the document nor left an edit half done.
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)), before);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
    EXPECT_EQ(FXSim_OpenEditCount(document), 0u);
}

utwobyte CorvalyTest::Pages(twobyte pages) {
    // The page count becomes measures at 8 a page, so 5 pages give 5 x 8 = 40 measures.
    const utwobyte document = FXSim_NewDocument("pages", 2, static_cast<twobyte>(pages * kMeasuresPerPage));
    // Page view is switched on so that the document has a page shown, which the Current Page range
    // depends on.
    FXSim_SetPageView(document, 1);
    return document;
}

EDTPageSpec Page(CMPER number) {
    EDTPageSpec page{};
    EDataID id{};
    id.other.cmper1 = number;
    // The buffer size is passed by pointer. A failed load is only reported through EXPECT, so the
    // caller still gets the page that was zeroed at the start.
    ufourbyte size = sizeof page;
    EXPECT_TRUE(FX_LoadEData(EDTPageSpec_TAG, &id, &page, &size, EDTPageSpec_VERSION)) << "page " << number;
    return page;
}

void PutPage(CMPER number, const EDTPageSpec& page) {
    EDataID id{};
    id.other.cmper1 = number;
    ASSERT_TRUE(FX_SaveEData(EDTPageSpec_TAG, &id, &page, sizeof page, EDTPageSpec_VERSION));
}

EDTStaffSystemSpec2005 System(CMPER number) {
    EDTStaffSystemSpec2005 system{};
    EDataID id{};
    id.other.cmper1 = number;
    ufourbyte size = sizeof system;
    EXPECT_TRUE(
        FX_LoadEData(EDTStaffSystemSpec2005_TAG, &id, &system, &size, EDTStaffSystemSpec2005_VERSION));
    return system;
}

void PutSystem(CMPER number, const EDTStaffSystemSpec2005& system) {
    EDataID id{};
    id.other.cmper1 = number;
    ASSERT_TRUE(FX_SaveEData(EDTStaffSystemSpec2005_TAG, &id, &system, sizeof system,
                             EDTStaffSystemSpec2005_VERSION));
}

void PutText(CMPER page, twobyte inci, twobyte text, twobyte start, twobyte end, twobyte yOffset) {
    EDTPageText record{};
    record.textNumber = text;
    record.startPage = start;
    record.endPage = end;
    record.yOffset = yOffset;
    EDataID id{};
    id.other.cmper1 = page;
    id.other.inci = inci;
    ASSERT_TRUE(FX_SaveEData(EDTPageText_TAG, &id, &record, sizeof record, EDTPageText_VERSION));
}

EDTPageText PageText(CMPER page, twobyte inci) {
    EDTPageText record{};
    EDataID id{};
    id.other.cmper1 = page;
    id.other.inci = inci;
    ufourbyte size = sizeof record;
    EXPECT_TRUE(FX_LoadEData(EDTPageText_TAG, &id, &record, &size, EDTPageText_VERSION));
    return record;
}

EDTPageSpec CorvalyTest::PartPage(utwobyte document, twobyte part, CMPER number) {
    // Page reads the current view, so the part's view is made current first. View 0 is restored
    // afterwards so later calls read the main view again.
    EXPECT_TRUE(FXSim_SetCurrentView(document, part));
    const EDTPageSpec page = Page(number);
    EXPECT_TRUE(FXSim_SetCurrentView(document, 0));
    return page;
}

void CorvalyTest::AddPart(utwobyte document, twobyte part) {
    // An empty part definition is saved under the part's number, and the layout is updated after
    // it. If the save fails, the layout update is skipped.
    EDTPartDefinition definition{};
    EDataID id{};
    id.other.cmper1 = static_cast<CMPER>(part);
    ASSERT_TRUE(
        FX_SaveEData(EDTPartDefinition_TAG, &id, &definition, sizeof definition, EDTPartDefinition_VERSION));
    ASSERT_TRUE(FXSim_UpdateLayout(document));
}

std::size_t CorvalyTest::QuestionsAsked() {
    std::size_t asked = 0;
    for (const std::string& shown : dialogscript::Shown()) {
        // rfind with position 0 can only match at the start, so this counts entries beginning with
        // "dialog 20001 ". The trailing space keeps a longer dialog number from being counted.
        asked += shown.rfind("dialog " + std::to_string(kQuestion) + " ", 0) == 0 ? 1 : 0;
    }
    return asked;
}

}  // namespace corvaly_test
