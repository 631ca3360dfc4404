// The per-item read and write handlers of the items that are not plain raw records: one entry per item
// of the item table, each naming how its records are read into a stored entry and written back.
#pragma once

#include "FXTypes.h"
#include "Mirabec.h"

// One record read: its number, where the entry's data goes (null: the size only), the item's id (in: the
// record's or the previous one's; out: the record's) and whether to step from the previous record.
struct MirabecRead {
    CMPER number;
    void* data;
    EDataID& id;
    short stepping;
};

// What became of one entry written.
enum class MirabecWritten { Written, Failed, WrongSize };

struct MirabecHandlers {
    // The size of the record's stored entry, 0 when there is none.
    long (*read)(const Mirabec& plugin, short item, MirabecRead& read);
    MirabecWritten (*write)(const Mirabec& plugin, short item, const Mirabec::ItemData& entry, EDataID& id);
};

// The handlers of an item; a null member is the raw read or raw write.
const MirabecHandlers& MirabecHandlersOf(short item);
// Writes an entry as the item's raw record, which must be exactly size bytes.
MirabecWritten MirabecWriteRaw(short item, const Mirabec::ItemData& entry, EDataID& id, twobyte size);
