/*
 * Wraps a measure record and converts between a measure and the text that names it to the user.
 * Description asks the measure-number region for the shown number. It prefixes that number with
 * '#' or the region's number when absolute numbering is set or the shown text alone is ambiguous.
 * GetMeasFromDescription reverses this: it trims blanks, then tries '#n', then 'r:text' through
 * the region, then a plain number. Layout questions switch to the measure's document first, and
 * the static helpers map measure-item masks to kind codes.
 */
#include "FinPIMeas.h"

#include <string>

#include "FinPIDocSwitch.h"
#include "FinPIException.h"
#include "FinPIMeasNumberRegion.h"
#include "FinPIPage.h"
#include "FinPIStaffSystem.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtilDocument.h"

namespace {

// Room for the longest text a measure-number region shows.
constexpr ufourbyte kDisplayNumUnits = 512;

// Widens each byte to one unit; it is fed only std::to_string output.
std::u16string Ascii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

bool IsBlank(eUniChar16 unit) {
    return unit == u' ' || unit == u'\t';
}

// A decimal number: '+' is skipped, each '-' toggles the sign, every other unit must be a digit.
bool ReadDecimal(long& value, const eUniChar16* text, ufourbyte length) {
    // Example: "-12" gives -12, "--3" gives 3, and "+" alone has no digits and fails.
    long magnitude = 0;
    bool negative = false;
    bool digits = false;
    for (ufourbyte i = 0; i < length; ++i) {
        const eUniChar16 unit = text[i];
        if (unit == u'+') {
            continue;
        }
        if (unit == u'-') {
            negative = !negative;
            continue;
        }
        // Once the magnitude passes 32767, any further digit fails, so values up to 327679 can be
        // read before ReadMeasure rejects them.
        if (unit < u'0' || unit > u'9' || magnitude > 0x7FFF) {
            return false;
        }
        magnitude = magnitude * 10 + (unit - u'0');
        digits = true;
    }
    value = negative ? -magnitude : magnitude;
    return digits;
}

// A measure number read from a text: a decimal number from 1 to 32767.
bool ReadMeasure(twobyte& meas, const eUniChar16* text, ufourbyte length) {
    long value = 0;
    // ReadDecimal accepts signs, but a zero or negative result is rejected here.
    if (!ReadDecimal(value, text, length) || value < 1 || value > 0x7FFF) {
        return false;
    }
    meas = static_cast<twobyte>(value);
    return true;
}

}  // namespace

FinPIMeas::FinPIMeas(CMPER meas) : FinPIOtherTemplate(meas, 0) {
    // kNoMeasure skips the load and leaves an unloaded wrapper.
    if (meas != kNoMeasure && !Load()) {
        Raise(FinPILoadEDataFailed("FinPIMeas::FinPIMeas", Tag()));
    }
}

tbool FinPIMeas::InitMeas(const eUniChar16* text, ufourbyte length) {
    twobyte meas = 0;
    // A failed parse returns before Cmper1 is touched.
    if (!GetMeasFromDescription(meas, text, length)) {
        return 0;
    }
    SetCmper1(static_cast<CMPER>(meas));
    Init(0);
    return 1;
}

eUniChar16* FinPIMeas::Description(eUniChar16* buffer, ufourbyte size) const {
    if (buffer && size > 0) {
        buffer[0] = 0;
    }
    if (!IsLoaded()) {
        Raise(FinPIAppError("eUniChar16* FinPIMeas::Description(eUniChar16*, UniChar_len_t) const",
                            "Description called without loading."));
    }
    eUniChar16 shown[kDisplayNumUnits] = {};
    twobyte region = 0;
    FinPIMeasNumberRegion::GetDisplayNum(MeasureNumber(), shown, kDisplayNumUnits, &region);
    std::u16string text;
    // Absolute numbering inside a region gives '#' and the measure number, e.g. "#14".
    if (region != 0 && (flags2 & kAbsoluteNumberBit)) {
        text = u"#" + Ascii(std::to_string(MeasureNumber()));
    } else if (FinPIMeasNumberRegion::IsNumMultiDisplay(shown, region)) {
        // Example: text "3" shown in region 2 becomes "2:3"; with no region it becomes "#3".
        text = (region != 0 ? Ascii(std::to_string(region)) + u":" : u"#") + shown;
    } else {
        text = shown;
    }
    return buffer && size > 0 ? FinPIUniStringUtil::UniChar_SafeStrcpy(buffer, text.c_str(), size) : buffer;
}

tbool FinPIMeas::GetMeasFromDescription(twobyte& meas, const eUniChar16* text, ufourbyte length) {
    // Starting at 1 means every failed path below still leaves meas at 1.
    meas = 1;
    ufourbyte first = 0;
    // Scanning stops at a terminator or at length; a null text yields an empty item and failure.
    while (text && first < length && text[first] != 0 && IsBlank(text[first])) {
        ++first;
    }
    ufourbyte end = first;
    while (text && end < length && text[end] != 0) {
        ++end;
    }
    while (end > first && IsBlank(text[end - 1])) {
        --end;
    }
    if (end == first) {
        return 0;
    }
    const eUniChar16* item = text + first;
    ufourbyte itemLength = end - first;
    bool found = false;
    // "#14" reads 14 directly, without asking any region.
    if (item[0] == u'#') {
        found = ReadMeasure(meas, item + 1, itemLength - 1);
    } else {
        twobyte region = 0;
        // A text starting with ':' keeps the colon and region 0.
        if (item[0] != u':') {
            ufourbyte colon = 0;
            while (colon < itemLength && item[colon] != u':') {
                ++colon;
            }
            if (colon < itemLength) {
                long number = 0;
                // Example: "2:5" reads region 2 and looks up "5" in it.
                if (ReadDecimal(number, item, colon)) {
                    region = static_cast<twobyte>(number);
                    item += colon + 1;
                    itemLength -= colon + 1;
                } else {
                    // When the part before the colon is not a number, only that part is read, in
                    // region 0: "a:5" becomes "a".
                    itemLength = colon;
                }
            }
        }
        const std::u16string shown(item, itemLength);
        twobyte described = 0;
        found = FinPIMeasNumberRegion::GetRawNumFromDescription(described, shown.c_str(), itemLength, region);
        if (found) {
            meas = described;
        } else {
            // A text the region does not show may still be a plain measure number.
            found = ReadMeasure(meas, item, itemLength);
        }
    }
    if (!found) {
        meas = 1;
    }
    return found ? 1 : 0;
}

tbool FinPIMeas::IsLast() const {
    FinPIDocSwitch current(ID());
    EREGION document{};
    // Reads the region of the measure's document, which the switch made current.
    FinPIUtil::QLFX_GetDocRegion(document);
    // A measure past the region's end also counts as last.
    return MeasureNumber() >= document.end.measure;
}

double FinPIMeas::BeatValue(TimeEdu32 pos) const {
    ufourbyte beat = beatLength;
    if (flags1 & kBeatFromDurationBits) {
        // The largest power of two that divides the measure's duration.
        const ufourbyte duration = GetMeasureDuration(0, MeasureNumber());
        // The top bit stays for a duration of 0 or 0x80000000, since no lower bit is set. Example:
        // a duration of 3072 gives beat 1024.
        beat = 0x80000000u;
        for (ufourbyte bit = 1; bit < 0x80000000u; bit <<= 1) {
            if (duration & bit) {
                beat = bit;
                break;
            }
        }
    }
    // Example: position 2048 with beat 1024 is beat 3.0; a zero beat gives 1.0.
    return beat == 0 ? 1.0 : pos / static_cast<double>(beat) + 1.0;
}

CMPER FinPIMeas::StaffSystemNum(tbool updateLayout) const {
    FinPIDocSwitch current(ID());
    const FinPIStaffSystem system(MeasureNumber(), updateLayout, 1);
    return system.IsLoaded() ? system.Cmper1() : CMPER{0};
}

CMPER FinPIMeas::PageNum(tbool updateLayout) const {
    FinPIDocSwitch current(ID());
    FinPIPage page;
    return page.LoadForMeas(MeasureNumber(), updateLayout) ? page.Cmper1() : CMPER{0};
}

twobyte FinPIMeas::StaffStyleFlag(ufourbyte measMask) {
    // Example: mask 0x30 gives 3, 0x10 alone 1, 0x20 alone 2.
    return static_cast<twobyte>(((measMask & 0x10) ? 1 : 0) + ((measMask & 0x20) ? 2 : 0));
}

twobyte FinPIMeas::ScoreExprFlag(ufourbyte measMask) {
    // Example: mask 0x42 gives 3, and with 0x80 also set, 7.
    twobyte kind = static_cast<twobyte>(((measMask & 0x02) ? 2 : 0) + ((measMask & 0x40) ? 1 : 0));
    if (measMask & 0x80) {
        kind |= 4;
    }
    return kind;
}
