#include "FinPIConfigLayouts.h"

namespace FinPIConfigLayouts {
namespace {

// Saved settings are numbered after their plug-in's settings number: 1 to 99 of them.
constexpr short kMostSavedSettings = 99;

}  // namespace

const FinPIConfigLayout* ForSettingsNumber(short number) {
    for (const SettingsRecord& record : kSettingsRecords) {
        if (record.number == number) {
            return &record.layout;
        }
    }
    return nullptr;
}

short OwnerOfSavedSetting(short number) {
    // The nearest settings number below, when number lies in its range.
    short owner = 0;
    for (const SettingsRecord& record : kSettingsRecords) {
        if (number > record.number && number <= record.number + kMostSavedSettings && record.number > owner) {
            owner = record.number;
        }
    }
    return owner;
}

}  // namespace FinPIConfigLayouts
