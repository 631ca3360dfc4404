#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "DetailsTest.h"
#include "DumpComparison.h"
#include "FinPICustomStem.h"
#include "FinPIEntryDetailMask.h"
#include "FinPILyricAssign.h"
#include "FinPIViriziCache.h"
#include "TextRecords.h"

namespace {

using case_names::PrintTo;
using Bytes = std::vector<std::uint8_t>;

constexpr EXTAG kVerseTextTag = 'txve';

// The kinds of entry records that refer to another record by number: a lyric syllable to its text, a
// custom stem to its shape.
enum class Kind { Lyric, CustomStem };

const char* KindLabel(Kind kind) {
    return kind == Kind::Lyric ? "Lyric" : "CustomStem";
}

EXTAG ReferredTag(Kind kind) {
    return kind == Kind::Lyric ? kVerseTextTag : EDTShape_TAG;
}

FLAG_32 MaskOf(Kind kind) {
    return kind == Kind::Lyric ? kDetailLyrics : kDetailCustomStems;
}

// Variant v of a referred record: a verse text, or a shape of one instruction and one path datum whose
// coordinate tells the variants apart.
Bytes ReferredBytes(Kind kind, int variant) {
    if (kind == Kind::Lyric) {
        const std::u16string text = u"la-" + std::u16string(1, static_cast<char16_t>(u'a' + variant));
        Bytes bytes((text.size() + 1) * sizeof(char16_t), 0);
        std::memcpy(bytes.data(), text.data(), text.size() * sizeof(char16_t));
        return bytes;
    }
    Bytes bytes(66 + 6 + 8, 3);
    const std::uint32_t header[] = {66, 72, 1, 1};
    std::memcpy(bytes.data() + 50, header, sizeof header);
    const float coordinate = 1.5F + static_cast<float>(variant);
    std::memcpy(bytes.data() + 72, &coordinate, sizeof coordinate);
    return bytes;
}

// Referred record number of the current document, with the bytes of a variant.
void PutReferred(Kind kind, CMPER number, int variant) {
    const Bytes bytes = ReferredBytes(kind, variant);
    EDataID id = kind == Kind::Lyric ? PrefsId(number) : OtherId(number, 0);
    const fourbyte version = kind == Kind::Lyric ? kTextVersion : EDTShape_VERSION;
    ASSERT_TRUE(
        FX_SaveEData(ReferredTag(kind), &id, bytes.data(), static_cast<ufourbyte>(bytes.size()), version));
}

// The bytes of a referred record of the current document; empty when there is none.
Bytes StoredReferred(Kind kind, CMPER number) {
    EDataID id = kind == Kind::Lyric ? PrefsId(number) : OtherId(number, 0);
    const fourbyte version = kind == Kind::Lyric ? kTextVersion : EDTShape_VERSION;
    ufourbyte size = 0;
    if (!FX_LoadEData(ReferredTag(kind), &id, nullptr, &size, version)) {
        return {};
    }
    Bytes bytes(size);
    FX_LoadEData(ReferredTag(kind), &id, bytes.data(), &size, version);
    return bytes;
}

// The numbers of the referred records of the current document.
std::vector<CMPER> ReferredNumbers(Kind kind) {
    std::vector<CMPER> numbers;
    EDataID id = kind == Kind::Lyric ? PrefsId(0) : OtherId(0, 0);
    while (FX_NextEData(ReferredTag(kind), &id, nullptr, 0, 0)) {
        numbers.push_back(kind == Kind::Lyric ? id.prefs.number : id.other.cmper1);
    }
    return numbers;
}

// The number the entry's record of the kind refers to, nullopt when the entry has none.
std::optional<twobyte> ReferredBy(Kind kind, const FinPIEntryPtr& entry) {
    if (kind == Kind::Lyric) {
        FinPILyricAssign syllable(entry, FinPILyricAssign::kVerseTag, -1);
        return syllable.LoadInci(0) ? std::optional<twobyte>(syllable.textNumber) : std::nullopt;
    }
    FinPICustomStem stem(entry, -1);
    return stem.LoadInci(0) ? std::optional<twobyte>(stem.shape) : std::nullopt;
}

// The source document's first two entries (stems up) each carry a record of the kind that refers to
// referred record 1; the target document has two plain entries.
class EntryDetailDependentsTest : public DetailsTest {
protected:
    void Prepare(Kind kind, twobyte sourceNumber = 1) {
        m_kind = kind;
        const FLAG_32 flag = kind == Kind::Lyric ? FX_ENTRY_LYRICS : FX_ENTRY_STEM_DETAILS;
        SetFrame(1, 1, 0, {Note(1024, {4}, flag), Note(1024, {4}, flag)});
        Load();
        PutReferred(kind, 1, 0);
        for (short slot = 0; slot < 2; ++slot) {
            if (kind == Kind::Lyric) {
                EDTLyric syllable{};
                syllable.textNumber = sourceNumber;
                syllable.word2 = static_cast<twobyte>(slot + 1);
                Attach(slot, FinPILyricAssign::kVerseTag, syllable);
            } else {
                EDTCustomStemMods stem{};
                stem.shape = sourceNumber;
                Attach(slot, CustomStemUp_TAG, stem);
            }
        }
        m_cache.emplace(m_doc);
        for (short slot = 0; slot < 2; ++slot) {
            ASSERT_TRUE(At(slot).CacheEntryDetails(MaskOf(kind), 0, *m_cache));
        }
        m_targetFrame = OpenTarget({Note(1024, {4}), Note(1024, {4})});
        m_target = m_targetFrame.ID();
    }

    FinPIEntryPtr Target(short slot) const { return FinPIEntryPtr(slot, m_targetFrame.Borrowed()); }

    // Copies the kind from a source entry onto a target entry; whether the target entry changed.
    tbool CopyOnto(short sourceSlot, short targetSlot, tbool copyAsNew, tbool* changed = nullptr) {
        FinPIEntryPtr source = At(sourceSlot);
        source.SetCache(&*m_cache);
        FinPIEntryPtr target = Target(targetSlot);
        return target.CopyEntryDetails(MaskOf(m_kind), 0, source, 1, copyAsNew, nullptr, changed);
    }

    Kind m_kind = Kind::Lyric;
    std::optional<FinPIViriziCache> m_cache;  // of the source document
    FinPITGFPtr m_targetFrame;
    utwobyte m_target = 0;
};

// What the target document holds before the copy, and what the copied record must then refer to.
enum class Before { Absent, Equal, Different };

struct TravelCase {
    const char* label;
    Kind kind;
    Before before;
    tbool copyAsNew;
    bool reusesEqual;  // the copy refers to the equal record already there
};

std::string CaseName(const ::testing::TestParamInfo<TravelCase>& info) {
    return std::string(KindLabel(info.param.kind)) + info.param.label;
}

class EntryDetailDependentsTravelTest : public EntryDetailDependentsTest,
                                        public ::testing::WithParamInterface<TravelCase> {};

TEST_P(EntryDetailDependentsTravelTest, TheReferredRecordTravelsWithTheRecordAndUndoRestoresTheTarget) {
    const TravelCase& c = GetParam();
    Prepare(c.kind);
    // The equal record sits at another number than the source's, and a different one at the source's
    // own number, so that only a remapped number can pass.
    if (c.before == Before::Equal) {
        PutReferred(c.kind, 1, 1);
        PutReferred(c.kind, 2, 0);
    } else if (c.before == Before::Different) {
        PutReferred(c.kind, 1, 1);
    }
    const std::vector<CMPER> numbersBefore = ReferredNumbers(c.kind);
    const std::string before = FXSim_DumpDocument(m_target);

    ASSERT_TRUE(FXBinding::StartFinaleEdit("Copy"));
    tbool changed = 0;
    ASSERT_TRUE(CopyOnto(0, 0, c.copyAsNew, &changed));
    EXPECT_TRUE(changed);
    ASSERT_TRUE(m_targetFrame.SaveTGF());
    ASSERT_TRUE(FXBinding::EndFinaleEdit());

    const std::optional<twobyte> referred = ReferredBy(c.kind, Target(0));
    ASSERT_TRUE(referred.has_value());
    EXPECT_EQ(StoredReferred(c.kind, static_cast<CMPER>(*referred)), ReferredBytes(c.kind, 0));
    const std::vector<CMPER> numbersAfter = ReferredNumbers(c.kind);
    if (c.reusesEqual) {
        EXPECT_EQ(*referred, 2);
        EXPECT_EQ(numbersAfter, numbersBefore);
    } else {
        EXPECT_EQ(numbersAfter.size(), numbersBefore.size() + 1);
        for (const CMPER number : numbersBefore) {
            EXPECT_NE(*referred, number);
        }
    }
    if (c.before != Before::Absent) {
        EXPECT_EQ(StoredReferred(c.kind, 1), ReferredBytes(c.kind, 1));
    }
    EXPECT_EQ(Pending(), nullptr);

    ASSERT_TRUE(FXSim_Undo(m_target));
    EXPECT_EQ(FXSim_DumpDocument(m_target), before) << Differences(before, FXSim_DumpDocument(m_target));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, EntryDetailDependentsTravelTest,
    ::testing::Values(TravelCase{"Absent", Kind::Lyric, Before::Absent, 0, false},
                      TravelCase{"Equal", Kind::Lyric, Before::Equal, 0, true},
                      TravelCase{"EqualCopiedAsNew", Kind::Lyric, Before::Equal, 1, false},
                      TravelCase{"Different", Kind::Lyric, Before::Different, 0, false},
                      TravelCase{"Absent", Kind::CustomStem, Before::Absent, 0, false},
                      TravelCase{"Equal", Kind::CustomStem, Before::Equal, 0, true},
                      TravelCase{"EqualCopiedAsNew", Kind::CustomStem, Before::Equal, 1, false},
                      TravelCase{"Different", Kind::CustomStem, Before::Different, 0, false}),
    CaseName);

// A copy whose referred record cannot be made in the target fails and leaves the target as it was.
struct FailureCase {
    const char* label;
    Kind kind;
    twobyte sourceNumber;  // the source records refer to this number; only number 1 exists
    bool failCreate;       // the target refuses to create the referred record
    const char* function;  // the function that parked the error
};

std::string FailureName(const ::testing::TestParamInfo<FailureCase>& info) {
    return std::string(KindLabel(info.param.kind)) + info.param.label;
}

class EntryDetailDependentsFailureTest : public EntryDetailDependentsTest,
                                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(EntryDetailDependentsFailureTest, AFailedReferredCopyFailsTheCopyAndLeavesTheTarget) {
    const FailureCase& c = GetParam();
    Prepare(c.kind, c.sourceNumber);
    if (c.failCreate) {
        FXSim_FailCall("FX_CreateEData", m_target, ReferredTag(c.kind), 0);
    }
    const std::string before = FXSim_DumpDocument(m_target);
    tbool changed = 0;
    EXPECT_FALSE(CopyOnto(0, 0, 0, &changed));
    EXPECT_FALSE(changed);
    EXPECT_FALSE(ReferredBy(c.kind, Target(0)).has_value());
    EXPECT_EQ(Target(0).Entry()->flags & (FX_ENTRY_LYRICS | FX_ENTRY_STEM_DETAILS), 0u);
    EXPECT_EQ(PendingFunction(), c.function);
    ClearPending();
    EXPECT_EQ(FXSim_DumpDocument(m_target), before) << Differences(before, FXSim_DumpDocument(m_target));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, EntryDetailDependentsFailureTest,
    ::testing::Values(FailureCase{"NotCached", Kind::Lyric, 5, false, "FinPIViriziData::CopyWithDependents"},
                      FailureCase{"NotCreated", Kind::Lyric, 1, true, "FinPIViriziData::Create"},
                      FailureCase{"NotCached", Kind::CustomStem, 5, false,
                                  "FinPIViriziData::CopyWithDependents"},
                      FailureCase{"NotCreated", Kind::CustomStem, 1, true, "FinPIViriziData::Create"}),
    FailureName);

TEST_F(EntryDetailDependentsTest, SyllablesOfOneTextShareItsCopyAndAreFoundAgain) {
    Prepare(Kind::Lyric);
    ASSERT_TRUE(CopyOnto(0, 0, 0));
    ASSERT_TRUE(CopyOnto(1, 1, 0));
    const std::optional<twobyte> first = ReferredBy(Kind::Lyric, Target(0));
    const std::optional<twobyte> second = ReferredBy(Kind::Lyric, Target(1));
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*first, *second);
    EXPECT_EQ(ReferredNumbers(Kind::Lyric).size(), 1u);

    // Copied again, the syllable whose text is the copy is the same syllable: nothing is added.
    tbool changed = 0;
    ASSERT_TRUE(CopyOnto(0, 0, 0, &changed));
    EXPECT_FALSE(changed);
    FinPILyricAssign copied(Target(0), FinPILyricAssign::kVerseTag, -1);
    ASSERT_TRUE(copied.LoadInci(0));
    EXPECT_FALSE(copied.LoadInci(1));
    EXPECT_EQ(ReferredNumbers(Kind::Lyric).size(), 1u);
}

TEST_F(EntryDetailDependentsTest, ASyllableOfAnotherDocumentIsTheSameOnlyWithAnEqualText) {
    Prepare(Kind::Lyric);
    PutReferred(Kind::Lyric, 3, 0);
    PutReferred(Kind::Lyric, 4, 1);
    FinPIEntryPtr source = At(0);
    source.SetCache(&*m_cache);
    FinPILyricAssign theirs(source, FinPILyricAssign::kVerseTag, -1);
    ASSERT_TRUE(theirs.LoadInci(0));
    FinPILyricAssign mine(Target(0), FinPILyricAssign::kVerseTag, -1);
    mine.word2 = theirs.word2;
    mine.textNumber = 4;
    EXPECT_FALSE(mine.IsSame(theirs));
    mine.textNumber = 3;
    EXPECT_TRUE(mine.IsSame(theirs));
    mine.word2 = static_cast<twobyte>(theirs.word2 + 1);
    EXPECT_FALSE(mine.IsSame(theirs));
}

TEST_F(EntryDetailDependentsTest, ACustomStemFoundOnTheTargetKeepsItsOwnShape) {
    Prepare(Kind::CustomStem);
    PutReferred(Kind::CustomStem, 6, 1);
    FinPIEntryPtr target = Target(0);
    FinPICustomStem own(target, -1);
    own.shape = 6;
    ASSERT_TRUE(own.Commit(target));
    const std::vector<CMPER> numbersBefore = ReferredNumbers(Kind::CustomStem);
    ASSERT_TRUE(CopyOnto(0, 0, 0));
    EXPECT_EQ(ReferredBy(Kind::CustomStem, Target(0)), std::optional<twobyte>(6));
    EXPECT_EQ(ReferredNumbers(Kind::CustomStem), numbersBefore);
}

}  // namespace
