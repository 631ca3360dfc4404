#include "FinPIStaffView.h"

#include "FXBinding.h"

FinPIStaffView::FinPIStaffView() : FinPIOtherTemplate(static_cast<CMPER>(FXBinding::GetCurrentPartID()), 0) {}

tbool FinPIStaffView::PartsExist() {
    FinPIStaffView view;
    return view.LoadCmper(1, 0);
}
