// Text blocks and raw texts written straight into the current document, the way the host keeps them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "RecordIds.h"

inline constexpr fourbyte kTextVersion = 0x11000000;
inline constexpr utwobyte kBlockKind = ('b' << 8) | 'l';

// Raw text number of the tag holding the units, with its 0 unit unless terminated is false.
inline void PutRawText(CMPER number, const std::u16string& units, bool terminated = true,
                       EXTAG tag = 'txbl') {
    const std::u16string stored = terminated ? units + u'\0' : units;
    EDataID id = PrefsId(number);
    ASSERT_TRUE(FX_SaveEData(tag, &id, stored.data(),
                             static_cast<ufourbyte>(stored.size() * sizeof(char16_t)), kTextVersion));
}

// The units a raw text holds before its 0 unit; nothing when it does not exist.
inline std::u16string StoredRawText(CMPER number, EXTAG tag = 'txbl') {
    EDataID id = PrefsId(number);
    ufourbyte size = 0;
    if (!FX_LoadEData(tag, &id, nullptr, &size, kTextVersion)) {
        return u"<none>";
    }
    std::u16string units(size / 2 + 1, u'\0');
    FX_LoadEData(tag, &id, units.data(), &size, kTextVersion);
    return units.c_str();
}

inline bool BlockExists(CMPER number) {
    EDataID id = OtherId(number, 0);
    ufourbyte size = 0;
    return FX_LoadEData(EDTTextBlock2004_TAG, &id, nullptr, &size, kTextVersion) != 0;
}

// Text block number naming raw text textNumber of kind 'bl'; word 2 stands for its layout values.
inline EDTTextBlock2004 PutBlock(CMPER number, twobyte textNumber, twobyte layout = 40, twobyte shape = 0) {
    EDTTextBlock2004 block{};
    block.textNumber = textNumber;
    block.word2 = layout;
    block.shape = shape;
    block.textKind = kBlockKind;
    EDataID id = OtherId(number, 0);
    EXPECT_TRUE(FX_SaveEData(EDTTextBlock2004_TAG, &id, &block, sizeof block, kTextVersion));
    return block;
}

inline EDTTextBlock2004 StoredBlock(CMPER number) {
    EDTTextBlock2004 block{};
    EDataID id = OtherId(number, 0);
    ufourbyte size = sizeof block;
    FX_LoadEData(EDTTextBlock2004_TAG, &id, &block, &size, kTextVersion);
    return block;
}
