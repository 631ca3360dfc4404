// A stored item as read back from the settings store: checked, and brought into the current form from the
// shorter headers and entry heads that earlier versions wrote. Nothing read from the bytes is trusted: a
// record is taken only when its sizes, header and entries all lie within what was stored.
#pragma once

#include "FXTypes.h"
#include "Mirabec.h"

class MirabecStoredItem {
public:
    enum class Fault {
        None,
        // The declared size differs from the stored or read length, or the bytes do not cover the header.
        SizeMismatch,
        // Written by a newer version: a longer header or a newer entry format.
        Newer,
        // A header size or entry format that no version wrote, a negative count or entry size, or entries
        // that cannot be counted (no entry size and no head).
        Unreadable,
        // An entry reaches past the end of the stored bytes, or past the converted record.
        SourceOverrun,
        DestinationOverrun,
        NoMemory
    };

    // Reads stored bytes (a buffer of Mirabec::NewPrefData, size of them, of which read were read back) of an
    // item whose raw records have fixedSize bytes and whose first record number is firstNumber. On success
    // result is a new record in the current form (freed with Mirabec::FreePrefData), which is bytes itself
    // when bytes was already in the current form; bytes is then owned by the result. On a fault result is
    // null and bytes is left to the caller.
    static Fault ToCurrentForm(unsigned char* bytes, ufourbyte size, ufourbyte read, twobyte fixedSize,
                               CMPER firstNumber, Mirabec::PrefData*& result);

    // The entry at offset of a current-form record, or null when its head or data reach past the record's
    // total size.
    static const Mirabec::ItemData* EntryAt(const Mirabec::PrefData& data, ufourbyte offset);
    // Whether the record's count of entries all lie within its total size (and the count is not negative).
    static bool EntriesFit(const Mirabec::PrefData& data);
};
