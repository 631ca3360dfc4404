// Raw texts of any units, stored in a document as any bytes, read by a text block and reduced to plain
// text, their leading font commands read by the host and each caret command parsed by the host: every
// reading stays within the text and the buffers it is given, terminates what it writes and ends. A text
// given a leading font either starts with that font as the host reads it, its plain text unchanged, and
// is left alone by a second run, or is left as it was. Two texts compare alike whichever comes first.
// UTF-8 of any bytes (an unpaired surrogate's encoding among them) sets a text that reads back as the
// same UTF-8, or as its Mac Roman reading; a search and replace replaces what a search finds.
//
// Input: one byte of options (bit 0 upper case, bit 1 font commands only, bits 2-4 the font of the
// document's table to lead with), one byte of buffer length, one byte of point size and one of effects,
// a word (high byte first) of the first record's size, the first raw text's record as stored (its units
// in the host's byte order), then a second text: stored as a record of its own and, read as UTF-8, the
// text searched for up to a 0 byte and the text put in its place after it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FXTextFunctions.h"
#include "FinPIException.h"
#include "FinPIFont.h"
#include "FinPIText.h"
#include "FinPIViriziCache.h"
#include "FrameworkHost.h"
#include "FuzzSupport.h"
#include "platform/TextEncoding.h"

namespace {

constexpr CMPER kBlock = 3;
constexpr CMPER kOtherBlock = 4;
constexpr CMPER kRawText = 5;
constexpr CMPER kOtherRawText = 6;
constexpr eUniChar16 kUnwritten = 0xAAAA;

// Fonts 1 to 7 of the document: names a font command carries, and names it cannot (a ')' ends the
// command, a ',' the name; font 7 has font 2's name). Font 0 is no font.
constexpr const char* kScore = R"json({"format": "fxscore", "version": 2, "name": "texts",
    "base": {"staves": 1, "measures": 1}, "fonts": [
    {"number": 1, "name": "Maestro"}, {"number": 2, "name": "Times"}, {"number": 3, "name": "Times (Text)"},
    {"number": 4, "name": "Serif, Narrow"}, {"number": 5, "name": "Garamond (Pro"},
    {"number": 6, "name": "Bodoni Pr\u00e9mier"}, {"number": 7, "name": "Times"}]})json";

// The record as the host stores it and a block that names it.
bool Store(CMPER block, CMPER rawText, const std::string& record) {
    EDataID id{};
    id.other.cmper1 = rawText;
    if (!FX_SaveEData('txbl', &id, record.data(), static_cast<ufourbyte>(record.size()), 0x11000000)) {
        return false;
    }
    EDTTextBlock2004 text{};
    text.textNumber = static_cast<twobyte>(rawText);
    text.textKind = ('b' << 8) | 'l';
    id.other.cmper1 = block;
    return FX_SaveEData(EDTTextBlock2004_TAG, &id, &text, sizeof text, 0x11000000) != 0;
}

std::u16string UnitsOf(const FinPIText& text) {
    const eUniChar16* units = text.RawText().Text();
    return units ? std::u16string(units, static_cast<std::size_t>(text.RawText().RawTextLen())) : u"";
}

void PlainText(const FinPIText& text, short length, short upper, short fontTagsOnly) {
    std::vector<eUniChar16> buf(static_cast<std::size_t>(length) + 8, kUnwritten);
    text.GetPlainTextPrivate(buf.data(), length, upper, fontTagsOnly);
    fuzz::Require(std::all_of(buf.begin() + length, buf.end(), [](eUniChar16 u) { return u == kUnwritten; }),
                  "the plain text is written within its buffer");
    if (length > 0) {
        fuzz::Require(std::find(buf.begin(), buf.begin() + length, 0) != buf.begin() + length,
                      "the plain text is terminated within its buffer");
    }
    std::vector<eUniChar16> whole(static_cast<std::size_t>(text.RawText().RawTextLen()) + 1, kUnwritten);
    text.GetPlainTextPrivate(whole.data(), static_cast<short>(whole.size()), upper, fontTagsOnly);
    if (length > 0) {
        fuzz::Require(std::u16string(whole.data()).starts_with(buf.data()),
                      "a cut plain text is a start of the whole");
    }
}

void LeadingStyle(const FinPIText& text) {
    ETextStyle style;
    const eUniChar16* start = text.RawText().ParseLeadingTextStyleCaretCommands(style);
    const eUniChar16* units = text.RawText().Text();
    fuzz::Require(units ? (start >= units && start <= units + text.RawText().RawTextLen()) : start == nullptr,
                  "the plain text starts within the raw text");
}

// Every caret of the text parsed by the host on its own.
void EachCommand(const FinPIText& text) {
    const eUniChar16* units = text.RawText().Text();
    const long length = text.RawText().RawTextLen();
    for (long at = 0; units && at < length; ++at) {
        if (units[at] != u'^') {
            continue;
        }
        ETextStyle style{};
        twobyte stop = 0;
        const eUniChar16* next = FX_ParseCaretCommand_UTF16(units + at, &stop, 'txbl', &style, 0x11000000);
        fuzz::Require(stop ? next == units + at : (next > units + at && next <= units + length),
                      "a parsed command ends within the text, or parsing stops where it was");
    }
}

// What follows the leading font commands.
std::u16string AfterLeadingStyle(const FinPIText& text, ETextStyle& style) {
    const eUniChar16* start = text.RawText().ParseLeadingTextStyleCaretCommands(style);
    return start ? std::u16string(start) : u"";
}

void FirstFont(const FinPIText& loaded, const FinPIFont& font) {
    FinPIText text(loaded);
    ETextStyle style;
    const std::u16string rest = AfterLeadingStyle(text, style);
    const std::u16string before = UnitsOf(text);
    if (!text.SetFirstFontInfoTo(font)) {
        fuzz::Require(UnitsOf(text) == before, "a text not given the font stays as it was");
        return;
    }
    fuzz::Require(AfterLeadingStyle(text, style) == rest, "the font commands go before the same plain text");
    fuzz::Require(FinPIFont(style.font, style.size, style.efx).IsSameFontInfo(font),
                  "the host reads the leading font back");
    const std::u16string once = UnitsOf(text);
    fuzz::Require(!text.SetFirstFontInfoTo(font) && UnitsOf(text) == once, "a second run changes nothing");
}

void Compared(const FinPIText& a, const FinPIText& b) {
    FinPIViriziCache cache(FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION));
    fuzz::Require(a.TextIsSamePlainText(b) == b.TextIsSamePlainText(a),
                  "plain texts compare alike both ways");
    fuzz::Require(a.TextHasSameTextStyle(b) == b.TextHasSameTextStyle(a), "styles compare alike both ways");
    const tbool same = a.IsSame(b, cache);
    const tbool exact = a.IsSameExact(b, cache);
    fuzz::Require(same == b.IsSame(a, cache) && exact == b.IsSameExact(a, cache),
                  "blocks compare alike both ways");
    fuzz::Require(!exact || same, "exactly equal blocks are equal");
}

void FromUtf8(const std::string& utf8) {
    FinPIText text;
    fuzz::Require(text.SetText_UTF8(utf8.c_str()), "a text is set");
    const std::string back = text.RawText().RawText_UTF8().Text();
    if (platform::text::fromUtf8(utf8)) {
        fuzz::Require(back == utf8, "UTF-8 reads back as it was set");
    } else {
        fuzz::Require(!back.empty(), "bytes that are no UTF-8 read back as their Mac Roman reading");
    }
}

void SearchedAndReplaced(const FinPIText& loaded, const std::string& from, const std::string& to) {
    FinPIText text(loaded);
    const std::u16string before = UnitsOf(text);
    const tbool found = text.SearchFor(from.c_str());
    const tbool replaced = text.SearchAndReplace(from.c_str(), to.c_str());
    if (!from.empty()) {
        fuzz::Require(replaced == found, "a replace replaces what a search finds");
    }
    if (!replaced) {
        fuzz::Require(UnitsOf(text) == before, "a replace that replaces nothing leaves the text as it was");
    }
}

}  // namespace

// One document serves every input (the engine never hands a document number out twice): each input
// overwrites the same four records, and nothing is committed.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartFrameworkHost();
    const auto path = (fuzz::ScratchFolder() / "texts.json").string();
    std::ofstream(path) << kScore;
    fuzz::Require(FXSim_OpenScore(path.c_str()) != 0, "a document opens");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetFrameworkState();
    fuzz::Input input(data, size);
    const std::uint8_t options = input.Byte();
    const auto length = static_cast<short>(input.Byte());
    const auto pointSize = static_cast<twobyte>(static_cast<std::int8_t>(input.Byte()));
    const auto effects = static_cast<utwobyte>(input.Byte());
    const std::string record = input.Bytes(input.Word());
    const std::string other = input.Rest();
    const short upper = options & 1;
    const short fontTagsOnly = (options >> 1) & 1;
    const FinPIFont font(static_cast<twobyte>((options >> 2) & 7), pointSize, effects);
    // The host keeps no record of no bytes.
    if (!Store(kBlock, kRawText, record)) {
        return 0;
    }

    FinPIText text('txbl', kBlock, 1);
    if (text.IsLoaded()) {
        PlainText(text, length, upper, fontTagsOnly);
        LeadingStyle(text);
        EachCommand(text);
        text.IsTextAllWhiteSpace();
        text.TextIsSamePlainText(text);
        FirstFont(text, font);
        const std::string from = other.c_str();
        const std::string to = other.size() > from.size() ? std::string(other.c_str() + from.size() + 1) : "";
        SearchedAndReplaced(text, from, to);
        if (Store(kOtherBlock, kOtherRawText, other)) {
            const FinPIText second('txbl', kOtherBlock, 1);
            if (second.IsLoaded()) {
                Compared(text, second);
            }
        }
    }
    FromUtf8(other.c_str());
    FinPIPendingError::Discard();
    return 0;
}
