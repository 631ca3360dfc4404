/*
 * Checks raw text records: UTF-16 code units stored under one tag and addressed by the first word
 * of the id alone. The tests cover handing out fresh numbers on create, stepping and listing, and
 * the score file round trip. RoundTrip saves a record, writes the score, extracts the record's
 * JSON line and reopens the file, so each case can check both the written form and the bytes that
 * come back. Bytes that a score file can show as text are written as "text", and the others as
 * "hex".
 */
#include <ostream>
#include <string>
#include <string_view>

#include "CaseNames.h"
#include "EngineTest.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"

namespace {

using case_names::PrintTo;

constexpr EXTAG kRawText = 'txbl';

// The record of a raw text: the units as given, in the host's byte order.
Bytes UnitBytes(std::u16string_view units) {
    // Copies the code units exactly, with no terminator added: a u16string_view of a literal stops
    // before its implicit 0, so UnitBytes(u"ab") is 4 bytes.
    const auto* first = reinterpret_cast<const std::uint8_t*>(units.data());
    return Bytes(first, first + units.size() * sizeof(char16_t));
}

// A 0-terminated text.
class RawTextRecordsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("texts", 1, 1);
        ASSERT_NE(document, 0);
    }

    // The score saved, the record's line in the file, and the bytes the reopened score holds for it.
    void RoundTrip(const Bytes& bytes, std::string& line, Bytes& reopened) {
        // Number 3 with its other words at 0 is the id that both the save and the reload use.
        ASSERT_TRUE(Save(kRawText, OtherId(3, 0), bytes));
        const std::string path = folder.File("score.json");
        ASSERT_NE(FXSim_SaveScore(document, path.c_str()), 0) << FXSim_LastError();
        const std::string text = ReadText(path);
        const auto at = text.find(R"("tag": "txbl")");
        ASSERT_NE(at, std::string::npos);
        // Takes the text from the tag to the end of its line. If no newline follows, find gives
        // npos and substr stops at the end of the text.
        line = text.substr(at, text.find('\n', at) - at);
        ASSERT_NE(FXSim_OpenScore(path.c_str()), 0) << FXSim_LastError();
        reopened = Load(kRawText, OtherId(3, 0));
    }

    utwobyte document = 0;
    TempFolder folder;
};

TEST_F(RawTextRecordsTest, CreateHandsOutFreshNumbersAndKeepsTheOtherWords) {
    // 0xFFFF in the first word asks for a fresh number; the other three words are kept as given.
    EDataID first = IdOf({0xFFFF, 7, 7, 7});
    const Bytes text = TextBytes(u"Oboe");
    ASSERT_NE(FX_CreateEData(kRawText, &first, text.data(), static_cast<ufourbyte>(text.size()), kVersion),
              0);
    EXPECT_EQ(WordsOf(first), (Words{1, 7, 7, 7}));
    EDataID second = IdOf({0xFFFF, 0, 0, 0});
    ASSERT_NE(FX_CreateEData(kRawText, &second, text.data(), static_cast<ufourbyte>(text.size()), kVersion),
              0);
    EXPECT_EQ(WordsOf(second)[0], 2);
    // Number 1 is taken now, so creating there fails instead of overwriting.
    EDataID taken = IdOf({1, 0, 0, 0});
    EXPECT_EQ(FX_CreateEData(kRawText, &taken, text.data(), static_cast<ufourbyte>(text.size()), kVersion),
              0);
}

TEST_F(RawTextRecordsTest, OnlyTheFirstWordNamesARawText) {
    ASSERT_TRUE(Save(kRawText, IdOf({4, 9, 9, 9}), TextBytes(u"Horn")));
    EXPECT_EQ(Load(kRawText, IdOf({4, 0, 0, 0})), TextBytes(u"Horn"));
    EXPECT_EQ(Load(kRawText, IdOf({4, 5, 6, 7})), TextBytes(u"Horn"));
    EDataID id = IdOf({0, 5, 5, 5});
    // Stepping from number 0 finds number 4 and replaces only the first word of the id, keeping
    // the 5s.
    ASSERT_NE(FX_NextEData(kRawText, &id, nullptr, 0, kVersion), 0);
    EXPECT_EQ(WordsOf(id), (Words{4, 5, 5, 5}));
    // A second step fails, because different trailing words never make a second record.
    EXPECT_EQ(FX_NextEData(kRawText, &id, nullptr, 0, kVersion), 0);
    EXPECT_EQ(ListTag(kRawText, 4).size(), 1u);
}

TEST_F(RawTextRecordsTest, ScoreFileHoldsARawTextAsItsText) {
    std::string line;
    Bytes reopened;
    RoundTrip(TextBytes(u"Violin I"), line, reopened);
    // rfind from position 0 tests that the line starts with exactly this text.
    EXPECT_EQ(line.rfind(R"("tag": "txbl", "id": {"number": 3}, "text": "Violin I"})", 0), 0u) << line;
    EXPECT_EQ(reopened, TextBytes(u"Violin I"));
}

TEST_F(RawTextRecordsTest, HandWrittenRawTextOpens) {
    const std::string path = folder.File("names.json");
    WriteText(path, R"({"format": "fxscore", "version": 1, "name": "names",
                        "records": [{"tag": "txbl", "id": {"number": 3}, "text": "Violin I"},
                                    {"tag": "txxp", "id": {"number": 1}, "text": "^font(Times)dolce \u00e9"}],
                        "frames": []})");
    ASSERT_NE(FXSim_OpenScore(path.c_str()), 0) << FXSim_LastError();
    EXPECT_EQ(Load(kRawText, OtherId(3, 0)), TextBytes(u"Violin I"));
    EXPECT_EQ(Load('txxp', OtherId(1, 0)), TextBytes(u"^font(Times)dolce \u00e9"));
}

// Bytes of a raw text and whether a score file can hold them as text.
struct BytesCase {
    const char* name;
    Bytes bytes;
    // true when the bytes must come out as a "text" field, false when they must come out as "hex".
    bool asText;
};

class RawTextBytesTest : public RawTextRecordsTest, public ::testing::WithParamInterface<BytesCase> {};

TEST_P(RawTextBytesTest, ScoreFileGivesBackTheSameBytes) {
    const BytesCase& c = GetParam();
    std::string line;
    Bytes reopened;
    RoundTrip(c.bytes, line, reopened);
    EXPECT_EQ(line.find(R"("text": )") != std::string::npos, c.asText) << line;
    EXPECT_EQ(line.find(R"("hex": )") != std::string::npos, !c.asText) << line;
    EXPECT_EQ(reopened, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RawTextBytesTest,
    ::testing::Values(BytesCase{"Empty", TextBytes(u""), true},
                      BytesCase{"CommandsAndAccents", TextBytes(u"^font(Times)Fl\u00fbte \"1\"\\2"), true},
                      BytesCase{"SurrogatePair", TextBytes(u"Clef \U0001D11E"), true},
                      BytesCase{"NoBytes", Bytes{}, false},
                      BytesCase{"NoTerminator", UnitBytes(u"ab"), false},
                      BytesCase{"ZeroInside", UnitBytes(std::u16string(u"a\0b\0", 4)), false},
                      BytesCase{"OddByteAfterTheTerminator",
                                [] {
                                    // One more 0 byte after the terminator leaves an odd byte
                                    // count, which is not a whole number of code units.
                                    Bytes bytes = TextBytes(u"a");
                                    bytes.push_back(0);
                                    return bytes;
                                }(),
                                false},
                      BytesCase{"LoneSurrogate", UnitBytes(std::u16string(u"x\xD800\0", 3)), false}),
    CaseLabel);

}  // namespace
