// The texts by which the user reads a point and a region of the score.
#include <cstdio>
#include <cstring>
#include <string>

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIMeas.h"
#include "FinPIRegion.h"
#include "FinPIStaff.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"

namespace {

// String resources of the descriptions.
constexpr long kLayerStrID = 20092;       // "Layer"
constexpr long kStavesStrID = 20093;      // the number of staves, "(%d staves)"
constexpr long kStaffOrderStrID = 20094;  // an instrument list below the staff sets, given the staves
constexpr long kStaffSetStrID = 20095;    // a staff set, given its number and the staves
constexpr long kEndStrID = 20096;         // the end of a measure
constexpr long kBeatStrID = 20097;        // "beat"
constexpr long kMeasureStrID = 20098;     // "m."

// Room for each part, with its terminator.
constexpr twobyte kStaffNameUnits = 510;
constexpr short kMeasureLabelUnits = 64;
constexpr ufourbyte kMeasureUnits = 512;
constexpr short kLabelBytes = 64;
constexpr ufourbyte kDocumentNameUnits = 511;
constexpr short kLayerLabelUnits = 59;
constexpr short kFormatBytes = 256;

constexpr int kStaffSetBase = FinPIDoc::kFirstStaffSetList - 1;

std::u16string FromEightBit(const char* text) {
    return FinPIUniStringUtil::Decode8Bit(text, 0).value_or(std::u16string());
}

std::u16string Decimal(long number) {
    return FromEightBit(std::to_string(number).c_str());
}

std::u16string Utf16Resource(long strID, short units) {
    std::u16string text(static_cast<std::size_t>(units), u'\0');
    FinPIUtil::QLFX_GetUtf16StringFromID(text.data(), units, strID);
    text.resize(FinPIUniStringUtil::UniChar_strlen(text.c_str()));
    return text;
}

// Whether every conversion of the format is %d or %i (flags, width and precision written out) and
// there are at most two of them, so that two numbers can be given to it safely.
bool TakesTwoNumbersAtMost(const char* format) {
    int conversions = 0;
    for (const char* at = format; *at != '\0'; ++at) {
        if (*at != '%') {
            continue;
        }
        ++at;
        if (*at == '%') {
            continue;
        }
        at += std::strspn(at, "-+ #0");
        at += std::strspn(at, "0123456789");
        if (*at == '.') {
            ++at;
            at += std::strspn(at, "0123456789");
        }
        if (*at != 'd' && *at != 'i') {
            return false;
        }
        ++conversions;
    }
    return conversions <= 2;
}

// A string resource formatted with numbers. A format that would ask for anything but those numbers
// is taken as plain text.
std::u16string FormattedResource(long strID, int first, int second = 0) {
    char format[kFormatBytes];
    FinPIUtil::QLFX_GetStringFromID(format, sizeof format, strID);
    if (!TakesTwoNumbersAtMost(format)) {
        return FromEightBit(format);
    }
    char text[kFormatBytes];
    std::snprintf(text, sizeof text, format, first, second);
    return FromEightBit(text);
}

// The beat with four decimals at most and without trailing zeros: "1.5", "2".
std::string BeatNumber(double beat) {
    char number[32];
    std::snprintf(number, sizeof number, "%0.4f", beat);
    return FinPIUtil::QLFX_TrimDecimalZeros(number);
}

// The beat part of a point: nothing at the measure's start, the end label at its end, else the beat.
std::u16string BeatPart(const FinPIMeas& measure, TimeEdu32 position) {
    if (position <= 0) {
        return {};
    }
    char label[kLabelBytes];
    char text[kFormatBytes];
    if (position == FinPIRegion::kEndOfMeasure) {
        FinPIUtil::QLFX_GetStringFromID(label, sizeof label, kEndStrID);
        std::snprintf(text, sizeof text, " %s", label);
    } else {
        FinPIUtil::QLFX_GetStringFromID(label, sizeof label, kBeatStrID);
        std::snprintf(text, sizeof text, " %s %s", label, BeatNumber(measure.BeatValue(position)).c_str());
    }
    return FromEightBit(text);
}

std::u16string PointDescription(const EMUSICPOINT& point, tbool withStaffName) {
    const TimeEdu32 position = point.position;
    const twobyte staffNumber = FXBinding::SlotToInst(point.slot, point.instrumentList);
    const FinPIStaff staff(static_cast<CMPER>(staffNumber), point.measure, position);
    const FinPIMeas measure(static_cast<CMPER>(point.measure));
    std::u16string text;
    if (withStaffName) {
        eUniChar16 name[kStaffNameUnits];
        text = staff.GetName(name, kStaffNameUnits, 1, 0);
        text += u' ';
    }
    text += Utf16Resource(kMeasureStrID, kMeasureLabelUnits);
    text += u' ';
    eUniChar16 measureText[kMeasureUnits];
    text += measure.Description(measureText, kMeasureUnits);
    return text + BeatPart(measure, position);
}

eUniChar16* CopyOut(eUniChar16* buffer, ufourbyte size, const std::u16string& text) {
    if (buffer && size > 0) {
        FinPIUniStringUtil::UniChar_SafeStrcpy(buffer, text.c_str(), size);
    }
    return buffer;
}

}  // namespace

eUniChar16* FinPIRegion::MusicPointDesc(eUniChar16* buffer, ufourbyte size, const EMUSICPOINT& point,
                                        tbool withStaffName) {
    return CopyOut(buffer, size, PointDescription(point, withStaffName));
}

eUniChar16* FinPIRegion::GetDesc(eUniChar16* buffer, ufourbyte size) const {
    const FinPIDocSwitch current(m_document.ID());
    if (!current.Reached()) {
        return CopyOut(buffer, size, {});
    }
    eUniChar16 name[kDocumentNameUnits];
    std::u16string text = m_document.DocumentDescription(name, kDocumentNameUnits, nullptr, 1);
    if (!text.empty()) {
        text += u' ';
    }
    if (m_singleLayer) {
        text += Utf16Resource(kLayerStrID, kLayerLabelUnits) + u' ' + Decimal(m_layer + 1) + u": ";
    }
    const bool slotsDiffer = m_region.start.slot != m_region.end.slot;
    text +=
        PointDescription(m_region.start, 1) + u" - " + PointDescription(m_region.end, slotsDiffer ? 1 : 0);
    const utwobyte list = m_region.start.instrumentList;
    if (list != 0) {
        const int staves = m_region.end.slot + 1 - m_region.start.slot;
        std::u16string staffList = list < FinPIDoc::kFirstStaffSetList
                                       ? FormattedResource(kStaffOrderStrID, staves)
                                       : FormattedResource(kStaffSetStrID, list - kStaffSetBase, staves);
        if (slotsDiffer) {
            staffList += u' ' + FormattedResource(kStavesStrID, staves);
        }
        text += u" [" + staffList + u"]";
    }
    return CopyOut(buffer, size, text);
}
