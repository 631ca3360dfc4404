/*
 * Tests copying records between documents through a FinPIViriziCache. Source records are cached
 * with their dependents, the target document is made current, and CopyThis or CopyWithDependents
 * writes copies there. An equal target record is reused when one exists. The chosen target id is
 * recorded on the source's cache entry, and later copies of the same source go by that record.
 * Dependents such as a text's shape are copied once and the referring field is renumbered to the
 * copy. Other tests cover deferred commits, missing sources, and the helpers that decide when two
 * records count as the same.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <vector>

#include "CacheRecords.h"
#include "CaseNames.h"
#include "FXSim.h"

namespace {

using case_names::PrintTo;

// A text block that counts any text block with the same text number as equal, and only an identical one
// as exactly the same.
class LooseText : public TextBlock {
public:
    using TextBlock::TextBlock;
    // Equality by text number alone. other must be a LooseText, since it is cast without a check.
    tbool IsSame(const FinPIViriziData& other, FinPIViriziCache&) const override {
        return textNumber == static_cast<const LooseText&>(other).textNumber;
    }
    // Exact sameness uses TextBlock's own comparison, under which a differing word2 is not the
    // same.
    tbool IsSameExact(const FinPIViriziData& other, FinPIViriziCache& cache) const override {
        return TextBlock::IsSame(other, cache);
    }
};

class RecordCopyTest : public TwoDocumentsTest {
protected:
    // Caches the framed texts of the source document with their shapes and makes the target current.
    FinPIViriziCache CacheTexts(std::initializer_list<CMPER> numbers) {
        FinPIViriziCache cache(0);
        for (const CMPER number : numbers) {
            FramedText text(number, 0);
            // EXPECT rather than ASSERT lets the remaining numbers still be tried after a failure.
            EXPECT_TRUE(text.Load());
            EXPECT_TRUE(text.CacheThis(cache, 1, 1));
        }
        MakeCurrent(m_target);
        return cache;
    }
    // Reads the text at {number, 0} of the current document, or gives an empty optional when there
    // is none.
    static std::optional<EDTTextBlock2004> TextAt(CMPER number) {
        return Get<EDTTextBlock2004>(EDTTextBlock2004_TAG, OtherId(number, 0), EDTTextBlock2004_VERSION);
    }
    static std::optional<EDTRawShape> ShapeAt(CMPER number) {
        return Get<EDTRawShape>(EDTRawShape_TAG, OtherId(number, 0), EDTRawShape_VERSION);
    }
    // Copies the source text number into a new text of the current document; its number, 0 for none.
    static CMPER Copy(FinPIViriziCache& cache, CMPER number, short forceNew = 0) {
        FramedText source(number, 0);
        // A target numbered 0 lets CopyThis choose the number, which comes back through copied;
        // errors are reported.
        FramedText target(0, 0);
        utwobyte copied = 0;
        EXPECT_TRUE(target.CopyThis(source, cache, forceNew, copied, 1));
        return copied;
    }
};

TEST_F(RecordCopyTest, ACopyIntoAnotherDocumentTakesCopiesOfTheRecordsItRefersTo) {
    PutShape(4, Shape(10, 20));
    PutText(3, Text(7, 4));
    FinPIViriziCache cache = CacheTexts({3});
    // Shape 1 is put into the target after caching, so the copied shape cannot take number 4's
    // place unchecked and becomes the second shape there.
    PutShape(1, Shape(1, 1));

    const CMPER copied = Copy(cache, 3);
    ASSERT_NE(copied, 0);
    const auto text = TextAt(copied);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->textNumber, 7);
    ASSERT_NE(text->shape, 4) << "the target document's shape 4 is not the source's";
    const auto shape = ShapeAt(static_cast<CMPER>(text->shape));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->sizes[0], 10);
    EXPECT_EQ(shape->sizes[1], 20);
    EXPECT_EQ(Numbers(EDTRawShape_TAG).size(), 2u);

    // The source's entry now names the target document and the copy's number as its target.
    const FinPICachedViriziStruct* entry = cache.Find(EDTTextBlock2004_TAG, OtherId(3, 0), 3, 4);
    EXPECT_EQ(entry->TargetDocument(), m_target);
    EXPECT_EQ(entry->TargetID().other.cmper1, copied);
    // The source text still refers to shape 4.
    MakeCurrent(m_source);
    EXPECT_EQ(TextAt(3)->shape, 4);
}

// Copying text 3 twice gives the same number, because the second copy goes by the recorded target.
// Text 5 gets its own copy.
TEST_F(RecordCopyTest, WithinOneCacheEachSourceRecordIsCopiedOnce) {
    PutShape(4, Shape(10, 20));
    PutText(3, Text(7, 4));
    PutText(5, Text(8, 4));
    FinPIViriziCache cache = CacheTexts({3, 5});

    const CMPER first = Copy(cache, 3);
    const CMPER again = Copy(cache, 3);
    const CMPER other = Copy(cache, 5);
    EXPECT_EQ(again, first);
    EXPECT_NE(other, first);
    EXPECT_EQ(Numbers(EDTTextBlock2004_TAG).size(), 2u);
    // Both texts refer to one copy of their shape.
    EXPECT_EQ(Numbers(EDTRawShape_TAG).size(), 1u);
    // Text 3's and text 5's copies both refer to the single copied shape.
    EXPECT_EQ(TextAt(first)->shape, TextAt(other)->shape);
}

// Target text 9 equals source text 3 (both number 7) while text 6 does not, so the copy reuses 9
// and records it. forceNew 1 then makes a third text anyway.
TEST_F(RecordCopyTest, AnEqualRecordOfTheTargetIsReusedUnlessANewOneIsForced) {
    PutText(3, Text(7));
    FinPIViriziCache cache = CacheTexts({3});
    PutText(6, Text(1));
    PutText(9, Text(7));

    EXPECT_EQ(Copy(cache, 3), 9);
    EXPECT_EQ(cache.Find(EDTTextBlock2004_TAG, OtherId(3, 0), 3, 4)->TargetID().other.cmper1, 9);
    const CMPER forced = Copy(cache, 3, 1);
    EXPECT_NE(forced, 9);
    EXPECT_EQ(TextAt(forced)->textNumber, 7);
    EXPECT_EQ(Numbers(EDTTextBlock2004_TAG).size(), 3u);
}

// Deleting the recorded copy leaves a target that is gone. The next copy makes a fresh text with
// number 7 and records its number instead.
TEST_F(RecordCopyTest, ARecordedTargetThatIsGoneIsDroppedAndTheSourceCopiedAgain) {
    PutText(3, Text(7));
    FinPIViriziCache cache = CacheTexts({3});
    const CMPER first = Copy(cache, 3);
    ASSERT_NE(first, 0);
    EDataID id = OtherId(first, 0);
    ASSERT_TRUE(FX_DeleteEData(EDTTextBlock2004_TAG, &id, 0x11000000));

    const CMPER second = Copy(cache, 3);
    ASSERT_NE(second, 0);
    ASSERT_TRUE(TextAt(second));
    EXPECT_EQ(TextAt(second)->textNumber, 7);
    EXPECT_EQ(cache.Find(EDTTextBlock2004_TAG, OtherId(3, 0), 3, 4)->TargetID().other.cmper1, second);
}

// A copy that may not renumber the wrapper (no new-record set-up) goes where the caller addressed it when
// nothing can be reused: neither the recorded target, now gone, nor the target document's other text,
// which differs, may leave their number on the wrapper.
class UnreusableCopyTest : public RecordCopyTest, public ::testing::WithParamInterface<bool> {};

// With the parameter true, a first copy is made and then deleted, so a recorded target exists but
// is gone. With false, nothing is recorded. In both cases text 6 differs from the source.
TEST_P(UnreusableCopyTest, GoesWhereTheCallerAddressedTheWrapper) {
    const bool targetRecorded = GetParam();
    PutText(3, Text(7));
    FinPIViriziCache cache = CacheTexts({3});
    PutText(6, Text(1));
    if (targetRecorded) {
        const CMPER first = Copy(cache, 3);
        ASSERT_NE(first, 0);
        EDataID id = OtherId(first, 0);
        ASSERT_TRUE(FX_DeleteEData(EDTTextBlock2004_TAG, &id, 0x11000000));
    }

    FramedText source(3, 0);
    FramedText target(20, 0);
    // Passing 0 where the deferred-commit test passes 1 keeps the wrapper at number 20, as
    // addressed.
    ASSERT_TRUE(target.CopyWithDependents(source, cache, 0, 0, nullptr, 1));
    EXPECT_EQ(target.Cmper1(), 20);
    EXPECT_EQ(Numbers(EDTTextBlock2004_TAG), (std::vector<CMPER>{6, 20}));
    ASSERT_TRUE(TextAt(20));
    EXPECT_EQ(TextAt(20)->textNumber, 7);
    EXPECT_EQ(TextAt(6)->textNumber, 1);
    // No second instance of text 6 appears, so the copy was not placed beside the differing text.
    EXPECT_FALSE(Get<EDTTextBlock2004>(EDTTextBlock2004_TAG, OtherId(6, 1), EDTTextBlock2004_VERSION));
    // The entry's recorded target becomes 20.
    EXPECT_EQ(cache.Find(EDTTextBlock2004_TAG, OtherId(3, 0), 3, 4)->TargetID().other.cmper1, 20);
}

INSTANTIATE_TEST_SUITE_P(Reuse, UnreusableCopyTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // Names the two generated cases after their parameter.
                             return param.param ? "RecordedTargetGone" : "NoEqualRecord";
                         });

// reportErrors decides whether a missing source fails with a parked code and text or passes
// quietly with result 1.
struct MissingSourceCase {
    const char* label;
    bool sameDocument;  // the cache is the current document's, so the source is read from the document
    short reportErrors;
    tbool result;
    long code;
    const char* text;
};

class MissingSourceTest : public RecordCopyTest, public ::testing::WithParamInterface<MissingSourceCase> {};

// Text 8 is in neither document and never cached. With the target current, the cache lookup misses
// and reports 29999. With the cache's document current, the load fails and reports 29998 with the
// text tag. Either way the output number and the document's texts are untouched, and the loaded
// wrapper ends unloaded.
TEST_P(MissingSourceTest, CopiesNothingAndLeavesTheTargetNumberAlone) {
    const auto& c = GetParam();
    FinPIViriziCache cache(0);
    // The cache was made while m_source was current, so after the switch texts go into m_target,
    // not the cache's document.
    if (!c.sameDocument) {
        MakeCurrent(m_target);
    }
    PutText(2, Text(5));
    TextBlock loaded(2, 0);
    ASSERT_TRUE(loaded.Load());

    TextBlock source(8, 0);
    utwobyte number = 77;
    EXPECT_EQ(loaded.CopyThis(source, cache, 0, number, c.reportErrors), c.result);
    EXPECT_EQ(number, 77);
    EXPECT_FALSE(loaded.IsLoaded());
    short shortNumber = -5;
    // The short overload behaves the same and keeps -5.
    EXPECT_EQ(loaded.CopyThis(source, cache, 0, shortNumber, c.reportErrors), c.result);
    EXPECT_EQ(shortNumber, -5);
    EXPECT_EQ(Numbers(EDTTextBlock2004_TAG), (std::vector<CMPER>{2}));

    EXPECT_EQ(PendingCode(), c.code);
    EXPECT_EQ(PendingText(), c.text);
    if (c.code != 0) {
        EXPECT_EQ(PendingFunction(), "FinPIViriziData::CopyWithDependents");
    }
    if (c.code == 29998) {
        // The 29998 case also records the tag of the record that failed to load.
        EXPECT_EQ(PendingTag(), EXTAG{EDTTextBlock2004_TAG});
    }
}

INSTANTIATE_TEST_SUITE_P(MissingSources, MissingSourceTest,
                         ::testing::Values(MissingSourceCase{"not cached, tolerated", false, 0, 1, 0, ""},
                                           MissingSourceCase{"not cached, reported", false, 1, 0, 29999,
                                                             "Source data not cached."},
                                           MissingSourceCase{"not loadable, tolerated", true, 0, 1, 0, ""},
                                           MissingSourceCase{"not loadable, reported", true, 1, 0, 29998,
                                                             ""}),
                         CaseLabel);

// Numbers 0 and 0xFFFF name no record. CopyThis succeeds without copying or parking an error, and
// copied stays 12.
TEST_F(RecordCopyTest, ASourceNumberedZeroOrNewNamesNoRecord) {
    FinPIViriziCache cache = CacheTexts({});
    for (const CMPER number : {CMPER{0}, CMPER{0xFFFF}}) {
        TextBlock source(number, 0);
        TextBlock target(0, 0);
        utwobyte copied = 12;
        EXPECT_TRUE(target.CopyThis(source, cache, 0, copied, 1));
        EXPECT_EQ(copied, 12);
    }
    EXPECT_TRUE(Numbers(EDTTextBlock2004_TAG).empty());
    EXPECT_EQ(Pending(), nullptr);
}

// With a defer flag given, the copy stops before writing: defer comes back 1, and the wrapper
// holds the source's data but is unloaded. CommitWithTargetCache later creates the text and
// records its number as the entry's target.
TEST_F(RecordCopyTest, ADeferredCommitLeavesTheCopyToTheCaller) {
    PutText(3, Text(7));
    FinPIViriziCache cache = CacheTexts({3});
    TextBlock source(3, 0);
    TextBlock target(0, 0);
    short defer = 0;
    ASSERT_TRUE(target.CopyWithDependents(source, cache, 0, 1, &defer, 1));
    EXPECT_EQ(defer, 1);
    EXPECT_FALSE(target.IsLoaded());
    EXPECT_EQ(target.textNumber, 7);
    EXPECT_TRUE(Numbers(EDTTextBlock2004_TAG).empty());

    ASSERT_TRUE(target.CommitWithTargetCache(source, cache));
    EXPECT_EQ(Numbers(EDTTextBlock2004_TAG), (std::vector<CMPER>{target.Cmper1()}));
    EXPECT_EQ(cache.Find(EDTTextBlock2004_TAG, OtherId(3, 0), 3, 4)->TargetID().other.cmper1,
              target.Cmper1());
}

TEST_F(RecordCopyTest, AFailedCommitIsReportedAndRecordsNoTarget) {
    PutText(3, Text(7));
    FinPIViriziCache cache = CacheTexts({3});
    // Makes FX_CreateEData fail for the text tag, so every attempt to create the copy fails.
    FXSim_FailCall("FX_CreateEData", 0, EDTTextBlock2004_TAG, 0);
    TextBlock source(3, 0);
    TextBlock target(0, 0);
    // Without a defer flag the copy commits at once, so the failed create fails the copy with
    // 29997.
    EXPECT_FALSE(target.CopyWithDependents(source, cache, 0, 1, nullptr, 1));
    // The create's own error came first.
    EXPECT_EQ(PendingCode(), 29997);
    ClearPending();
    // After ClearPending, a commit fails the same way from Create and leaves the entry without a
    // target document.
    EXPECT_FALSE(target.CommitWithTargetCache(source, cache));
    EXPECT_EQ(PendingCode(), 29997);
    EXPECT_EQ(PendingFunction(), "FinPIViriziData::Create");
    EXPECT_EQ(cache.Find(EDTTextBlock2004_TAG, OtherId(3, 0), 3, 4)->TargetDocument(), 0);
}

// Shape 4 was never put, so the text's dependent is not cached. The whole copy fails and the text
// is not created.
TEST_F(RecordCopyTest, ADependentThatCannotBeCopiedFailsTheCopy) {
    PutText(3, Text(7, 4));
    FinPIViriziCache cache = CacheTexts({3});
    FramedText source(3, 0);
    FramedText target(0, 0);
    EXPECT_FALSE(target.CopyWithDependents(source, cache, 0, 1, nullptr, 1));
    EXPECT_EQ(PendingText(), "Source data not cached.");
    EXPECT_TRUE(Numbers(EDTTextBlock2004_TAG).empty());
}

// exactOnly limits the search to exact matches. found and number are the expected return and the
// matching text's number.
struct CopySameCase {
    const char* label;
    std::vector<twobyte> word2s;  // of texts 1, 2, ... with text number 7
    short exactOnly;
    tbool found;
    CMPER number;
};

class LoadSameTest : public RecordCopyTest, public ::testing::WithParamInterface<CopySameCase> {};

// The source has text number 7 and word2 5, so every text counts as equal and a word2 of 5 makes
// it exact. For {1, 2, 5, 5} the first exact match, text 3, wins over the earlier equal text 1.
// For {1, 2} the earliest equal, text 1, is found. With exactOnly 1, only a word2 of 5 counts.
TEST_P(LoadSameTest, PrefersTheFirstExactMatchToTheFirstEqualRecord) {
    const auto& c = GetParam();
    for (std::size_t i = 0; i < c.word2s.size(); ++i) {
        EDTTextBlock2004 text = Text(7);
        text.word2 = c.word2s[i];
        PutText(static_cast<CMPER>(i + 1), text);
    }
    LooseText source(0, 0);
    source.textNumber = 7;
    source.word2 = 5;
    FinPIViriziCache cache(0);
    LooseText found(0, 0);
    EXPECT_EQ(found.LoadSameViriziData(source, cache, c.exactOnly, 0), c.found);
    if (c.found) {
        EXPECT_TRUE(found.IsLoaded());
        EXPECT_EQ(found.Cmper1(), c.number);
    }
}

INSTANTIATE_TEST_SUITE_P(Searches, LoadSameTest,
                         ::testing::Values(CopySameCase{"later exact match", {1, 2, 5, 5}, 0, 1, 3},
                                           CopySameCase{"earliest equal", {1, 2}, 0, 1, 1},
                                           CopySameCase{"exact only", {1, 2}, 1, 0, 0},
                                           CopySameCase{"exact only with a match", {1, 5}, 1, 1, 2},
                                           CopySameCase{"nothing", {}, 0, 0, 0}),
                         CaseLabel);

// Text 4 has another text number and the source itself does not count, so a duplicate is found
// only after text 6 with the same number is added.
TEST_F(RecordCopyTest, ADuplicateIsAnotherRecordEqualToTheSource) {
    PutText(2, Text(7));
    PutText(4, Text(8));
    TextBlock source(2, 0);
    ASSERT_TRUE(source.Load());
    TextBlock duplicate(0, 0);
    EXPECT_FALSE(duplicate.LoadDuplicateViriziData(source, 0));
    PutText(6, Text(7));
    ASSERT_TRUE(duplicate.LoadDuplicateViriziData(source, 0));
    EXPECT_EQ(duplicate.Cmper1(), 6);
}

// The first check finds text 5 equal to source 3 and records 5 as 3's target, and later checks
// with source 3 go by that record. An uncached source such as 4 never counts as the same, even
// against an existing text.
TEST_F(RecordCopyTest, CheckIsSameComparesOnceAndThenGoesByTheRecordedTarget) {
    PutText(3, Text(7));
    FinPIViriziCache cache = CacheTexts({3});
    PutText(5, Text(7));
    PutText(6, Text(7));

    TextBlock first(5, 0);
    TextBlock source(3, 0);
    EXPECT_TRUE(first.CheckIsSame(source, cache));
    // Text 6 is equal too, but text 3 became text 5.
    TextBlock other(6, 0);
    TextBlock again(3, 0);
    EXPECT_FALSE(other.CheckIsSame(again, cache));
    TextBlock fifth(5, 0);
    TextBlock third(3, 0);
    EXPECT_TRUE(fifth.CheckIsSame(third, cache));

    PutText(8, Text(1));
    TextBlock eighth(8, 0);
    TextBlock missing(4, 0);
    EXPECT_FALSE(eighth.CheckIsSame(missing, cache));
}

// A number-0 wrapper matches only another number-0 source and never a real one. Text 5, equal to
// source 3, counts as the same item.
TEST_F(RecordCopyTest, IsDiffDocSameItemTakesNumberZeroForNoRecordOnBothSides) {
    PutText(3, Text(7));
    FinPIViriziCache cache = CacheTexts({3});
    PutText(5, Text(7));
    TextBlock none(0, 0);
    TextBlock noSource(0, 0);
    TextBlock source(3, 0);
    EXPECT_TRUE(none.IsDiffDocSameItem(noSource, cache));
    EXPECT_FALSE(none.IsDiffDocSameItem(source, cache));
    TextBlock fifth(5, 0);
    EXPECT_TRUE(fifth.IsDiffDocSameItem(source, cache));
}

}  // namespace
