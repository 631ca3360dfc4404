/*
 * Resets the enclosure to host-assigned numbers and cleared contents.
 */
#include "FinPIEnclosure.h"

void FinPIEnclosure::InitNew(short) {
    SetCmper1(kNewCmper);
    SetCmper2(kNewCmper);
    Init(0);
}
