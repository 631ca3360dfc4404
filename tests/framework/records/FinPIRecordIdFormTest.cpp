/*
 * Checks how each form of record id is written, sized, numbered, matched and read back. Other
 * records and VarLen records use two words, Detail records three, numbered preferences one, misc
 * preferences the word 0xFFFE plus their number, and pseudo preferences none. The parameterised
 * test fills an id with 0xAB, lets the record write it, then has the record read a different id
 * and write again, so any word it skips shows up as zero. The last two tests check which words
 * IsThis compares.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>

#include "CaseNames.h"
#include "FinPIGenericPrefItem.h"
#include "FinPIPrefRecords.h"
#include "FinPIPseudoPref.h"
#include "FinPIViriziVarLen.h"
#include "RecordsTest.h"
#include "TestRecords.h"

namespace {

using case_names::PrintTo;

using Words = std::array<utwobyte, 4>;

// Copies the first four 16-bit words of an id, so tests can compare ids word by word through
// std::array equality.
Words WordsOf(const EDataID& id) {
    Words words;
    std::memcpy(words.data(), &id, sizeof words);
    return words;
}

// The reverse step: builds an id from four words, for the ids handed to IsThis and GetFromEDataID.
EDataID IdOf(Words words) {
    EDataID id;
    std::memcpy(&id, words.data(), sizeof id);
    return id;
}

struct PseudoValues {
    twobyte value;
};

// Load and Commit succeed without touching any storage, so the pseudo preference needs no record
// in the document.
class Pseudo : public FinPIPseudoPref<PseudoValues> {
public:
    tbool Load() override { return 1; }
    tbool Commit() override { return 1; }
};

using MiscItem = FinPIGenericPrefItem<7, 7, 0, 0x09000000>;

// One id form: a record addressed at known numbers, the words its id has, and an id form that reads back.
struct IdFormCase {
    const char* name;
    std::function<std::shared_ptr<FinPIViriziData>()> make;  // the record, addressed
    Words written;                                           // the id SetEDataID writes
    short size;                                              // EDataIDSize
    ufourbyte number;                                        // EDataIDNumber
    Words other;                                             // another id, taken by GetFromEDataID
    Words readBack;                                          // the id the record then writes
};

// Wrappers are never deleted through the record base: the shared pointer deletes the concrete class.
template <class Record, class... Args>
std::shared_ptr<FinPIViriziData> Make(Args... args) {
    return std::make_shared<Record>(args...);
}

class RecordIdTest : public RecordsTest {};

class RecordIdFormTest : public RecordsTest, public ::testing::WithParamInterface<IdFormCase> {};

TEST_P(RecordIdFormTest, WritesReadsOrdersAndRecognisesItsId) {
    const auto& c = GetParam();
    NewDocument();
    auto record = c.make();

    EDataID id;
    // With 0xAB in every byte, each expected id shows that SetEDataID writes zeros into the words
    // it does not use, not 0xABAB.
    std::memset(&id, 0xAB, sizeof id);
    record->SetEDataID(id);
    EXPECT_EQ(WordsOf(id), c.written);
    EXPECT_EQ(record->EDataIDSize(id), c.size);
    EXPECT_EQ(record->EDataIDNumber(), c.number);
    EXPECT_TRUE(record->IsThis(id));

    // Words of other that the record does not read are dropped. For example, a Detail takes 6, 7
    // and 8 and then writes {6, 7, 8, 0}.
    record->GetFromEDataID(IdOf(c.other));
    EDataID again{};
    record->SetEDataID(again);
    EXPECT_EQ(WordsOf(again), c.readBack);
}

// A Detail number puts the first word in the high half: 3 and 4 give 0x00030004. A pref number
// 0xFFFF is widened as a negative value to 0xFFFFFFFF. The pseudo id is all zeros with size 0 and
// ignores any id it is given.
INSTANTIATE_TEST_SUITE_P(
    Forms, RecordIdFormTest,
    ::testing::Values(
        IdFormCase{"Other",
                   [] { return Make<Placement>(CMPER{5}, twobyte{2}); },
                   {5, 2, 0, 0},
                   4,
                   5,
                   {9, 3, 7, 7},
                   {9, 3, 0, 0}},
        IdFormCase{"Detail",
                   [] { return Make<Group>(CMPER{3}, CMPER{4}, twobyte{1}); },
                   {3, 4, 1, 0},
                   6,
                   0x00030004,
                   {6, 7, 8, 9},
                   {6, 7, 8, 0}},
        IdFormCase{"NumberedPref",
                   [] { return Make<FinPIDistancePrefs>(CMPER{3}); },
                   {3, 0, 0, 0},
                   2,
                   3,
                   {8, 1, 1, 1},
                   {8, 0, 0, 0}},
        IdFormCase{"MiscPref",
                   [] { return Make<MiscItem>(); },
                   {0xFFFE, 7, 0, 0},
                   4,
                   7,
                   {0xFFFE, 9, 5, 5},
                   {0xFFFE, 9, 0, 0}},
        IdFormCase{"NegativePrefNumber",
                   [] { return Make<FinPIDistancePrefs>(CMPER{0xFFFF}); },
                   {0xFFFF, 0, 0, 0},
                   2,
                   0xFFFFFFFF,
                   {2, 0, 0, 0},
                   {2, 0, 0, 0}},
        IdFormCase{"Pseudo", [] { return Make<Pseudo>(); }, {0, 0, 0, 0}, 0, 0, {4, 4, 4, 4}, {0, 0, 0, 0}},
        IdFormCase{"VarLen",
                   [] {
                       return Make<FinPIViriziVarLen>(EXTAG{'txbl'}, CMPER{6}, CMPER{0xFFFF}, twobyte{0},
                                                      ufourbyte{0x11000000});
                   },
                   {6, 0, 0, 0},
                   4,
                   6,
                   {2, 1, 5, 5},
                   {2, 1, 0, 0}}),
    CaseLabel);

TEST_F(RecordIdTest, OtherAndDetailIdsMatchOnlyTheirOwnWords) {
    NewDocument();
    // A placement compares only its first two words, so the 9s in words 2 and 3 do not matter. The
    // group below compares three words.
    const Placement placement(5, 2);
    EXPECT_FALSE(placement.IsThis(IdOf({5, 3, 0, 0})));
    EXPECT_FALSE(placement.IsThis(IdOf({4, 2, 0, 0})));
    EXPECT_TRUE(placement.IsThis(IdOf({5, 2, 9, 9})));

    const Group group(3, 4, 1);
    EXPECT_FALSE(group.IsThis(IdOf({3, 4, 2, 0})));
    EXPECT_FALSE(group.IsThis(IdOf({3, 5, 1, 0})));
    EXPECT_TRUE(group.IsThis(IdOf({3, 4, 1, 9})));
}

TEST_F(RecordIdTest, PrefIdsMatchTheirNumberInTheirOwnForm) {
    NewDocument();
    const FinPIDistancePrefs numbered(3);
    // A numbered pref compares word 0 alone. The misc item needs both 0xFFFE and its number 7. The
    // pseudo pref matches any id.
    EXPECT_TRUE(numbered.IsThis(IdOf({3, 7, 7, 7})));
    EXPECT_FALSE(numbered.IsThis(IdOf({4, 0, 0, 0})));

    const MiscItem misc;
    EXPECT_TRUE(misc.IsThis(IdOf({0xFFFE, 7, 0, 0})));
    EXPECT_FALSE(misc.IsThis(IdOf({0xFFFD, 7, 0, 0})));
    EXPECT_FALSE(misc.IsThis(IdOf({0xFFFE, 6, 0, 0})));

    const Pseudo pseudo;
    EXPECT_TRUE(pseudo.IsThis(IdOf({1, 2, 3, 4})));
}

}  // namespace
