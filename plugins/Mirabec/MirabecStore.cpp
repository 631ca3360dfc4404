// Stored items in the settings store: one record per item and page under the code 'MBPI'.
#include <new>

#include "FinPIAlert.h"
#include "FinPIException.h"
#include "FinPIUtil.h"
#include "FinPIVarString.h"
#include "Mirabec.h"
#include "MirabecStoredItem.h"

namespace {

// The plug-in's name as the 8-bit text of every key.
FinPIVarString KeyName() {
    return FinPIVarString(Mirabec::kName, 1);
}

constexpr const char* kReadFunction = "Mirabec::GetPrefItemFromCfg";

}  // namespace

// Allocates a zero-filled block of size bytes, viewed as PrefData, and returns null instead of
// throwing when memory runs out. It must be released through FreePrefData, which deletes it as the
// same byte array.
Mirabec::PrefData* Mirabec::NewPrefData(ufourbyte size) {
    return reinterpret_cast<PrefData*>(new (std::nothrow) unsigned char[size]());
}

void Mirabec::FreePrefData(PrefData* data) {
    delete[] reinterpret_cast<unsigned char*>(data);
}

// Pages above 125 would give numbers beyond 16 bits, which would wrap to other keys or to negative
// numbers (and a negative number deletes every stored item): they have no key.
bool Mirabec::KeyNumber(short item, utwobyte page, short& number) {
    // An out-of-range item or page fails without writing number, so callers set number to 0 first
    // and check the result.
    if (item < 0 || item >= kItemCount || page > kLastPage) {
        return false;
    }
    number = static_cast<short>(page * kKeysPerPage + item + kFirstKeyNumber);
    return true;
}

tbool Mirabec::PutPrefItemToCfg(short item, PrefData* data, utwobyte page) const {
    short number = 0;
    if (!data || !KeyNumber(item, page, number)) {
        return 0;
    }
    // Writes totalSize bytes from the start of the header, so the record's own size field decides
    // how much is stored.
    return FinPIUtil::QLFX_PutSettings(kStoreCode, number, data, static_cast<long>(data->totalSize),
                                       KeyName().Text(), 1);
}

long Mirabec::GetPrefItemSizeFromCfg(short item, utwobyte page) const {
    short number = 0;
    if (!KeyNumber(item, page, number)) {
        return 0;
    }
    // A null buffer of length 0 asks only for the stored size; a result of 0 or less means there
    // is no record.
    return FinPIUtil::QLFX_GetSettings(kStoreCode, number, nullptr, 0, KeyName().Text(), nullptr);
}

void Mirabec::DelPrefItemFromCfg(short item, utwobyte page) const {
    short number = 0;
    if (KeyNumber(item, page, number)) {
        FinPIUtil::QLFX_DeleteSettings(kStoreCode, number, KeyName().Text());
    }
}

Mirabec::PrefData* Mirabec::GetPrefItemFromCfg(short item, utwobyte page) const {
    short number = 0;
    const long size = GetPrefItemSizeFromCfg(item, page);
    if (size <= 0 || !KeyNumber(item, page, number)) {
        return nullptr;
    }
    PrefData* buffer = NewPrefData(static_cast<ufourbyte>(size));
    if (!buffer) {
        RaiseHandleException(FinPIMemoryError(kReadFunction));
        return nullptr;
    }
    const long read =
        FinPIUtil::QLFX_GetSettings(kStoreCode, number, buffer, size, KeyName().Text(), nullptr);
    PrefData* result = nullptr;
    // On None, result is either buffer itself (already current) or a new converted block, and in
    // the second case buffer has already been freed. On any fault, buffer is still owned here and
    // is freed below.
    const MirabecStoredItem::Fault fault = MirabecStoredItem::ToCurrentForm(
        reinterpret_cast<unsigned char*>(buffer), static_cast<ufourbyte>(size),
        static_cast<ufourbyte>(read < 0 ? 0 : read), prefItem[item].fixedSize, prefItem[item].first, result);
    switch (fault) {
        case MirabecStoredItem::Fault::None:
            return result;
        case MirabecStoredItem::Fault::SizeMismatch:
            RaiseHandleException(FinPIAppError(kReadFunction, "Size Read does not match Stored Size Read"));
            break;
        // A record from a newer version is reported to the user with an alert rather than raised
        // as an error, but it is still discarded.
        case MirabecStoredItem::Fault::Newer:
            FinPIAlert::AlertStrID(Window(), FinPIAlert::kOK, kNewerItemAlert);
            break;
        case MirabecStoredItem::Fault::Unreadable:
            RaiseHandleException(FinPIAppError(kReadFunction, "Stored item cannot be read."));
            break;
        case MirabecStoredItem::Fault::SourceOverrun:
            RaiseHandleException(
                FinPIAppError(kReadFunction, "Source overrun while updating Item Header Size."));
            break;
        case MirabecStoredItem::Fault::DestinationOverrun:
            RaiseHandleException(
                FinPIAppError(kReadFunction, "Destination overrun while updating Item Header Size."));
            break;
        case MirabecStoredItem::Fault::NoMemory:
            RaiseHandleException(FinPIMemoryError("Mirabec::GetPrefItemFromCfg-2"));
            break;
    }
    FreePrefData(buffer);
    return nullptr;
}

// True only when every item of the menu item's group has a record on this plug-in's own page
// holding at least one entry. A negative group means the menu item maps to no group.
tbool Mirabec::IsItemPastable(short m) const {
    const short group = MenuItemToPrefGroup(m);
    if (group < 0) {
        return 0;
    }
    for (short item = prefGroup[group].firstItem; item <= prefGroup[group].lastItem; ++item) {
        PrefData* stored = GetPrefItemFromCfg(item, OwnPage());
        // Each record is freed right after the check, and deleting a null pointer does nothing.
        const bool filled = stored && stored->count >= 1;
        FreePrefData(stored);
        if (!filled) {
            return 0;
        }
    }
    return 1;
}
