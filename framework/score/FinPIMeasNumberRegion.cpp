/*
 * Converts between measures and the numbers and texts a measure-number region shows for them.
 * EffectiveMeasNum and RawNum map measure to number and back by walking the region's measures and
 * skipping those whose measure record carries kAbsoluteNumberBit. DisplayNumString writes a number
 * in the region's radix between its prefix and suffix, and GetDisplayNumValue reads such text
 * back. The static lookups and LoadNextInSequence load regions numbered 1 upward and stop at the
 * first that fails to load, so a gap in the numbering hides the regions after it. Every
 * presentation accessor reads one of the two columns that View picks.
 */
#include "FinPIMeasNumberRegion.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIMeas.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"

namespace {

// Units a number's text is built in before it is copied out.
constexpr ufourbyte kNumberUnits = 40;

// Stops at the first 0 unit or after max units, whichever comes first, so an affix that fills all
// max units with no terminator is still read no further than max.
std::u16string Units(const eUniChar16* text, ufourbyte max) {
    ufourbyte length = 0;
    while (length < max && text[length] != 0) {
        ++length;
    }
    return std::u16string(text, length);
}

std::u16string Decimal(long number) {
    // to_string yields ASCII digits and a minus sign, and each char is widened to one UTF-16 unit.
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

// A code point as UTF-16: one unit, or a surrogate pair.
std::u16string Encoded(ufourbyte character) {
    if (character < 0x10000) {
        return std::u16string(1, static_cast<char16_t>(character));
    }
    // Example: 0x1F600 gives above = 0xF600, so the high unit is 0xD800 + 0x3D = 0xD83D and the
    // low unit is 0xDC00 + 0x200 = 0xDE00.
    const ufourbyte above = character - 0x10000;
    return {static_cast<char16_t>(0xD800 + (above >> 10)), static_cast<char16_t>(0xDC00 + (above & 0x3FF))};
}

eUniChar16* CopyOut(eUniChar16* buffer, ufourbyte size, const std::u16string& text) {
    // With a null buffer or a size of 0 nothing is written and buffer comes back unchanged;
    // otherwise the copy is bounded by size units.
    return buffer && size > 0 ? FinPIUniStringUtil::UniChar_SafeStrcpy(buffer, text.c_str(), size) : buffer;
}

// Whether the measure loads and is left out of the count; loaded is cleared when it does not load.
bool LeftOutOfCount(long meas, bool& loaded) {
    FinPIMeas measure;
    // The measure is loaded by number with inci 0. Its kAbsoluteNumberBit in flags2 is what marks
    // it as left out of the count.
    loaded = measure.LoadCmper(static_cast<CMPER>(meas), 0) != 0;
    return loaded && (measure.flags2 & FinPIMeas::kAbsoluteNumberBit);
}

}  // namespace

std::u16string FinPIMeasNumberRegion::Prefix() const {
    // The affix arrays hold kAffixUnits units and need no terminator when full.
    return Units(prefix, kAffixUnits);
}

std::u16string FinPIMeasNumberRegion::Suffix() const {
    return Units(suffix, kAffixUnits);
}

long FinPIMeasNumberRegion::EffectiveMeasNum(long meas) const {
    // firstMeasure shows numberOffset + 1, and the others follow on from it. Example: firstMeasure
    // 5, numberOffset 0, meas 8 gives 4. A measure outside the region keeps this extrapolated
    // number with no skips.
    long number = (numberOffset + 1) - firstMeasure + meas;
    if (!Holds(meas)) {
        return number;
    }
    // Each left-out measure from firstMeasure through meas itself lowers the number by one. In the
    // example, if measure 6 is left out, measure 8 shows 3. The walk stops at the first measure
    // that does not load.
    for (long m = firstMeasure; m <= meas; ++m) {
        bool loaded = false;
        if (LeftOutOfCount(m, loaded)) {
            --number;
        }
        if (!loaded) {
            break;
        }
    }
    return number;
}

long FinPIMeasNumberRegion::RawNum(long number) const {
    // This is the inverse of EffectiveMeasNum: number 4 with firstMeasure 5 and numberOffset 0
    // starts at measure 8.
    long meas = firstMeasure - 1 - numberOffset + number;
    // meas grows with each skip, so the walk also covers the measures that the skips push it over.
    // It never goes past endMeasure - 1. Example: with measure 6 left out, number 4 becomes
    // measure 9, and EffectiveMeasNum(9) is 4 again.
    for (long m = firstMeasure; m <= meas && m <= endMeasure - 1; ++m) {
        bool loaded = false;
        if (LeftOutOfCount(m, loaded)) {
            ++meas;
        }
        if (!loaded) {
            break;
        }
    }
    return meas;
}

eUniChar16* FinPIMeasNumberRegion::DisplayNumString(eUniChar16* buffer, ufourbyte size, long number) const {
    if (!buffer || size == 0) {
        return buffer;
    }
    // The buffer is terminated first, so each early return leaves a valid string.
    buffer[0] = 0;
    std::u16string text;
    const std::u16string before = Prefix();
    // The prefix is taken whole only when it leaves room for the terminator. Otherwise it is
    // dropped rather than cut.
    if (size > before.size()) {
        text = before;
    }
    const bool zeroDigit = (flags & kZeroDigitBit) != 0;
    if (base > 1) {
        const unsigned long radix = static_cast<unsigned long>(base);
        // Negating in unsigned arithmetic keeps the most negative long from overflowing.
        const unsigned long magnitude =
            number < 0 ? 0ul - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
        // Without a zero digit, digits run 1 .. radix: a multiple of the radix ends in its last digit. No
        // character then stands for 0, which is shown as the plain number.
        const bool plain = !zeroDigit && magnitude == 0;
        // Gives the value of the next higher place. Without a zero digit, the digits run 1 to
        // radix, so an exact multiple borrows one. With radix 26, 26 gives 25 / 26 = 0, so 26 is
        // one digit, while 27 gives 1, so it needs two.
        const auto nextPlace = [&](unsigned long a) {
            return (!zeroDigit && a != 0 && a % radix == 0 ? a - 1 : a) / radix;
        };
        unsigned long digits = 1;
        if (flags & kRepeatedCharactersBit) {
            // Repeated characters use one more character per full round of the radix. With radix
            // 26 and no zero digit, 26 gives 1 character, 27 gives 2 and 53 gives 3.
            digits = 1 + nextPlace(magnitude);
        } else {
            for (unsigned long a = nextPlace(magnitude); a != 0; a = nextPlace(a)) {
                ++digits;
            }
        }
        // The number, its sign and the terminator must fit whole: a number is never shown cut.
        const unsigned long needed = text.size() + digits + (number < 0 ? 1 : 0) + 1;
        // When the text does not fit, "#" is written if it and the terminator fit, else an empty
        // string.
        if (size < needed) {
            return CopyOut(buffer, size, size > 1 ? u"#" : u"");
        }
        std::u16string written(digits, u'0');
        unsigned long a = magnitude;
        // Places are filled from the last one backward. When plain is set the loop does not run,
        // so the preset "0" stands for 0.
        for (unsigned long place = plain ? 0 : digits; place-- > 0;) {
            // Without a zero digit, a place holds (a - 1) mod radix, so a multiple of the radix
            // shows digitZero + radix - 1. Example: radix 26, 28 gives digitZero + 1 in the last
            // place, then a = 1 gives digitZero in the first place.
            const unsigned long value = ((a + radix - (zeroDigit ? 0 : 1)) % radix);
            written[place] = static_cast<char16_t>(digitZero + value);
            if (flags & kRepeatedCharactersBit) {
                // Only the lowest place is computed, and its character fills every place. Example:
                // radix 26 with no zero digit gives 27 and 53 as digitZero repeated 2 and 3 times.
                written.assign(digits, written[place]);
                break;
            }
            a = nextPlace(a);
        }
        text += (number < 0 ? u"-" : u"") + written;
    } else {
        // With a base of 1 or less, only the character digitZero is written, whatever the number.
        const std::u16string character = Encoded(digitZero);
        if (text.size() + character.size() < size) {
            text += character;
        }
    }
    const std::u16string after = Suffix();
    // The suffix is cut to the room left before the terminator. Each earlier step kept text within
    // size - 1 units, so the count never underflows.
    text += after.substr(0, size - 1 - text.size());
    return CopyOut(buffer, size, text);
}

long FinPIMeasNumberRegion::GetDisplayNumValue(const eUniChar16* text, ufourbyte length,
                                               short* inRegion) const {
    if (inRegion) {
        *inRegion = 0;
    }
    const std::u16string before = Prefix();
    const std::u16string after = Suffix();
    // A null text, or one with no unit between the prefix and the suffix, reads as 0.
    if (!text || length < before.size() + after.size() + 1) {
        return 0;
    }
    const std::u16string whole(text, length);
    // The text must start with the prefix and end with the suffix. What lies between is parsed as
    // the number.
    if (whole.compare(0, before.size(), before) != 0 ||
        whole.compare(length - after.size(), after.size(), after) != 0) {
        return 0;
    }
    const std::u16string middle = whole.substr(before.size(), length - before.size() - after.size());
    const short zeroBased = (flags & kZeroDigitBit) ? 1 : 0;
    long value = 0;
    if (flags & kRepeatedCharactersBit) {
        long first = 0;
        // For repeated characters only the first character is parsed. The length gives the rounds,
        // so the value is (length - 1) * base + first, and 53 is 2 * 26 + 1.
        if (!FinPIUtil::QLFX_EffectiveDigit(first, middle[0], static_cast<ufourbyte>(base), digitZero,
                                            zeroBased)) {
            return 0;
        }
        value = static_cast<long>(middle.size() - 1) * base + first;
    } else if (!FinPIUtil::QLFX_ConvertChar2Bin(value, middle.c_str(), static_cast<ufourbyte>(middle.size()),
                                                static_cast<ufourbyte>(base), digitZero, zeroBased)) {
        return 0;
    }
    if (inRegion) {
        *inRegion = Holds(RawNum(value)) ? 1 : 0;
    }
    return value;
}

tbool FinPIMeasNumberRegion::GetDisplayNum(twobyte meas, eUniChar16* buffer, ufourbyte size,
                                           twobyte* region) {
    // The plain decimal number is written first and stays in the buffer when no region holds the
    // measure.
    CopyOut(buffer, size, Decimal(meas));
    if (region) {
        *region = 0;
    }
    // Regions are tried in number order from 1, and the first one that holds the measure decides.
    // The loop ends at the first region that fails to load.
    for (CMPER number = 1;; ++number) {
        FinPIMeasNumberRegion candidate(number);
        if (!candidate.Load()) {
            return 0;
        }
        if (candidate.Holds(meas)) {
            if (buffer) {
                candidate.DisplayNum(buffer, size, meas);
            }
            if (region) {
                *region = static_cast<twobyte>(number);
            }
            return 1;
        }
    }
}

tbool FinPIMeasNumberRegion::GetRawNumFromDescription(twobyte& meas, const eUniChar16* text, ufourbyte length,
                                                      twobyte region) {
    meas = 0;
    const bool every = region == 0;
    // With region 0, every region from 1 upward is tried. Otherwise only the given region is
    // tried, and a region below 2 counts as 1.
    for (CMPER number = every ? 1 : static_cast<CMPER>(region < 2 ? 1 : region);; ++number) {
        FinPIMeasNumberRegion candidate(number);
        if (!candidate.Load()) {
            return 0;
        }
        short inRegion = 0;
        const long value = candidate.GetDisplayNumValue(text, length, &inRegion);
        if (inRegion) {
            meas = static_cast<twobyte>(candidate.RawNum(value));
            return 1;
        }
        if (!every) {
            return 0;
        }
    }
}

tbool FinPIMeasNumberRegion::IsNumMultiDisplay(const eUniChar16* text, twobyte region) {
    // result starts at 1 for a nonzero region and stays 1 if no region reads the text.
    tbool result = region != 0 ? 1 : 0;
    const ufourbyte length = text ? FinPIUniStringUtil::UniChar_strlen(text) : 0;
    for (CMPER number = 1;; ++number) {
        FinPIMeasNumberRegion candidate(number);
        if (!candidate.Load()) {
            return result;
        }
        short inRegion = 0;
        const long value = candidate.GetDisplayNumValue(text, length, &inRegion);
        if (!inRegion) {
            continue;
        }
        // When region is 0, any region that reads the text into a number it holds makes the text
        // name more than one measure.
        if (static_cast<twobyte>(number) != region) {
            return 1;
        }
        // Only the region itself reads the text: it names a second measure when that number is also a
        // measure no region holds, shown by its plain number.
        result = GetDisplayNum(static_cast<twobyte>(value), nullptr, 0, nullptr) ? 0 : 1;
    }
}

eUniChar16* FinPIMeasNumberRegion::MultimeasRestDesc(eUniChar16* buffer, ufourbyte size, long firstMeas,
                                                     long lastMeas, short withBrackets, short view) const {
    // The bracket arrays are zeroed, so without withBrackets they add no text.
    eUniChar16 left[3] = {};
    eUniChar16 right[3] = {};
    if (withBrackets) {
        LeftMultimeasBracket(view, left);
        RightMultimeasBracket(view, right);
    }
    eUniChar16 first[kNumberUnits] = {};
    eUniChar16 last[kNumberUnits] = {};
    // Each number is cut to kNumberUnits units before the range "first-last" is put together.
    DisplayNum(first, kNumberUnits, firstMeas);
    DisplayNum(last, kNumberUnits, lastMeas);
    return CopyOut(
        buffer, size,
        Units(left, 3) + Units(first, kNumberUnits) + u"-" + Units(last, kNumberUnits) + Units(right, 3));
}

tbool FinPIMeasNumberRegion::LoadNextInSequence() {
    FinPIMeasNumberRegion best;
    for (CMPER number = 1;; ++number) {
        FinPIMeasNumberRegion candidate(number);
        if (!candidate.Load()) {
            break;
        }
        // Keeps the region with the smallest firstMeasure above this one's, among regions that
        // present the same way in the current view. The enclosure is compared, but the prefix,
        // suffix and numbering are not. Every region is scanned, so the order of region numbers
        // does not matter.
        if (candidate.firstMeasure > firstMeasure &&
            (!best.IsLoaded() || candidate.firstMeasure < best.firstMeasure) &&
            ArePrimaryStaticColumnsTheSame(candidate, 1, 0, 0)) {
            best = candidate;
        }
    }
    if (!best.IsLoaded()) {
        // With no match, this region is re-initialised as new and 0 is returned.
        InitNew(-1);
        return 0;
    }
    *this = best;
    return 1;
}

const EDTMeasNumberColumn& FinPIMeasNumberRegion::View(short view) const {
    if (view == kCurrentView) {
        // The current view uses the score column in the score, taken as a part ID below 1, or when
        // kPartsUseScoreBit is set.
        const bool score = FXBinding::GetCurrentPartID() < 1 || (flags & kPartsUseScoreBit);
        return score ? scoreColumn : partColumn;
    }
    // Any view other than kPartView reads the score column.
    return view == kPartView ? partColumn : scoreColumn;
}

twobyte FinPIMeasNumberRegion::GetPrimarySettingsGroup(short view) const {
    const utwobyte columnFlags = View(view).flags;
    // Group 1 applies only when kPrimaryGroupOneBit is set and kGroupZeroAfterAllBit is clear.
    // Every other combination gives group 0.
    if (!(columnFlags & kPrimaryGroupOneBit)) {
        return 0;
    }
    return (columnFlags & kGroupZeroAfterAllBit) ? 0 : 1;
}

twobyte FinPIMeasNumberRegion::PrimaryFontNum(short view) const {
    return GetPrimarySettingsGroup(view) ? View(view).font1 : View(view).font0;
}

twobyte FinPIMeasNumberRegion::PrimaryFontSize(short view) const {
    return GetPrimarySettingsGroup(view) ? View(view).size1 : View(view).size0;
}

twobyte FinPIMeasNumberRegion::PrimaryFontEfx(short view) const {
    return GetPrimarySettingsGroup(view) ? View(view).style1 : View(view).style0;
}

twobyte FinPIMeasNumberRegion::PrimaryXDisp(short view) const {
    // offsets holds x, y pairs: group 0 uses [0] and [1], and group 1 uses [2] and [3].
    return View(view).offsets[GetPrimarySettingsGroup(view) * 2];
}

twobyte FinPIMeasNumberRegion::PrimaryYDisp(short view) const {
    return View(view).offsets[GetPrimarySettingsGroup(view) * 2 + 1];
}

const EDTEnclosure& FinPIMeasNumberRegion::PrimaryDefEnclosure(short view) const {
    return GetPrimarySettingsGroup(view) ? View(view).enclosure1 : View(view).enclosure0;
}

ufourbyte FinPIMeasNumberRegion::LeftMultimeasBracket(short view, eUniChar16* out) const {
    // brackets[0] is the left bracket and brackets[1] the right. out must have room for a
    // surrogate pair and its terminator.
    const ufourbyte bracket = View(view).brackets[0];
    if (out) {
        FinPIUniStringUtil::UniChar_Utf16encode(out, static_cast<eUniChar32>(bracket));
    }
    return bracket;
}

ufourbyte FinPIMeasNumberRegion::RightMultimeasBracket(short view, eUniChar16* out) const {
    const ufourbyte bracket = View(view).brackets[1];
    if (out) {
        FinPIUniStringUtil::UniChar_Utf16encode(out, static_cast<eUniChar32>(bracket));
    }
    return bracket;
}

tbool FinPIMeasNumberRegion::AreStaticScorePartColsTheSame(const EDTMeasNumberColumn& a,
                                                           const EDTMeasNumberColumn& b,
                                                           short withEnclosures) {
    // Besides the fonts, sizes and styles of both groups, this also compares the rest font and
    // word14 and word16.
    const bool fonts = a.font0 == b.font0 && a.size0 == b.size0 && a.style0 == b.style0 &&
                       a.font1 == b.font1 && a.size1 == b.size1 && a.style1 == b.style1 &&
                       a.restFont == b.restFont && a.word14 == b.word14 && a.word16 == b.word16;
    // Offsets and enclosures are compared byte by byte.
    const bool offsets = std::memcmp(a.offsets, b.offsets, sizeof a.offsets) == 0;
    const bool enclosures =
        !withEnclosures || (std::memcmp(&a.enclosure0, &b.enclosure0, sizeof a.enclosure0) == 0 &&
                            std::memcmp(&a.enclosure1, &b.enclosure1, sizeof a.enclosure1) == 0);
    return fonts && offsets && enclosures ? 1 : 0;
}

tbool FinPIMeasNumberRegion::ArePrimaryStaticColumnsTheSame(const FinPIMeasNumberRegion& other,
                                                            short compareEnclosure, short compareStrings,
                                                            short compareNumbering) const {
    // Every comparison reads each region's current-view column.
    constexpr short view = kCurrentView;
    if (compareEnclosure && std::memcmp(&PrimaryDefEnclosure(view), &other.PrimaryDefEnclosure(view),
                                        sizeof(EDTEnclosure)) != 0) {
        return 0;
    }
    if (PrimaryFontNum(view) != other.PrimaryFontNum(view) ||
        PrimaryFontSize(view) != other.PrimaryFontSize(view) ||
        PrimaryFontEfx(view) != other.PrimaryFontEfx(view)) {
        return 0;
    }
    if (compareNumbering && (digitZero != other.digitZero || base != other.base)) {
        return 0;
    }
    if (PrimaryXDisp(view) != other.PrimaryXDisp(view) || PrimaryYDisp(view) != other.PrimaryYDisp(view)) {
        return 0;
    }
    // Each of these column flag bits must match in both regions.
    constexpr utwobyte kCompared[] = {0x0800, 0x1000, kNumbersOnRestsBit, 0x0400};
    for (const utwobyte bit : kCompared) {
        if ((View(view).flags & bit) != (other.View(view).flags & bit)) {
            return 0;
        }
    }
    // The brackets matter only when numbers show on multimeasure rests.
    if ((View(view).flags & kNumbersOnRestsBit) &&
        (LeftMultimeasBracket(view) != other.LeftMultimeasBracket(view) ||
         RightMultimeasBracket(view) != other.RightMultimeasBracket(view))) {
        return 0;
    }
    return !compareStrings || (Prefix() == other.Prefix() && Suffix() == other.Suffix()) ? 1 : 0;
}

tbool FinPIMeasNumberRegion::Create() {
    // identifier is zeroed before the record is created.
    identifier = 0;
    return FinPIOtherTemplate::Create();
}

tbool FinPIMeasNumberRegion::CopyAttributes(const FinPIViriziData& other) {
    // Any other kind of record raises an application error.
    const auto* region = dynamic_cast<const FinPIMeasNumberRegion*>(&other);
    if (!region) {
        return Raise(
            FinPIAppError("virtual tbool FinPIMeasNumberRegion::CopyAttributes(const FinPIViriziData&)",
                          "dynamic_cast failed."));
    }
    // The whole host struct is copied, but this region keeps its own identifier.
    const utwobyte kept = identifier;
    static_cast<EDTMeasNumberRegion2012&>(*this) = *region;
    identifier = kept;
    return 1;
}
