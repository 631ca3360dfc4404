// Host calls on the items of an open dialog. An unknown dialog or item is refused and logged.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "CallerText.h"
#include "DecimalText.h"
#include "Engine.h"
#include "Export.h"
#include "FXDialogFunctions.h"
#include "MeasurementUnits.h"
#include "VersionCheck.h"
#include "platform/Windows.h"

using namespace fxengine;

namespace {

namespace windows = platform::windows;

// Far above any text an item holds; a caller's text without a terminator is not read past it.
constexpr std::size_t kMaxItemText = 32767;

// Kind codes callers pass to the item value calls. Whole numbers go through FX_GetDlgItemVal and
// FX_SetDlgItemVal; lengths and decimals go through the user-value calls.
constexpr twobyte kWholeNumberKind = 3;
constexpr twobyte kLengthKind = 0;
constexpr twobyte kDecimalKind = 1;

// Checks the version, the dialog and the item; a refusal is logged.
bool ItemCall(const char* call, OpaqueWindowPtr* dialog, fourbyte item, fourbyte version) {
    // The version is checked before anything else, so even a refused call leaves that trace.
    CheckVersion(call, version);
    const OpenDialog* open = TheEngine().dialogs.Find(dialog);
    if (!open) {
        return Refuse(call, "not an open dialog");
    }
    // The platform is asked about the item only after the dialog is known to be in the engine's
    // list.
    if (!windows::hasItem(dialog, item)) {
        return Refuse(call, "dialog " + std::to_string(open->id) + " has no item " + std::to_string(item));
    }
    return true;
}

bool IsEditText(OpaqueWindowPtr* dialog, fourbyte item) {
    // Edit-text items hold their value as text; other items keep a numeric control value.
    return windows::itemKind(dialog, item) == platform::ItemKind::EditText;
}

// EVPU per shown unit for the two kinds of user values; nothing (logged) for another kind.
std::optional<double> UserScale(const char* call, twobyte kind) {
    // Lengths are shown in the current measurement unit, so the scale is that unit's EVPU count.
    // With a unit worth 24 EVPU, for example, a shown 1.5 reads as 36.
    if (kind == kLengthKind) {
        return EvpuPerUnit(CurrentMeasurementUnit());
    }
    if (kind == kDecimalKind) {
        // Decimals pass through unscaled.
        return 1.0;
    }
    // Any other kind is logged here; the caller sees only the empty result and returns 0.
    Refuse(call, "kind " + std::to_string(kind));
    return std::nullopt;
}

std::u16string Units(const std::string& ascii) {
    // Widens each byte to one UTF-16 unit, which is exact only for ASCII. The callers pass
    // formatted numbers.
    return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace

FX_EXPORT fourbyte FX_GetDlgCntlVal(OpaqueWindowPtr* dialog, fourbyte item, fourbyte, fourbyte,
                                    fourbyte version) {
    if (!ItemCall("FX_GetDlgCntlVal", dialog, item, version)) {
        return 0;
    }
    // The two unnamed arguments play no part; the value comes straight from the platform.
    return windows::controlValue(dialog, item);
}

FX_EXPORT tbool FX_SetDlgCntlVal(OpaqueWindowPtr* dialog, fourbyte item, fourbyte, fourbyte value,
                                 fourbyte version) {
    if (!ItemCall("FX_SetDlgCntlVal", dialog, item, version)) {
        return 0;
    }
    windows::setControlValue(dialog, item, value);
    return 1;
}

FX_EXPORT fourbyte FX_GetDlgItemVal(OpaqueWindowPtr* dialog, fourbyte item, twobyte kind, fourbyte version) {
    if (!ItemCall("FX_GetDlgItemVal", dialog, item, version)) {
        return 0;
    }
    // Only whole numbers are served here; lengths and decimals belong to the user-value calls.
    if (kind != kWholeNumberKind) {
        Refuse("FX_GetDlgItemVal", "kind " + std::to_string(kind));
        return 0;
    }
    if (IsEditText(dialog, item)) {
        // Text that is not a whole number reads as 0.
        return ParseWholeNumber(windows::itemText(dialog, item)).value_or(0);
    }
    return windows::controlValue(dialog, item);
}

FX_EXPORT tbool FX_SetDlgItemVal(OpaqueWindowPtr* dialog, fourbyte item, twobyte kind, fourbyte value,
                                 fourbyte version) {
    if (!ItemCall("FX_SetDlgItemVal", dialog, item, version)) {
        return 0;
    }
    if (kind != kWholeNumberKind) {
        Refuse("FX_SetDlgItemVal", "kind " + std::to_string(kind));
        return 0;
    }
    if (IsEditText(dialog, item)) {
        // An edit text gets the decimal digits, so -42 becomes the text "-42"; any other item
        // takes the number as its control value.
        windows::setItemText(dialog, item, Units(std::to_string(value)));
    } else {
        windows::setControlValue(dialog, item, value);
    }
    return 1;
}

FX_EXPORT tbool FX_GetDlgItemUser(OpaqueWindowPtr* dialog, fourbyte item, twobyte kind, double* value,
                                  fourbyte version) {
    if (!ItemCall("FX_GetDlgItemUser", dialog, item, version)) {
        return 0;
    }
    if (!value) {
        Refuse("FX_GetDlgItemUser", "no place for the value");
        return 0;
    }
    // The scale and the parsed text are both computed before either is checked, so a bad kind is
    // logged even when the text does not parse. If either fails, *value is left untouched.
    const std::optional<double> scale = UserScale("FX_GetDlgItemUser", kind);
    const std::optional<double> shown = ParseDecimal(windows::itemText(dialog, item));
    if (!scale || !shown) {
        return 0;
    }
    *value = *shown * *scale;
    return 1;
}

FX_EXPORT tbool FX_SetDlgItemUser(OpaqueWindowPtr* dialog, fourbyte item, twobyte kind, double value,
                                  fourbyte version) {
    if (!ItemCall("FX_SetDlgItemUser", dialog, item, version)) {
        return 0;
    }
    const std::optional<double> scale = UserScale("FX_SetDlgItemUser", kind);
    if (!scale) {
        return 0;
    }
    // Dividing by the scale gives shown units, the inverse of FX_GetDlgItemUser: 36 EVPU with a
    // 24-EVPU unit shows as 1.5.
    windows::setItemText(dialog, item, Units(FormatDecimal(value / *scale)));
    return 1;
}

FX_EXPORT tbool FX_GetDlgString_UTF16(OpaqueWindowPtr* dialog, fourbyte item, eUniChar16* buffer,
                                      ufourbyte max, fourbyte version) {
    if (!ItemCall("FX_GetDlgString_UTF16", dialog, item, version)) {
        return 0;
    }
    // max counts UTF-16 units including the terminator, so 0 leaves no room even for that.
    if (!buffer || max == 0) {
        Refuse("FX_GetDlgString_UTF16", "no room for the text");
        return 0;
    }
    CopyTerminated(windows::itemText(dialog, item), buffer, max);
    return 1;
}

FX_EXPORT tbool FX_SetDlgString_UTF16(OpaqueWindowPtr* dialog, fourbyte item, const eUniChar16* text,
                                      fourbyte version) {
    if (!ItemCall("FX_SetDlgString_UTF16", dialog, item, version)) {
        return 0;
    }
    if (!text) {
        Refuse("FX_SetDlgString_UTF16", "no text");
        return 0;
    }
    windows::setItemText(dialog, item, BoundedUnits(text, kMaxItemText));
    return 1;
}

FX_EXPORT tbool FX_GetDlgString(OpaqueWindowPtr* dialog, fourbyte item, char* buffer, ufourbyte size,
                                fourbyte version) {
    if (!ItemCall("FX_GetDlgString", dialog, item, version)) {
        return 0;
    }
    // size includes the terminator, so at most size - 1 bytes of text are copied.
    if (!buffer || size == 0) {
        Refuse("FX_GetDlgString", "no room for the text");
        return 0;
    }
    const std::u16string units = windows::itemText(dialog, item);
    const std::string text = Utf8FromUtf16(units.c_str(), units.size());
    // Cut before a character that does not fit whole, never inside one.
    std::size_t count = std::min<std::size_t>(text.size(), size - 1);
    // Bytes of the form 10xxxxxx continue a UTF-8 character. Stepping back over them leaves count
    // on a lead byte, and nothing is dropped when the whole text fits. For example, size 4 with
    // "ab€" (five bytes) gives count 3, which is on a continuation byte, so it backs to 2 and
    // copies "ab".
    while (count > 0 && count < text.size() && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80) {
        --count;
    }
    std::memcpy(buffer, text.data(), count);
    buffer[count] = 0;
    return 1;
}

FX_EXPORT tbool FX_EnableDlgItem(OpaqueWindowPtr* dialog, fourbyte item, tbool enable, fourbyte version) {
    if (!ItemCall("FX_EnableDlgItem", dialog, item, version)) {
        return 0;
    }
    // Any nonzero tbool enables the item.
    windows::setItemEnabled(dialog, item, enable != 0);
    return 1;
}

FX_EXPORT tbool FX_SetDlgFocus(OpaqueWindowPtr* dialog, fourbyte item, fourbyte version) {
    if (!ItemCall("FX_SetDlgFocus", dialog, item, version)) {
        return 0;
    }
    windows::setFocus(dialog, item);
    return 1;
}

FX_EXPORT tbool FX_ShowHideDlgItem(OpaqueWindowPtr* dialog, fourbyte item, tbool show, fourbyte version) {
    if (!ItemCall("FX_ShowHideDlgItem", dialog, item, version)) {
        return 0;
    }
    if (show) {
        windows::showItem(dialog, item);
    } else {
        windows::hideItem(dialog, item);
    }
    return 1;
}
