// The framework's text conversions with bounded buffers, on any bytes as 8-bit text and any units as
// UTF-16: each writes within its bound, terminates what it writes, and what converts whole converts back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FinPIException.h"
#include "FinPIUniStringUtil.h"
#include "FinPIVarString.h"
#include "FinPIVarStringUtf16.h"
#include "FrameworkHost.h"
#include "FuzzSupport.h"
#include "platform/TextEncoding.h"

namespace {

using Util = FinPIUniStringUtil;

// A 0-terminated copy of the 8-bit text, and of the UTF-16 text made of the same bytes in pairs.
std::string Terminated8(const std::string& bytes) {
    // Everything from the first 0 byte on is dropped; with no 0 byte the whole string is kept.
    return bytes.substr(0, bytes.find('\0'));
}

std::u16string Terminated16(const std::string& bytes) {
    std::u16string units;
    // Units are built high byte first, so bytes 0x00 0x41 give U+0041; an odd trailing byte is
    // dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) << 8 |
                                                static_cast<unsigned char>(bytes[i + 1]));
        // The first 0 unit ends the text like a terminator.
        if (unit == 0) {
            break;
        }
        units.push_back(unit);
    }
    return units;
}

template <typename Unit>
bool TerminatedWithin(const std::vector<Unit>& buffer) {
    // Each buffer is prefilled with a non-zero pattern, so only a 0 the call wrote is found.
    return std::find(buffer.begin(), buffer.end(), Unit{0}) != buffer.end();
}

// A written text that ends in a high surrogate had its pair cut at the bound.
bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

void EightBitToUtf16(const std::string& text, std::size_t max, short macRomanFirst) {
    // max counts units including the terminator.
    std::vector<eUniChar16> out(max, 0xAAAA);
    Util::UniChar_Utf16encode(out.data(), text.c_str(), static_cast<UniChar_len_t>(max), macRomanFirst);
    fuzz::Require(TerminatedWithin(out), "UTF-16 from 8-bit text is terminated within its bound");
    // Read up to the 0 that TerminatedWithin has just shown is there.
    const std::u16string written(out.data());
    fuzz::Require(written.empty() || !IsHighSurrogate(written.back()), "a surrogate pair is never cut");
    // The unbounded conversion of the same text; the bounded output must be its start.
    const auto whole = Util::Decode8Bit(text.c_str(), macRomanFirst);
    fuzz::Require(whole && whole->compare(0, written.size(), written) == 0,
                  "a cut text is a start of the whole");
}

void Utf16ToEightBit(const std::u16string& text, std::size_t max) {
    std::vector<char> utf8(max, '\x55');
    Util::UniChar_Utf8encode(utf8.data(), text.c_str(), static_cast<UniChar_len_t>(max));
    // Any error the conversion left pending is discarded before the checks.
    FinPIPendingError::Discard();
    fuzz::Require(TerminatedWithin(utf8), "UTF-8 is terminated within its bound");
    const std::string written(utf8.data());
    const auto expected = platform::text::toUtf8(text);
    // The UTF-8 output is never a cut text: too long for max, or refused by toUtf8, it must be "".
    fuzz::Require(written.empty() || (expected && written == *expected),
                  "UTF-8 is the whole text or nothing");

    std::vector<char> native(max, '\x55');
    // Only termination is checked for Mac Roman, not the content.
    Util::UniChar_Nativeencode(native.data(), text.c_str(), static_cast<UniChar_len_t>(max));
    fuzz::Require(TerminatedWithin(native), "Mac Roman is terminated within its bound");
}

void Copies(const std::string& text8, const std::u16string& text16, std::size_t max) {
    std::vector<eUniChar16> out(max, 0xAAAA);
    Util::UniChar_SafeStrcpy(out.data(), text16.c_str(), static_cast<UniChar_len_t>(max));
    fuzz::Require(TerminatedWithin(out), "a safe copy of UTF-16 is terminated within its bound");
    std::fill(out.begin(), out.end(), 0xAAAA);
    Util::UniChar_SafeStrcpy(out.data(), text8.c_str(), static_cast<UniChar_len_t>(max));
    fuzz::Require(TerminatedWithin(out), "a safe copy of 8-bit text is terminated within its bound");
    // One unit more than max is given, since the bounded copy may put its terminator at index max.
    std::vector<eUniChar16> room(max + 1, 0xAAAA);
    Util::UniChar_strncpy(room.data(), text16.c_str(), static_cast<UniChar_len_t>(max));
    fuzz::Require(TerminatedWithin(room), "a bounded copy is terminated within its bound and one");
}

void RoundTrips(const std::string& text8, const std::u16string& text16) {
    const FinPIVarStringUtf16 wide(text8.c_str(), 0);
    const FinPIVarString back(wide.Text(), 0);
    // Only text that is valid UTF-8 must come back unchanged.
    if (platform::text::fromUtf8(text8)) {
        fuzz::Require(back.Text() == text8, "valid UTF-8 converts to UTF-16 and back unchanged");
    }
    const FinPIVarString narrow(text16.c_str(), 0);
    const auto utf8 = platform::text::toUtf8(text16);
    // A lone surrogate makes toUtf8 give nothing, and the conversion must then give "".
    fuzz::Require(std::string(narrow.Text()) == (utf8 ? *utf8 : std::string()),
                  "UTF-16 converts to UTF-8 whole, or to nothing at a lone surrogate");
    FinPIPendingError::Discard();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartFrameworkHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    // max runs from 1 to 64, never 0.
    const std::size_t max = 1 + input.Byte() % 64;
    const short macRomanFirst = input.Byte() % 2;
    const std::string bytes = input.Rest();
    // The same bytes give both texts, as 8-bit text and as UTF-16 units in pairs.
    const std::string text8 = Terminated8(bytes);
    const std::u16string text16 = Terminated16(bytes);
    EightBitToUtf16(text8, max, macRomanFirst);
    Utf16ToEightBit(text16, max);
    Copies(text8, text16, max);
    RoundTrips(text8, text16);
    FinPIPendingError::Discard();
    return 0;
}
