// Raw texts of any units, stored in a document as any bytes, read by a text block and reduced to plain
// text, their leading font commands read by the host and each caret command parsed by the host: every
// reading stays within the text and the buffers it is given, terminates what it writes and ends.
//
// Input: one byte of options (bit 0 upper case, bit 1 font commands only), one byte of buffer length,
// then the raw text's record as stored, its units in the host's byte order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FXTextFunctions.h"
#include "FinPIException.h"
#include "FinPIText.h"
#include "FrameworkHost.h"
#include "FuzzSupport.h"

namespace {

constexpr CMPER kBlock = 3;
constexpr CMPER kRawText = 5;
constexpr eUniChar16 kUnwritten = 0xAAAA;

// The record as the host stores it and a block that names it.
bool Store(const std::string& record) {
    EDataID id{};
    id.other.cmper1 = kRawText;
    if (!FX_SaveEData('txbl', &id, record.data(), static_cast<ufourbyte>(record.size()), 0x11000000)) {
        return false;
    }
    EDTTextBlock2004 block{};
    block.textNumber = kRawText;
    block.textKind = ('b' << 8) | 'l';
    id.other.cmper1 = kBlock;
    return FX_SaveEData(EDTTextBlock2004_TAG, &id, &block, sizeof block, 0x11000000) != 0;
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

}  // namespace

// One document serves every input (the engine never hands a document number out twice): each input
// overwrites the same two records, and nothing is committed.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartFrameworkHost();
    fuzz::Require(FXSim_NewDocument("texts", 1, 1) != 0, "a document opens");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetFrameworkState();
    fuzz::Input input(data, size);
    const std::uint8_t options = input.Byte();
    const auto length = static_cast<short>(input.Byte());
    const short upper = options & 1;
    const short fontTagsOnly = (options >> 1) & 1;
    // The host keeps no record of no bytes.
    if (!Store(input.Rest())) {
        return 0;
    }

    FinPIText text('txbl', kBlock, 1);
    if (text.IsLoaded()) {
        PlainText(text, length, upper, fontTagsOnly);
        LeadingStyle(text);
        EachCommand(text);
        text.IsTextAllWhiteSpace();
        text.TextIsSamePlainText(text);
    }
    FinPIPendingError::Discard();
    return 0;
}
