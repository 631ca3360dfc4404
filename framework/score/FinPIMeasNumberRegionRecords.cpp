// A measure-number region as a record: its summary, its deletion with the renumbering of the regions
// after it, and its fonts serialized by name.
#include <cstdio>
#include <iterator>
#include <string>

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIMeasNumberRegion.h"
#include "FinPIMeasNumberSeparate.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"
#include "FinPIUtilDocument.h"

namespace {

constexpr long kNewRegionText = 20084;
constexpr long kDescriptionFormat = 20085;
constexpr short kFormatMax = 256;
constexpr short kNewRegionMax = 20;
constexpr ufourbyte kNumberUnits = 40;
// This default has exactly the conversions that FitsTheDescription requires.
constexpr const char* kDefaultFormat = "Region %s: measures %d-%d, numbered %s-%s";
constexpr EXTAG kOldRegionTag = 'otMN';
// Layouts below this one carry no fonts by name.
constexpr utwobyte kFontsByNameLayout = 0x1100;
constexpr const char* kPutDependent =
    "virtual tbool FinPIMeasNumberRegion::PutSerializedDependentStruct(twobyte, utwobyte, const void*, "
    "fourbyte)";

// The font fields that dependent fields 2 to 7 carry: group 0, group 1 and rests, of the score column and
// then of the part column.
struct FontField {
    // Together the two member pointers pick one font of the six, for example scoreColumn.font1.
    EDTMeasNumberColumn EDTMeasNumberRegion2012::*column;
    twobyte EDTMeasNumberColumn::*font;
};
constexpr short kFirstFontField = 2;
constexpr FontField kFontFields[] = {
    {&EDTMeasNumberRegion2012::scoreColumn, &EDTMeasNumberColumn::font0},
    {&EDTMeasNumberRegion2012::scoreColumn, &EDTMeasNumberColumn::font1},
    {&EDTMeasNumberRegion2012::scoreColumn, &EDTMeasNumberColumn::restFont},
    {&EDTMeasNumberRegion2012::partColumn, &EDTMeasNumberColumn::font0},
    {&EDTMeasNumberRegion2012::partColumn, &EDTMeasNumberColumn::font1},
    {&EDTMeasNumberRegion2012::partColumn, &EDTMeasNumberColumn::restFont},
};

const FontField* FontFieldOf(short n) {
    // n from 2 to 7 maps to indices 0 to 5. Any other n gives null.
    const int index = n - kFirstFontField;
    return index >= 0 && index < static_cast<int>(std::size(kFontFields)) ? &kFontFields[index] : nullptr;
}

// Whether the format's conversions are exactly %s %d %d %s %s, in this order (%% aside): a format read
// from the resources is used only when the values fit it.
bool FitsTheDescription(const char* format) {
    std::string conversions;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            continue;
        }
        // Only the character right after '%' is kept, so "%5d" records '5' and fails, while "%%"
        // is skipped. A lone '%' at the end fails.
        if (*++p == '%') {
            continue;
        }
        if (*p == '\0') {
            return false;
        }
        conversions += *p;
    }
    return conversions == "sddss";
}

std::string Utf8(const eUniChar16* text) {
    // The buffer is zero-filled, and its size bounds the UTF-8 encoding of one number text.
    char bytes[kNumberUnits * 4] = {};
    FinPIUniStringUtil::UniChar_Utf8encode(bytes, text, sizeof bytes);
    return bytes;
}

}  // namespace

eUniChar16* FinPIMeasNumberRegion::Description(eUniChar16* buffer, ufourbyte size) const {
    char format[kFormatMax] = {};
    FinPIUtil::QLFX_GetStringFromID(format, kFormatMax, kDescriptionFormat);
    // A resource format whose conversions do not fit the values is replaced by the default, so
    // snprintf gets the arguments it expects.
    if (!FitsTheDescription(format)) {
        std::snprintf(format, sizeof format, "%s", kDefaultFormat);
    }
    std::string number = std::to_string(RegionNumber());
    // A region not yet numbered shows a resource text instead of its number.
    if (Cmper1() == kNewCmper) {
        char text[kNewRegionMax] = {};
        FinPIUtil::QLFX_GetStringFromID(text, kNewRegionMax, kNewRegionText);
        number = text;
    }
    eUniChar16 first[kNumberUnits] = {};
    eUniChar16 last[kNumberUnits] = {};
    DisplayNum(first, kNumberUnits, firstMeasure);
    // endMeasure is one past the region, so the last measure is endMeasure - 1.
    DisplayNum(last, kNumberUnits, endMeasure - 1);
    char text[kFormatMax * 2] = {};
    std::snprintf(text, sizeof text, format, number.c_str(), static_cast<int>(firstMeasure),
                  static_cast<int>(endMeasure) - 1, Utf8(first).c_str(), Utf8(last).c_str());
    if (buffer && size > 0) {
        FinPIUniStringUtil::UniChar_Utf16encode(buffer, text, size, 0);
    }
    return buffer;
}

tbool FinPIMeasNumberRegion::Delete() {
    EREGION document{};
    FinPIUtil::QLFX_GetDocRegion(document);
    // Every measure of the document and every staff slot is visited until SlotToInst returns 0.
    // All the separately placed numbers that belong to this region are deleted there.
    for (int meas = 1; meas <= document.end.measure; ++meas) {
        for (twobyte slot = 1;; ++slot) {
            const twobyte staff = FXBinding::SlotToInst(slot, 0);
            if (staff == 0) {
                break;
            }
            FinPIMeasNumberSeparate separate(static_cast<CMPER>(staff), static_cast<CMPER>(meas));
            while (separate.LoadFor(*this)) {
                if (!separate.Delete()) {
                    return 0;
                }
            }
        }
    }
    const CMPER deleted = Cmper1();
    if (!FinPIOtherTemplate::Delete()) {
        return 0;
    }
    FinPIMeasNumberRegion last;
    // The region found before kNewCmper is taken as the last one. With none, or none after the
    // deleted number, nothing needs renumbering.
    if (!last.LoadPrevCmper1(kNewCmper)) {
        return 1;
    }
    const CMPER lastNumber = last.Cmper1();
    if (lastNumber <= deleted) {
        return 1;
    }
    // Regions move in ascending order, so k - 1 is always free, either deleted or already moved.
    // Example: deleting 2 with last 4 moves 3 to 2 and 4 to 3, then removes record 4.
    for (CMPER k = static_cast<CMPER>(deleted + 1); k <= lastNumber; ++k) {
        FinPIMeasNumberRegion region(k);
        if (!region.Load()) {
            return Raise(
                FinPIAppError("FinPIMeasNumberRegion::Delete", "Unable to load region for shuffling."));
        }
        region.SetCmper1(static_cast<CMPER>(k - 1));
        if (!region.Commit()) {
            return Raise(FinPIAppError("FinPIMeasNumberRegion::Delete", "Unable to save shuffled region."));
        }
    }
    // Every region moved down by one: the last one is now also under the number before it.
    FinPIMeasNumberRegion duplicate(lastNumber);
    if (!duplicate.Load() || !duplicate.FinPIOtherTemplate::Delete()) {
        return Raise(
            FinPIAppError("FinPIMeasNumberRegion::Delete", "Unable to delete the last shuffled region."));
    }
    // Records under the old tag for the last number are deleted until a delete fails.
    for (;;) {
        EDataID id{};
        FinPIOtherID::Write(id, lastNumber, 0);
        if (!FXBinding::DeleteEData(kOldRegionTag, &id, 0)) {
            break;
        }
    }
    return 1;
}

long FinPIMeasNumberRegion::GetSerializedDependentStruct(short n, utwobyte, void* buf, long size) const {
    const FontField* field = FontFieldOf(n);
    // An n outside 2 to 7 returns 0.
    return field ? GetFontNameForSerialization(this->*(field->column).*(field->font), buf, size) : 0;
}

tbool FinPIMeasNumberRegion::PutSerializedDependentStruct(short n, utwobyte, const void* data, long size) {
    const FontField* field = FontFieldOf(n);
    if (!field) {
        return 0;
    }
    // The layout version is held in the upper 16 bits, and layouts before kFontsByNameLayout raise
    // a version error.
    if ((LayoutVersion() >> 16) < kFontsByNameLayout) {
        return Raise(FinPISerialVersionFinaleError(kPutDependent));
    }
    // The font name in the data is turned back into a font number and stored in the chosen field.
    this->*(field->column).*(field->font) = GetFontNumFromSerializedName(data, size);
    return 1;
}
