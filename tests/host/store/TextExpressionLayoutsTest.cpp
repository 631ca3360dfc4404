// Text expression definitions pass in two forms: the stored one names a text block whose raw text carries
// the font as caret commands, the older one carries the font and the UTF-8 text inside.
#include <cstring>
#include <string>

#include "EngineTest.h"
#include "FXRecords.h"
#include "RecordTestHelpers.h"

namespace text_expression_layouts_test {

constexpr EXTAG kDefinition = 'SODT';
constexpr EXTAG kRawText = 'txxp';
constexpr fourbyte kOldVersion = 0x08000000;
constexpr fourbyte kStoredVersion = 0x11000000;
// Font 2 of a new document is Times.
constexpr twobyte kTimes = 2;

class TextExpressionLayoutsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NE(FXSim_NewDocument("expressions", 1, 1), 0);
    }

    // The older form: font and size in word 0, effects in word 1, flags at +10, text from +12.
    static Bytes OldForm(twobyte font, twobyte size, twobyte effects, utwobyte flags, const std::string& text,
                         bool terminated = true) {
        Bytes bytes(12 + text.size() + (terminated ? 1 : 0), 0);
        SetField<twobyte>(bytes, 0, static_cast<twobyte>((font & 0xFF) | (size << 8)));
        SetField<twobyte>(bytes, 2, effects);
        SetField<utwobyte>(bytes, 10, flags);
        std::memcpy(bytes.data() + 12, text.data(), text.size());
        return bytes;
    }

    static tbool Put(bool create, CMPER number, const Bytes& bytes, EDataID* written = nullptr) {
        EDataID id = OtherId(number, 0);
        const auto call = create ? FX_CreateEData : FX_SaveEData;
        const tbool result =
            call(kDefinition, &id, bytes.data(), static_cast<ufourbyte>(bytes.size()), kOldVersion);
        if (written) {
            *written = id;
        }
        return result;
    }

    static Bytes Stored(CMPER number) {
        EDataID id = OtherId(number, 0);
        ufourbyte size = 0;
        if (!FX_LoadEData(kDefinition, &id, nullptr, &size, kStoredVersion)) {
            return {};
        }
        Bytes bytes(size);
        FX_LoadEData(kDefinition, &id, bytes.data(), &size, kStoredVersion);
        return bytes;
    }

    // The raw text the stored definition's block shows.
    static std::u16string ShownText(const Bytes& stored) {
        const Bytes block =
            Load(EDTTextBlock2004_TAG, OtherId(static_cast<CMPER>(FieldOf<twobyte>(stored, 0)), 0));
        EXPECT_EQ(block.size(), sizeof(EDTTextBlock2004));
        EXPECT_EQ(FieldOf<utwobyte>(block, offsetof(EDTTextBlock2004, textKind)), utwobyte{'xp'});
        const Bytes raw = Load(kRawText, OtherId(static_cast<CMPER>(FieldOf<twobyte>(block, 0)), 0));
        std::u16string units(raw.size() / 2, u'\0');
        std::memcpy(units.data(), raw.data(), units.size() * 2);
        return units.substr(0, units.find(u'\0'));
    }
};

TEST_F(TextExpressionLayoutsTest, TheOlderFormIsStoredWithItsFontAsCaretCommands) {
    EDataID id{};
    ASSERT_TRUE(Put(true, 0xFFFF, OldForm(kTimes, 14, 2, 0x0800, "p\xC3\xA9u"), &id));
    const Bytes stored = Stored(id.other.cmper1);
    ASSERT_EQ(stored.size(), 38u);
    EXPECT_EQ(ShownText(stored), u"^font(Times)^size(14)^nfx(2)p\u00E9u");
    EXPECT_EQ(FieldOf<utwobyte>(stored, 10), 0x0800);
    // A new definition starts with the settings of a new record: alignment 3 and the compatibility words.
    EXPECT_EQ(FieldOf<twobyte>(stored, 12), 3);
    EXPECT_EQ(FieldOf<twobyte>(stored, 18), 1);
    EXPECT_EQ(FieldOf<twobyte>(stored, 24), 2);
    EXPECT_EQ(FieldOf<twobyte>(stored, 28), 3);

    // Saved again in the older form, it keeps its block and text and changes the text.
    ASSERT_TRUE(Put(false, id.other.cmper1, OldForm(1, 10, 0, 0, "f")));
    const Bytes again = Stored(id.other.cmper1);
    EXPECT_EQ(FieldOf<twobyte>(again, 0), FieldOf<twobyte>(stored, 0));
    EXPECT_EQ(ShownText(again), u"^font(Maestro)^size(10)^nfx(0)f");
}

TEST_F(TextExpressionLayoutsTest, AStoredDefinitionIsHandedOutInTheOlderForm) {
    EDataID id{};
    ASSERT_TRUE(Put(true, 0xFFFF, OldForm(kTimes, 24, 1, 0x2000, "mf espr."), &id));
    ufourbyte size = 0;
    ASSERT_TRUE(FX_LoadEData(kDefinition, &id, nullptr, &size, kOldVersion));
    ASSERT_EQ(size, 12u + 8u + 1u);
    Bytes old(size);
    ASSERT_TRUE(FX_LoadEData(kDefinition, &id, old.data(), &size, kOldVersion));
    EXPECT_EQ(old, OldForm(kTimes, 24, 1, 0x2000, "mf espr."));
}

// The text is read up to its terminator or the end of the bytes given, never beyond them.
TEST_F(TextExpressionLayoutsTest, AnUnterminatedTextIsReadWithinItsBytes) {
    EDataID id{};
    ASSERT_TRUE(Put(true, 0xFFFF, OldForm(kTimes, 12, 0, 0, "cresc", false), &id));
    EXPECT_EQ(ShownText(Stored(id.other.cmper1)), u"^font(Times)^size(12)^nfx(0)cresc");
    ASSERT_TRUE(Put(true, 0xFFFF, Bytes(4, 0), &id));
    EXPECT_EQ(ShownText(Stored(id.other.cmper1)), u"^size(0)^nfx(0)");
}

TEST_F(TextExpressionLayoutsTest, ATextThatIsNotUtf8IsRefused) {
    EXPECT_FALSE(Put(true, 0xFFFF, OldForm(kTimes, 12, 0, 0, "\xFF\xFE")));
    EXPECT_TRUE(Stored(1).empty());
}

// A font the table lacks has no command; the size and effects still do.
TEST_F(TextExpressionLayoutsTest, AnUnknownFontGivesNoFontCommand) {
    EDataID id{};
    ASSERT_TRUE(Put(true, 0xFFFF, OldForm(99, 12, 0, 0, "x"), &id));
    EXPECT_EQ(ShownText(Stored(id.other.cmper1)), u"^size(12)^nfx(0)x");
}

}  // namespace text_expression_layouts_test
