// Staff groups and multi-staff instruments written into the current document the way the host keeps them:
// the group record {list, group, 0}, its names as raw texts 'txbl' that text blocks 'SOTX' name.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "RecordIds.h"

// A raw text and the block that shows it, both numbered number; returns number.
inline twobyte PutNameText(CMPER number, const std::u16string& text) {
    const std::u16string terminated = text + u'\0';
    EDataID id = OtherId(number, 0);
    EXPECT_TRUE(FX_SaveEData('txbl', &id, terminated.data(),
                             static_cast<ufourbyte>(terminated.size() * sizeof(char16_t)), 0x11000000));
    EDTTextBlock2004 block{};
    block.textNumber = static_cast<twobyte>(number);
    block.textKind = ('b' << 8) | 'l';
    id = OtherId(number, 0);
    EXPECT_TRUE(FX_SaveEData(EDTTextBlock2004_TAG, &id, &block, sizeof block, EDTTextBlock2004_VERSION));
    return static_cast<twobyte>(number);
}

struct GroupSpec {
    utwobyte list = 0;
    CMPER group = 1;
    twobyte start = 1;
    twobyte end = 1;
    twobyte firstMeasure = 1;
    twobyte lastMeasure = 0x7FFF;
    std::u16string fullName = {};
    std::u16string abrvName = {};
};

// The group's names get blocks numbered 100 x list + 10 x group + 1 (full) and + 2 (abbreviated).
inline EDTGroupSpec PutGroup(const GroupSpec& spec) {
    EDTGroupSpec record{};
    record.startStaff = spec.start;
    record.endStaff = spec.end;
    record.firstMeasure = spec.firstMeasure;
    record.lastMeasure = spec.lastMeasure;
    const auto base = static_cast<CMPER>(100 * spec.list + 10 * spec.group);
    if (!spec.fullName.empty()) {
        record.fullNameText = PutNameText(static_cast<CMPER>(base + 1), spec.fullName);
    }
    if (!spec.abrvName.empty()) {
        record.abbrNameText = PutNameText(static_cast<CMPER>(base + 2), spec.abrvName);
    }
    EDataID id = DetailId(spec.list, spec.group, 0);
    EXPECT_TRUE(FX_SaveEData(EDTGroupSpec_TAG, &id, &record, sizeof record, EDTGroupSpec_VERSION));
    return record;
}

// The multi-staff instrument `number`: its staves and its group.
inline void PutInstrument(CMPER number, twobyte first, twobyte second, twobyte third, twobyte group) {
    EDTMultiStaffInstGroup record{};
    record.staves[0] = first;
    record.staves[1] = second;
    record.staves[2] = third;
    record.groupNumber = group;
    EDataID id = OtherId(number, 0);
    EXPECT_TRUE(FX_SaveEData(EDTMultiStaffInstGroup_TAG, &id, &record, sizeof record,
                             EDTMultiStaffInstGroup_VERSION));
}

inline bool GroupExists(utwobyte list, CMPER group) {
    EDTGroupSpec record{};
    EDataID id = DetailId(list, group, 0);
    ufourbyte size = sizeof record;
    return FX_LoadEData(EDTGroupSpec_TAG, &id, &record, &size, EDTGroupSpec_VERSION) != 0;
}

inline bool BlockExists(CMPER number) {
    EDTTextBlock2004 block{};
    EDataID id = OtherId(number, 0);
    ufourbyte size = sizeof block;
    return FX_LoadEData(EDTTextBlock2004_TAG, &id, &block, &size, EDTTextBlock2004_VERSION) != 0;
}
