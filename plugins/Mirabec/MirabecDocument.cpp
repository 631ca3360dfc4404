// Items read out of the current document into their stored form, and written back into a document.
#include <cstring>
#include <new>
#include <vector>

#include "FXBinding.h"
#include "FinPIAlert.h"
#include "FinPIException.h"
#include "FinPIUtil.h"
#include "FinPIVarString.h"
#include "Mirabec.h"
#include "MirabecHandlers.h"
#include "MirabecStoredItem.h"

namespace {

// A returned number of 0xFFFF ends the read walk, so number is never advanced past it.
constexpr CMPER kLastNumber = 0xFFFF;
constexpr fourbyte kLargestEntry = 0xFFFF;

// The document name as it is stored: 8-bit text of at most 47 characters and a 0.
void StoreDocName(const Mirabec& plugin, Mirabec::PrefData& header) {
    eUniChar16 name[Mirabec::PrefData::kNameBytes] = {};
    plugin.GetCurDocName(name, Mirabec::PrefData::kNameBytes);
    const FinPIVarString name8(name, 1);
    // strncpy leaves the copy unterminated when the name fills the field, so the last byte is set
    // to 0 explicitly.
    std::strncpy(header.docName, name8.Text(), sizeof header.docName - 1);
    header.docName[sizeof header.docName - 1] = 0;
}

}  // namespace

// Reads item's records from row.first to row.last into the packed stored form: a kHeaderSize
// header followed by entries of kHeadSize plus data bytes each. With sizeOnly no entry data is
// written, and the totals tell the caller what buffer to allocate; a limit above 0 caps the
// entries. Example: records of 10 and 20 bytes give count 2 and totalSize = kHeaderSize +
// 2*kHeadSize + 30.
short Mirabec::GetPrefItemFromDoc(short item, PrefData* out, short sizeOnly, short quiet, short limit) const {
    if (!IsGroupVersionValid(PrefIndexToPrefGroup(item))) {
        RaiseHandleException(FinPIAppError("Mirabec::GetPrefItemFromDoc", "Incompatible Finale version."));
        return 0;
    }
    const PrefItem& row = prefItem[item];
    // Only the header struct is cleared; the entry space after it is filled entry by entry.
    std::memset(out, 0, sizeof *out);
    ufourbyte total = 0;
    short count = 0;
    EDataID id{};
    // number advances past the number actually returned, not by one, so gaps a reader steps over
    // are skipped. id carries over between calls for items that step.
    for (ufourbyte number = row.first; number <= row.last && !(limit > 0 && count >= limit);) {
        auto* entry = sizeOnly ? nullptr
                               : reinterpret_cast<ItemData*>(reinterpret_cast<unsigned char*>(out) +
                                                             PrefData::kHeaderSize + total);
        CMPER returned = 0;
        const fourbyte size = GetPrefNextPrefItem(item, static_cast<CMPER>(number), entry, id, &returned);
        if (size < 1) {
            // For iterated items, a missing first record does not end the walk; the next number is
            // tried instead.
            if (row.iterate && number == row.first) {
                ++number;
                continue;
            }
            break;
        }
        ++count;
        total += ItemData::kHeadSize + static_cast<ufourbyte>(size);
        if (returned == kLastNumber) {
            break;
        }
        number = static_cast<ufourbyte>(returned) + 1;
    }
    // When nothing is found, quiet callers get 1 with the header left zeroed, and others get an
    // alert and count. A replaced item falls through and gets a filled header with count 0.
    if (total == 0 && !row.replace) {
        if (quiet) {
            return 1;
        }
        FinPIAlert::AlertStrID(FinPI::Window(), FinPIAlert::kOK, kNothingFoundAlert);
        return count;
    }
    out->headerSize = PrefData::kHeaderSize;
    out->totalSize = total + PrefData::kHeaderSize;
    out->version = FinaleVersion;
    StoreDocName(*this, *out);
    out->entryFormat = PrefData::kEntryFormat;
    out->count = count;
    return count;
}

// Reads the record numbered number, or for stepping items the one after id, into entry's data; a
// null entry only measures it. It returns the block size, or 0 when nothing is read. On success,
// returned and the entry's number and size describe the record actually read.
fourbyte Mirabec::GetPrefNextPrefItem(short item, CMPER number, ItemData* entry, EDataID& id,
                                      CMPER* returned) const {
    const PrefItem& row = prefItem[item];
    // Stepping applies only after the first number of an iterated item whose idKind is 'ot'. In
    // that case id still names the previous record, and the host is asked for the next one instead
    // of a freshly built id.
    const short stepping = row.idKind == 'ot' && row.iterate && number != row.first ? 1 : 0;
    if (!stepping) {
        id = GetEDataIDFor(item, number);
    }
    fourbyte size = 0;
    if (!row.specialRead) {
        std::vector<unsigned char> scratch;
        void* buffer = entry ? static_cast<void*>(entry->Data()) : nullptr;
        if (!buffer) {
            // A measuring call still needs somewhere for the host to load into, so a scratch
            // buffer of fixedSize bytes is used.
            scratch.resize(static_cast<std::size_t>(row.fixedSize));
            buffer = scratch.data();
        }
        const auto version = static_cast<fourbyte>(row.layoutVersion);
        if (stepping) {
            if (!FXBinding::NextEData(row.tag, &id, buffer, static_cast<ufourbyte>(row.fixedSize), version)) {
                return 0;
            }
            // A stepped record is counted at the fixed struct size.
            size = row.fixedSize;
        } else {
            ufourbyte loaded = static_cast<ufourbyte>(row.fixedSize);
            if (!FXBinding::LoadEData(row.tag, &id, buffer, &loaded, version)) {
                return 0;
            }
            // A record the host reports longer than its struct is read as the struct.
            size = item == 21 ? row.fixedSize : static_cast<fourbyte>(loaded);
        }
    } else {
        const MirabecHandlers& handlers = MirabecHandlersOf(item);
        if (!handlers.read) {
            RaiseHandleException(FinPIAppError("Mirabec::GetPrefNextPrefItem",
                                               "No Retrieval Block for Save Special Pref Item"));
            return 0;
        }
        MirabecRead read{number, entry ? entry->Data() : nullptr, id, stepping};
        // The handler fills entry's data when it is given one, and returns the block size.
        size = static_cast<fourbyte>(handlers.read(*this, item, read));
        // An entry's size is 16 bits: a longer block cannot be stored.
        if (size <= 0 || size > kLargestEntry) {
            return 0;
        }
    }
    *returned = GetPrefNumberFromEDataID(item, id);
    if (entry) {
        entry->number = *returned;
        entry->size = static_cast<utwobyte>(size);
    }
    return size;
}

// Writes one stored item into the current document entry by entry, first deleting a replaced
// item's existing records. A wrong-size entry stops everything with an alert and 0. A failure
// after some entries were written is reported with the count and still returns 1. A failure on the
// first entry raises an error, except for the file information group, which gets its own alert and
// has the pending error discarded.
tbool Mirabec::PutPrefItemToDoc(short item, PrefData* stored) const {
    const short group = PrefIndexToPrefGroup(item);
    if (!IsGroupVersionValid(group)) {
        RaiseHandleException(FinPIAppError("Mirabec::PutPrefItemToDoc", "Incompatible Finale version."));
        return 0;
    }
    const PrefItem& row = prefItem[item];
    // The stored block must pass EntriesFit before any entry is walked through EntryAt.
    if (!stored || !MirabecStoredItem::EntriesFit(*stored)) {
        return 0;
    }
    if (row.replace && !DeletePrefItemInDoc(item)) {
        return Raise(FinPISaveEDataFailed("Mirabec::PutPrefItemToDoc", row.tag));
    }
    const MirabecHandlers& handlers = MirabecHandlersOf(item);
    short written = 0;
    bool failed = false;
    ufourbyte offset = PrefData::kHeaderSize;
    for (twobyte i = 0; i < stored->count; ++i) {
        const ItemData& entry = *MirabecStoredItem::EntryAt(*stored, offset);
        // offset moves past this entry's head and data, matching the packing that
        // GetPrefItemFromDoc produces.
        offset += ItemData::kHeadSize + entry.size;
        EDataID id = GetEDataIDFor(item, entry.number);
        MirabecWritten result = MirabecWritten::Failed;
        if (!row.specialWrite) {
            result = MirabecWriteRaw(item, entry, id, row.fixedSize);
        } else if (handlers.write) {
            result = handlers.write(*this, item, entry, id);
        } else {
            // With no handler, result stays Failed, so the item fails like a refused write.
            Raise(FinPIAppError("Mirabec::PutPrefItemToDoc", "No Save Block for Save Special Pref Item"));
        }
        if (result == MirabecWritten::WrongSize) {
            FinPIAlert::AlertStrID(FinPI::Window(), FinPIAlert::kOK, kWrongSizeAlert);
            return 0;
        }
        if (result == MirabecWritten::Failed) {
            failed = true;
            break;
        }
        ++written;
    }
    if (!failed) {
        return 1;
    }
    // Example: if three entries were written before the fourth failed, the message shows the group
    // name with 3, and the item still counts as pasted.
    if (written > 0) {
        eUniChar16 name[256] = {};
        GetIDWhichText(prefGroup[group].menuItem, name, 256, 0);
        const FinPIVarString name8(name, 1);
        char format[256] = {};
        FinPIUtil::QLFX_GetStringFromID(format, sizeof format, kPartPastedFormat);
        FinPIAlert::MsgBox(format, name8.Text(), static_cast<int>(written));
        return 1;
    }
    if (prefGroup[group].menuItem == kFileInfoMenuItem) {
        FinPIAlert::AlertStrID(FinPI::Window(), FinPIAlert::kOK, kFileInfoRefusedAlert);
        FinPIPendingError::Discard();
        return 0;
    }
    return Raise(FinPISaveEDataFailed("Mirabec::PutPrefItemToDoc", row.tag));
}

// Deletes every record of the item, starting at row.last and deleting each record PreviousEData
// finds below it. An item with fixedSize 0 has nothing to delete and succeeds.
tbool Mirabec::DeletePrefItemInDoc(short item) const {
    const PrefItem& row = prefItem[item];
    if (row.fixedSize == 0) {
        return 1;
    }
    std::vector<unsigned char> buffer(static_cast<std::size_t>(row.fixedSize));
    const auto version = static_cast<fourbyte>(row.layoutVersion);
    // The id is built for row.last, and a record found there is deleted first, since the backward
    // steps start below it.
    EDataID id = GetEDataIDFor(item, row.last);
    ufourbyte size = static_cast<ufourbyte>(row.fixedSize);
    // A record left in place would be pasted over twice: a delete the host refuses fails the item.
    if (FXBinding::LoadEData(row.tag, &id, buffer.data(), &size, version) &&
        !FXBinding::DeleteEData(row.tag, &id, version)) {
        return 0;
    }
    while (FXBinding::PreviousEData(row.tag, &id, buffer.data(), static_cast<ufourbyte>(row.fixedSize),
                                    version)) {
        if (!FXBinding::DeleteEData(row.tag, &id, version)) {
            return 0;
        }
    }
    return 1;
}
