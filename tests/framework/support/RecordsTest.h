// The fixture of the record-layer tests: records written and read straight through the host's record
// calls, and a document's preference records seeded with known values.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FinPI.h"
#include "FinPIException.h"
#include "FrameworkTest.h"
#include "RecordIds.h"

class RecordsTest : public FrameworkTest {
protected:
    using Bytes = std::vector<std::uint8_t>;

    // Writes a record of the current document exactly at id.
    template <class EDT>
    static void Put(EXTAG tag, EDataID id, const EDT& record, fourbyte version = 0x11000000) {
        ASSERT_TRUE(FX_SaveEData(tag, &id, &record, sizeof record, version));
    }
    // The record of the current document at id, when there is one.
    template <class EDT>
    static std::optional<EDT> Get(EXTAG tag, EDataID id, fourbyte version = 0x11000000) {
        EDT record{};
        ufourbyte size = sizeof record;
        if (!FX_LoadEData(tag, &id, &record, &size, version)) {
            return std::nullopt;
        }
        return record;
    }
    static bool Exists(EXTAG tag, EDataID id) {
        ufourbyte size = 0;
        return FX_LoadEData(tag, &id, nullptr, &size, 0x11000000) != 0;
    }
    // A 12-byte 'ot..' record {0xFFFE, inci} holding these words.
    static void PutMisc(EXTAG tag, twobyte inci, std::vector<twobyte> words) {
        EDTOther12 record{};
        std::memcpy(record.words, words.data(), std::min(words.size(), std::size_t{6}) * sizeof(twobyte));
        Put(tag, OtherId(0xFFFE, inci), record);
    }
    // Removes a 12-byte 'ot..' record, which new documents may hold.
    static void RemoveMisc(EXTAG tag, twobyte inci = 0) {
        EDataID id = OtherId(0xFFFE, inci);
        FX_DeleteEData(tag, &id, 0x11000000);
        ASSERT_FALSE(Exists(tag, id));
    }
    static std::optional<EDTOther12> GetMisc(EXTAG tag, twobyte inci = 0) {
        return Get<EDTOther12>(tag, OtherId(0xFFFE, inci));
    }

    // Every preference record that the preference wrappers read, in the current document, each with its
    // own recognisable words: word k of a record holds base + k.
    static void SeedPreferences();
    template <class EDT>
    static EDT Numbered(twobyte base) {
        EDT record{};
        auto* words = reinterpret_cast<unsigned char*>(&record);
        for (std::size_t k = 0; k + 1 < sizeof record; k += 2) {
            const twobyte value = static_cast<twobyte>(base + k / 2);
            std::memcpy(words + k, &value, sizeof value);
        }
        return record;
    }
    // The 16-bit word at a byte offset of a struct.
    template <class EDT>
    static twobyte WordAt(const EDT& record, std::size_t offset) {
        twobyte value;
        std::memcpy(&value, reinterpret_cast<const unsigned char*>(&record) + offset, sizeof value);
        return value;
    }
};
