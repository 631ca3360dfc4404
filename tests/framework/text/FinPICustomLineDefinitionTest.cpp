// Custom line definitions: compared byte for byte in one document and by what their style uses across
// documents, serialized with their shapes and texts, and copied to another document with new texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FXBinding.h"
#include "FinPICustomLineDefinition.h"
#include "FinPIRawText.h"
#include "FinPIViriziCache.h"
#include "FrameworkTest.h"

namespace {

// Each test starts from a document made by NewDocument(1, 2). Raw texts are written and read
// through FinPIRawText under the definitions' text tag.
class FinPICustomLineDefinitionTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        NewDocument(1, 2);
    }
    // Writes raw text number of the definitions' kind.
    static void PutText(short number, const std::u16string& text) {
        FinPIRawText raw(FinPICustomLineDefinition::kTextTag, number);
        ASSERT_TRUE(raw.SetRawText(text.c_str()));
        ASSERT_TRUE(raw.Commit());
    }
    // Returns "(none)" when the raw text can't be loaded, so a missing text fails an equality
    // check visibly.
    static std::u16string TextOf(short number) {
        FinPIRawText raw(FinPICustomLineDefinition::kTextTag, number);
        if (!raw.Load()) {
            return u"(none)";
        }
        return std::u16string(raw.Text());
    }
    // Makes a definition of line style 1 with fixed values at parameters[0] and words40[3]. Only
    // words8[1] varies, through byte10, which lets the tests show which fields each comparison
    // reads. The definition isn't committed.
    static FinPICustomLineDefinition Style1(CMPER number, twobyte byte10) {
        FinPICustomLineDefinition definition(number);
        definition.lineStyle = 1;
        definition.parameters[0] = 7;
        definition.words8[1] = byte10;
        definition.words40[3] = 5;
        return definition;
    }
};

TEST_F(FinPICustomLineDefinitionTest, OneDocumentComparesEveryByteAndAnotherOnlyWhatTheStyleUses) {
    const FinPICustomLineDefinition first = Style1(1, 0);
    const FinPICustomLineDefinition second = Style1(2, 3);
    FinPIViriziCache here(FXBinding::GetCurrentViriziDocument());
    // With a cache of the current document, the definitions differ in words8[1] and compare
    // unequal.
    EXPECT_FALSE(first.IsSame(second, here));
    const utwobyte elsewhere = FXBinding::GetCurrentViriziDocument();
    NewDocument(1, 2);
    // With a cache that names the earlier document, comparison follows what style 1 uses:
    // words8[1] is ignored, but words40[3] (5 against 6) still counts.
    FinPIViriziCache other(elsewhere);
    EXPECT_TRUE(first.IsSame(second, other));
    FinPICustomLineDefinition third = Style1(3, 0);
    third.words40[3] = 6;
    EXPECT_FALSE(first.IsSame(third, other));
}

TEST_F(FinPICustomLineDefinitionTest, AStartThatIsNoShapeSerializesAsTheEmptyValueAndKeepsItsValue) {
    FinPICustomLineDefinition definition = Style1(1, 0);
    // kinds[0] set to 1 makes the start something other than a shape. Its serialized value is then
    // a single 0 byte, and putting that byte back leaves values[0] at 77.
    definition.kinds[0] = 1;
    definition.values[0] = 77;
    // The buffer is prefilled with 9s so the test can see that the serializer really wrote the 0.
    unsigned char value[8] = {9, 9, 9};
    const long size = definition.GetSerializedDependentStruct(FinPICustomLineDefinition::kStartShapeField, 2,
                                                              value, sizeof value);
    ASSERT_EQ(size, 1);
    EXPECT_EQ(value[0], 0);
    ASSERT_TRUE(
        definition.PutSerializedDependentStruct(FinPICustomLineDefinition::kStartShapeField, 2, value, size));
    EXPECT_EQ(+definition.values[0], 77u);
}

TEST_F(FinPICustomLineDefinitionTest, ATextIsSerializedByValueAndReadBackAsANewText) {
    PutText(4, u"rit.");
    FinPICustomLineDefinition definition = Style1(1, 0);
    definition.textNumbers[2] = 4;
    const short field = FinPICustomLineDefinition::kFirstTextField + 2;
    // A call with no buffer returns the size needed; more than one byte shows that the text's
    // units are carried by value.
    const long size = definition.GetSerializedDependentStruct(field, 2, nullptr, 0);
    ASSERT_GT(size, 1);
    std::vector<unsigned char> value(static_cast<std::size_t>(size));
    ASSERT_EQ(definition.GetSerializedDependentStruct(field, 2, value.data(), size), size);
    // Putting the value back makes a new raw text instead of reusing number 4, and the new text
    // holds "rit.".
    ASSERT_TRUE(definition.PutSerializedDependentStruct(field, 2, value.data(), size));
    EXPECT_NE(definition.textNumbers[2], 4);
    EXPECT_EQ(TextOf(definition.textNumbers[2]), u"rit.");
}

TEST_F(FinPICustomLineDefinitionTest, ACopyToAnotherDocumentMakesNewTextsEvenWhereEqualOnesExist) {
    PutText(1, u"accel.");
    FinPICustomLineDefinition original = Style1(2, 0);
    original.textNumbers[0] = 1;
    ASSERT_TRUE(original.Commit());
    FinPIViriziCache cache(FXBinding::GetCurrentViriziDocument());
    ASSERT_TRUE(original.CacheThis(cache, 1, 1));

    NewDocument(1, 2);
    // The target already holds an equal text at number 1, yet the copy must make a new one.
    PutText(1, u"accel.");
    FinPICustomLineDefinition fromCache(2);
    EDataID target{};
    short hasTarget = 0;
    ASSERT_TRUE(fromCache.LoadFromCache(cache, target, hasTarget));
    FinPICustomLineDefinition copy(FinPIViriziData::kNewCmper);
    ASSERT_TRUE(copy.CopyWithDependents(fromCache, cache, 0, 1, nullptr, 1));
    ASSERT_TRUE(copy.IsLoaded());
    // The copy's text number is neither 0 nor 1 and holds "accel.", and the target's own text 1
    // stays as it was.
    EXPECT_NE(copy.textNumbers[0], 0);
    EXPECT_NE(copy.textNumbers[0], 1);
    EXPECT_EQ(TextOf(copy.textNumbers[0]), u"accel.");
    EXPECT_EQ(TextOf(1), u"accel.");
    // The copy matches its source across the documents.
    EXPECT_TRUE(copy.IsSame(fromCache, cache));
}

}  // namespace
