/*
 * Checks how records expose their serialization fields by number: which field holds the struct,
 * which the layout version and which a dependent struct at each block version, and what GetField
 * and PutField read and write. MeasureWithDependent supplies one 3-byte dependent, and the field
 * numbering is traced against it. Each test runs in a fresh document made in SetUp. Further tests
 * check what preference wrappers keep or clear, how a cache takes its document, and what a record
 * without dependents answers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "FinPIMultiMeasRestPrefs.h"
#include "FinPISmartShapePrefs.h"
#include "FinPIViriziCache.h"
#include "RecordsTest.h"
#include "TestRecords.h"

namespace {

using case_names::PrintTo;

// A measure that carries one dependent struct of 3 bytes, numbered 2.
class MeasureWithDependent : public Measure {
public:
    MeasureWithDependent() : Measure(1, 0) {}

    // Answers only for dependent number 2. With no buffer, or a buffer under 3 bytes, it still
    // returns 3 without copying, so a size query learns the length before any write.
    long GetSerializedDependentStruct(short n, utwobyte, void* buf, long size) const override {
        if (n != 2) {
            return 0;
        }
        if (buf && size >= 3) {
            std::memcpy(buf, "abc", 3);
        }
        return 3;
    }
    // Stores the bytes as given in put, so a test can see what PutField handed on. Any other
    // dependent number is refused with 0.
    tbool PutSerializedDependentStruct(short n, utwobyte, const void* data, long size) override {
        if (n != 2) {
            return 0;
        }
        put.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
        return 1;
    }

    std::string put;
};

class RecordFieldsTest : public RecordsTest {
protected:
    // NewDocument runs after the base set-up, so every test works in a document of its own.
    void SetUp() override {
        RecordsTest::SetUp();
        NewDocument();
    }
};

// Field numbers by block version: from version 2 field 2 is the layout version, before it a dependent.
struct FieldSizeCase {
    const char* label;
    short field;
    utwobyte version;
    // The GetFieldSize result expected; 0 marks a number past the last field.
    long size;
};

// Lets gtest print a failing case by its field and version instead of by raw bytes.
void PrintTo(const FieldSizeCase& c, std::ostream* os) {
    *os << "field " << c.field << " of version " << c.version;
}

class RecordFieldSizeTest : public RecordFieldsTest, public ::testing::WithParamInterface<FieldSizeCase> {};

TEST_P(RecordFieldSizeTest, NumbersTheStructItsVersionAndItsDependents) {
    const MeasureWithDependent measure;
    // The measure is const and never loaded, so the sizes come from the struct type and the
    // dependent's own answer alone.
    EXPECT_EQ(measure.GetFieldSize(GetParam().field, GetParam().version), GetParam().size);
}

// In version 2, dependent 2 is field 3, behind the 4-byte layout version; in version 1 it moves up
// to field 2. In both versions field 1 is the 26-byte struct, and the next number answers 0.
INSTANTIATE_TEST_SUITE_P(Fields, RecordFieldSizeTest,
                         ::testing::Values(FieldSizeCase{"StructOfVersion2", 1, 2, 26},
                                           FieldSizeCase{"LayoutVersionOfVersion2", 2, 2, 4},
                                           FieldSizeCase{"DependentOfVersion2", 3, 2, 3},
                                           FieldSizeCase{"PastTheFieldsOfVersion2", 4, 2, 0},
                                           FieldSizeCase{"StructOfVersion1", 1, 1, 26},
                                           FieldSizeCase{"DependentOfVersion1", 2, 1, 3},
                                           FieldSizeCase{"PastTheFieldsOfVersion1", 3, 1, 0}),
                         CaseLabel);

TEST_F(RecordFieldsTest, ARecordWithoutStructHasNoFields) {
    // Bufferless has no struct, so even field 1 has size 0 and reading it fails.
    const Bufferless record;
    EXPECT_EQ(record.GetFieldSize(1, 2), 0);
    char buf[4] = {};
    EXPECT_FALSE(record.GetField(1, 2, buf, sizeof buf));
}

TEST_F(RecordFieldsTest, GetFieldWritesTheStructTheLayoutVersionAndTheDependents) {
    MeasureWithDependent measure;
    measure.beats = 3;
    // Zero-initialised, so the check on beats cannot pass because of leftover stack bytes.
    EDTMeasureSpec2005 spec{};
    ASSERT_TRUE(measure.GetField(1, 2, &spec, sizeof spec));
    EXPECT_EQ(spec.beats, 3);

    // Field 2 of version 2 is the measure's layout version, 0x0A010000 here.
    ufourbyte layout = 0;
    ASSERT_TRUE(measure.GetField(2, 2, &layout, sizeof layout));
    EXPECT_EQ(layout, 0x0A010000u);

    char dependent[3] = {};
    ASSERT_TRUE(measure.GetField(3, 2, dependent, sizeof dependent));
    EXPECT_EQ(std::string(dependent, 3), "abc");
    // Field 4 lies past the last field of version 2, so GetField fails even though the buffer has
    // room.
    EXPECT_FALSE(measure.GetField(4, 2, dependent, sizeof dependent));
}

TEST_F(RecordFieldsTest, PutFieldTakesTheStructTheLayoutVersionAndTheDependents) {
    MeasureWithDependent measure;
    EDTMeasureSpec2005 spec{};
    spec.beats = 6;
    ASSERT_TRUE(measure.PutField(1, 2, &spec, sizeof spec));
    EXPECT_EQ(measure.beats, 6);

    // An earlier layout than the measure's own 0x0A010000; PutField takes it and LayoutVersion
    // reports it back.
    const ufourbyte layout = 0x09000000;
    ASSERT_TRUE(measure.PutField(2, 2, &layout, sizeof layout));
    EXPECT_EQ(measure.LayoutVersion(), 0x09000000u);

    ASSERT_TRUE(measure.PutField(3, 2, "xyz", 3));
    EXPECT_EQ(measure.put, "xyz");
    // In version 1 the same dependent is field 2, so a version-1 put also reaches
    // PutSerializedDependentStruct. Field 5 of version 2 names nothing and is refused.
    ASSERT_TRUE(measure.PutField(2, 1, "uv", 2));
    EXPECT_EQ(measure.put, "uv");
    EXPECT_FALSE(measure.PutField(5, 2, "x", 1));
}

TEST_F(RecordFieldsTest, AnEmptyStructFieldLeavesTheStruct) {
    Measure measure(1, 0);
    measure.beats = 5;
    // A null, empty struct field counts as success and leaves the struct untouched.
    EXPECT_TRUE(measure.PutField(1, 2, nullptr, 0));
    EXPECT_EQ(measure.beats, 5);
}

TEST_F(RecordFieldsTest, AShortStructFieldFillsOnlyTheStart) {
    Measure measure(1, 0);
    measure.beats = 5;
    const twobyte start[2] = {7, 8};
    // Only 4 bytes: they overwrite the first two words, and beats, further in, keeps its value.
    EXPECT_TRUE(measure.PutField(1, 2, start, sizeof start));
    EXPECT_EQ(measure.word0, 7);
    EXPECT_EQ(measure.word2, 8);
    EXPECT_EQ(measure.beats, 5);
}

TEST_F(RecordFieldsTest, InitForPutSerializedClearsTheStruct) {
    Measure measure(1, 0);
    // Loaded first so that the struct holds data; InitForPutSerialized must then empty it before
    // fields are put.
    ASSERT_TRUE(measure.Load());
    measure.InitForPutSerialized();
    EXPECT_TRUE(measure.IsEmpty());
}

TEST_F(RecordFieldsTest, MultimeasureRestDefaultsKeepTheirShapeNumber) {
    FinPIMultiMeasRestPrefs prefs;
    prefs.shape = 12;
    EDTMMRestDefaultPrefs other{};
    other.width = 300;
    other.shape = 99;
    // CopyButSaveIDs takes width from the other struct but keeps this record's shape 12 rather
    // than the 99 offered. InitForPutSerialized then clears width and keeps the shape in the same
    // way.
    prefs.CopyButSaveIDs(&other, sizeof other);
    EXPECT_EQ(prefs.width, 300);
    EXPECT_EQ(prefs.shape, 12);

    prefs.InitForPutSerialized();
    EXPECT_EQ(prefs.width, 0);
    EXPECT_EQ(prefs.shape, 12);
}

TEST_F(RecordFieldsTest, SmartShapePreferencesKeepTheirRecordNumbers) {
    FinPISmartShapePrefs prefs;
    // Record numbers 1 to 4 make any changed slot visible. The put offers 77 in slot 2, yet
    // PutField keeps the wrapper's own numbers while taking other words such as words8[0].
    for (twobyte k = 0; k < 4; ++k) {
        prefs.recordNumbers[k] = static_cast<twobyte>(k + 1);
    }
    EDTSmartShapePrefs other{};
    other.recordNumbers[2] = 77;
    other.words8[0] = 5;
    ASSERT_TRUE(prefs.PutField(1, 2, &other, sizeof other));
    EXPECT_EQ(prefs.words8[0], 5);
    EXPECT_EQ(prefs.recordNumbers[0], 1);
    EXPECT_EQ(prefs.recordNumbers[2], 3);
    EXPECT_EQ(prefs.recordNumbers[3], 4);
}

TEST_F(RecordFieldsTest, ACacheBelongsToTheDocumentItIsMadeFor) {
    // A cache made without a number belongs to the document current at that moment. One made with
    // 7 or with kLooseDocument keeps that number, and only the loose one reports IsLoose.
    const utwobyte current = FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION);
    EXPECT_EQ(FinPIViriziCache().DocumentID(), current);
    EXPECT_EQ(FinPIViriziCache(7).DocumentID(), 7);
    EXPECT_TRUE(FinPIViriziCache(FinPIViriziCache::kLooseDocument).IsLoose());
    EXPECT_FALSE(FinPIViriziCache().IsLoose());
}

TEST_F(RecordFieldsTest, TheBaseHasNoDependents) {
    Measure measure(1, 0);
    // The base answers for dependents: size 0, refused puts, and cache and copy steps that succeed
    // with nothing to do. It also reports serialization version 2 and accepts earlier versions.
    FinPIViriziCache cache;
    EXPECT_EQ(measure.GetSerializedDependentStruct(2, 2, nullptr, 0), 0);
    EXPECT_FALSE(measure.PutSerializedDependentStruct(2, 2, "x", 1));
    EXPECT_FALSE(measure.PutSerializedDependentStructToCache(2, 2, "x", 1, cache));
    EXPECT_FALSE(measure.PutFieldToCache(1, 2, "x", 1, cache));
    EXPECT_TRUE(measure.CacheDependentStructs(cache));
    EXPECT_TRUE(measure.CopyDependentStructs(measure, cache, 0));
    EXPECT_FALSE(measure.IsSerializedValueASerialization());
    EXPECT_EQ(measure.GetSerializationVersion(), 2);
    EXPECT_TRUE(measure.SupportsEarlierSerializationVersion());
}

}  // namespace
