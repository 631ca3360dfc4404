#include "ScoreChangeValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "FXFrames.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FXSimChanges.h"

namespace {

// The layouts the engine gives an entry (numbers, flags with named bits, a list of notes) and a tuplet
// record (numbers and lists of numbers), from the changes of a document.
class ScoreChangeValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        FXSim_Reset();
        const utwobyte document = FXSim_NewDocument("Values", 1, 1);
        ASSERT_NE(FXSim_MarkDocument(document), 0);
        ASSERT_NE(FXSim_SetMusic(document, 1, 1, 0, "3:2{e0 e1 e2}"), 0) << FXSim_LastError();
        const FXSimChanges* changes = FXSim_ChangesSinceMark(document);
        ASSERT_NE(changes, nullptr) << FXSim_LastError();
        m_entry = changes->entryLayout;
        for (std::size_t index = 0; index < changes->recordCount; ++index) {
            if (changes->records[index].tag == EDTTuplet2005_TAG) {
                m_tuplet = changes->records[index].after.layout;
            }
        }
        ASSERT_NE(m_entry, nullptr);
        ASSERT_NE(m_tuplet, nullptr);
    }

    const FXSimStructLayout* m_entry = nullptr;
    const FXSimStructLayout* m_tuplet = nullptr;
};

// Bytes of a struct of the layout: each field zero, as it was, or some other value, so that fields are
// left out, kept and changed on either side, and flags and notes gain and lose bits and fields.
void Vary(const FXSimStructLayout& layout, std::vector<unsigned char>& bytes, std::mt19937& random) {
    std::uniform_int_distribution<int> choice(0, 3);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t index = 0; index < layout.fieldCount; ++index) {
        const FXSimField& field = layout.fields[index];
        for (std::size_t element = 0; element < field.count; ++element) {
            unsigned char* at = bytes.data() + field.offset + element * field.elementSize;
            if (field.nested) {
                std::vector<unsigned char> nested(at, at + field.elementSize);
                Vary(*field.nested, nested, random);
                std::memcpy(at, nested.data(), nested.size());
                continue;
            }
            switch (choice(random)) {
                case 0:
                    std::memset(at, 0, field.elementSize);
                    break;
                case 1:
                    at[byte(random) % field.elementSize] ^=
                        static_cast<unsigned char>(1U << (byte(random) % 8));
                    break;
                case 2:
                    at[0] = static_cast<unsigned char>(byte(random));
                    break;
                default:
                    break;
            }
        }
    }
}

// What changed between two structs, read from their bytes, is what changed between the values they are
// written as: the same texts in the same order, for entries (with their notes) and records alike.
TEST_F(ScoreChangeValuesTest, StructChangesListWhatTheWrittenValuesChange) {
    std::mt19937 random(24);
    for (const FXSimStructLayout* layout : {m_entry, m_tuplet}) {
        std::vector<unsigned char> before(layout->size);
        int changed = 0;
        for (int pair = 0; pair < 300; ++pair) {
            std::vector<unsigned char> after = before;
            Vary(*layout, after, random);
            std::vector<std::string> fromBytes;
            StructChanges(*layout, {.bytes = before.data()}, {.bytes = after.data()}, "", fromBytes);
            std::vector<std::string> fromValues;
            FieldChanges(StructValue(*layout, before.data()), StructValue(*layout, after.data()), "",
                         fromValues);
            ASSERT_EQ(fromBytes, fromValues) << layout->name << ", pair " << pair;
            changed += fromBytes.empty() ? 0 : 1;
            before = std::move(after);
        }
        EXPECT_GT(changed, 250) << layout->name;
    }
}

// A struct's fields by name: numbers, lists element by element up to the last that is not zero, counted
// from 1, and the fields of each note of an entry under its place in the list.
TEST_F(ScoreChangeValuesTest, FieldValuesNameEachWrittenFieldAndElement) {
    EDTTuplet2005 tuplet{};
    tuplet.hooks[0] = -14;
    tuplet.hooks[2] = 7;
    tuplet.slope = 8;
    std::vector<std::string> fields;
    FieldValues(*m_tuplet, reinterpret_cast<const unsigned char*>(&tuplet), fields);
    EXPECT_EQ(fields, (std::vector<std::string>{"hooks[1] -14", "hooks[2] 0", "hooks[3] 7", "slope 8"}));

    EXENTRY entry{};
    entry.duration = 1024;
    entry.flags = FX_ENTRY_NOTE;
    entry.noteCount = 2;
    entry.notes[1].noteID = 2;
    entry.notes[1].harmLevel = -3;
    fields.clear();
    FieldValues(*m_entry, reinterpret_cast<const unsigned char*>(&entry), fields);
    EXPECT_EQ(fields, (std::vector<std::string>{"duration 1024", "flags [\"note\"]", "noteCount 2",
                                                "notes[2].harmLevel -3", "notes[2].noteID 2"}));
}

// A change of an entry's flags gives both values in hex, upper case without leading zeros, and the bits
// that changed from the highest, by name where they have one.
TEST_F(ScoreChangeValuesTest, FlagChangesGiveBothValuesAndEachBitThatChanged) {
    const struct {
        ufourbyte before;
        ufourbyte after;
        const char* expected;
    } cases[] = {
        {0, FX_ENTRY_NOTE | FX_ENTRY_BEAM_START, "flags 0x0 -> 0x40000800 (note set, beam start set)"},
        {FX_ENTRY_NOTE | FX_ENTRY_HIDDEN, FX_ENTRY_NOTE, "flags 0x40008000 -> 0x40000000 (hidden cleared)"},
        {0xF, 0x10, "flags 0xF -> 0x10 (0x10 set, 0x8 cleared, 0x4 cleared, 0x2 cleared, stem up cleared)"},
    };
    for (const auto& c : cases) {
        EXENTRY before{};
        EXENTRY after{};
        before.flags = c.before;
        after.flags = c.after;
        std::vector<std::string> changes;
        StructChanges(*m_entry, {.bytes = reinterpret_cast<const unsigned char*>(&before)},
                      {.bytes = reinterpret_cast<const unsigned char*>(&after)}, "", changes);
        EXPECT_EQ(changes, std::vector<std::string>{c.expected}) << c.expected;
    }
}

// Among many changes of flags, given again in another order, each names its own flags, and the same change
// reads the same each time.
TEST_F(ScoreChangeValuesTest, EachChangeOfFlagsAmongManyNamesItsOwnFlags) {
    std::mt19937 random(7);
    std::vector<std::pair<ufourbyte, ufourbyte>> flags;
    for (int pair = 0; pair < 300; ++pair) {
        const ufourbyte before = static_cast<ufourbyte>(random());
        // Most pairs differ in a bit or two, as edits change them; some in every bit.
        const ufourbyte after =
            pair % 10 == 0 ? static_cast<ufourbyte>(random()) : before ^ (ufourbyte{1} << (random() % 32));
        flags.emplace_back(before, after);
    }
    std::vector<std::string> first;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t at = 0; at < flags.size(); ++at) {
            const std::size_t pair = pass == 0 ? at : flags.size() - 1 - at;
            EXENTRY before{};
            EXENTRY after{};
            before.flags = flags[pair].first;
            after.flags = flags[pair].second;
            std::vector<std::string> changes;
            StructChanges(*m_entry, {.bytes = reinterpret_cast<const unsigned char*>(&before)},
                          {.bytes = reinterpret_cast<const unsigned char*>(&after)}, "", changes);
            ASSERT_EQ(changes.size(), 1U) << pair;
            char both[48];
            const unsigned was = flags[pair].first;
            const unsigned is = flags[pair].second;
            std::snprintf(both, sizeof both, "flags 0x%X -> 0x%X (", was, is);
            EXPECT_EQ(changes[0].rfind(both, 0), 0U) << changes[0];
            if (pass == 0) {
                first.push_back(changes[0]);
            } else {
                EXPECT_EQ(changes[0], first[pair]);
            }
        }
    }
}

}  // namespace

namespace {

// Numbers are appended in decimal after what the text holds, one digit or many, with their sign.
TEST(AppendNumberTest, AppendsTheDecimalDigitsAfterTheText) {
    const struct {
        std::int64_t value;
        const char* expected;
    } cases[] = {
        {0, "x=0"},
        {7, "x=7"},
        {9, "x=9"},
        {10, "x=10"},
        {99, "x=99"},
        {100, "x=100"},
        {101, "x=101"},
        {-1, "x=-1"},
        {-10, "x=-10"},
        {-99, "x=-99"},
        {-100, "x=-100"},
        {2305, "x=2305"},
        {65536, "x=65536"},
        {std::numeric_limits<std::int64_t>::max(), "x=9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "x=-9223372036854775808"},
    };
    for (const auto& c : cases) {
        std::string text = "x=";
        AppendNumber(text, c.value);
        EXPECT_EQ(text, c.expected) << c.value;
    }
}

}  // namespace
