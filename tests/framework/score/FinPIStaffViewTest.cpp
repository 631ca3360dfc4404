#include <gtest/gtest.h>

#include "FXBinding.h"
#include "FXRecords.h"
#include "FinPIStaffView.h"
#include "FrameworkTest.h"

namespace {

class FinPIStaffViewTest : public FrameworkTest {
protected:
    static void AddPart(twobyte part) {
        EDTPartDefinition definition{};
        EDataID id{};
        id.other.cmper1 = static_cast<CMPER>(part);
        ASSERT_TRUE(FXBinding::SaveEData(EDTPartDefinition_TAG, &id, &definition, sizeof definition,
                                         EDTPartDefinition_VERSION));
    }
};

TEST_F(FinPIStaffViewTest, ADocumentWithoutLinkedPartsHasNone) {
    NewDocument();
    EXPECT_FALSE(FinPIStaffView::PartsExist());
}

TEST_F(FinPIStaffViewTest, LinkedPartsExistOnceTheFirstPartIsDefined) {
    NewDocument();
    AddPart(1);
    EXPECT_TRUE(FinPIStaffView::PartsExist());
}

TEST_F(FinPIStaffViewTest, AViewIsOfTheCurrentPartAndNotLoaded) {
    NewDocument();
    AddPart(1);
    AddPart(2);
    FXBinding::SetCurrentPartID(2);
    const FinPIStaffView view;
    EXPECT_EQ(view.Cmper1(), 2);
    EXPECT_FALSE(view.IsLoaded());
    FXBinding::SetCurrentPartID(0);
}

}  // namespace
