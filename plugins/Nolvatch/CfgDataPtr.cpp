/*
 * Owns a byte buffer holding a NolvatchConfig header followed by Count() fixed-size staff records,
 * each with a staff number and an offset. Load keeps at most kMaxSize stored bytes and passes them
 * to Upgrade. Upgrade checks the sizes, then either copies a current-layout record into a fresh
 * buffer or converts the NolvatchConfig_V350 layout field by field; anything else becomes an empty
 * record. Reallocate changes the count but keeps the header, and PopulateFromRegion fills the
 * records from a region's instrument list. Header, Count and Staff return null or 0 when the
 * buffer is short or an index is out of range.
 */
#include "CfgDataPtr.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIInstrumentUsed.h"
#include "FinPIRound.h"
#include "FinPIUniStringUtil.h"

namespace {

// The bytes of a header with count records; 0 for a count no buffer can hold.
ufourbyte BytesFor(ufourbyte header, long count) {
    // Negative counts and counts above kMaxCount give 0, which every caller here treats as a
    // refusal. Otherwise a count of 3 needs the header plus 3 * kRecordSize bytes.
    if (count < 0 || count > CfgDataPtr::kMaxCount) {
        return 0;
    }
    return header + static_cast<ufourbyte>(count) * CfgDataPtr::kRecordSize;
}

// A header's count when the stored header is of the given layout, its records are 12 bytes and all of
// them lie within the length; -1 otherwise.
template <class Header>
long CountWithin(const unsigned char* bytes, ufourbyte length) {
    // Too few bytes for the header are refused before anything is read.
    if (length < sizeof(Header)) {
        return -1;
    }
    Header header;
    // The header is copied out rather than cast, so the stored bytes need no particular alignment.
    std::memcpy(&header, bytes, sizeof header);
    const ufourbyte needed = BytesFor(sizeof(Header), header.count);
    // Records must be of this build's size and must all end within length; bytes after them are
    // allowed.
    if (header.recordSize != CfgDataPtr::kRecordSize || needed == 0 || needed > length) {
        return -1;
    }
    return header.count;
}

}  // namespace

CfgDataPtr::CfgDataPtr(twobyte count) {
    // A refused count or a failed allocation returns before m_size is set. Otherwise the
    // value-initialized buffer holds zeroed records under the header filled in below.
    const ufourbyte size = BytesFor(kHeaderSize, count);
    if (size == 0) {
        return;
    }
    m_data = new (std::nothrow) unsigned char[size]();
    if (!m_data) {
        return;
    }
    m_size = size;
    NolvatchConfig* header = Header();
    header->totalSize = static_cast<utwobyte>(size);
    header->headerSize = static_cast<utwobyte>(kHeaderSize);
    header->version = FinPIHostVersion::value;
    header->count = count;
    header->recordSize = static_cast<utwobyte>(kRecordSize);
}

CfgDataPtr::CfgDataPtr(const CfgDataPtr& other) {
    CopyCfgData(other);
}

CfgDataPtr& CfgDataPtr::operator=(const CfgDataPtr& other) {
    if (this != &other) {
        CopyCfgData(other);
    }
    return *this;
}

CfgDataPtr::~CfgDataPtr() {
    DeleteCfgData();
}

// Makes a deep copy. The old buffer is freed first, and both an empty source and a failed
// allocation leave this object empty.
void CfgDataPtr::CopyCfgData(const CfgDataPtr& other) {
    if (this == &other) {
        return;
    }
    DeleteCfgData();
    if (other.m_size < 1) {
        return;
    }
    m_data = new (std::nothrow) unsigned char[other.m_size];
    if (m_data) {
        std::memcpy(m_data, other.m_data, other.m_size);
        m_size = other.m_size;
    }
}

// Leaves the object empty, so Header returns null and Count returns 0.
void CfgDataPtr::DeleteCfgData() {
    delete[] m_data;
    m_data = nullptr;
    m_size = 0;
}

tbool CfgDataPtr::Reallocate(twobyte count) {
    // The same count keeps the buffer where it is, so that a caller holding its address still reaches it.
    if (Header() && count == Count()) {
        std::memset(m_data + kHeaderSize, 0, m_size - kHeaderSize);
        Header()->totalSize = static_cast<utwobyte>(m_size);
        return 1;
    }
    // Any other count builds a new zeroed buffer; if that is refused, the method returns 0 and the
    // old buffer is unchanged.
    CfgDataPtr fresh(count);
    if (fresh.m_size == 0) {
        return 0;
    }
    // Without an old header, the new buffer keeps the header its constructor wrote.
    if (Header()) {
        std::memcpy(fresh.m_data, m_data, kHeaderSize);
        // The record's size and count are the new buffer's, whatever the old header said.
        fresh.Header()->totalSize = static_cast<utwobyte>(fresh.m_size);
        fresh.Header()->count = count;
    }
    // Swapping hands the old buffer to fresh, whose destructor frees it.
    std::swap(m_data, fresh.m_data);
    std::swap(m_size, fresh.m_size);
    return 1;
}

// Linear search returning the first record for staff, or -1 when no record has it.
twobyte CfgDataPtr::IndexOfInst(twobyte staff) const {
    for (twobyte i = 0; i < Count(); ++i) {
        if (Staff(i)->staff == static_cast<utwobyte>(staff)) {
            return i;
        }
    }
    return -1;
}

tbool CfgDataPtr::Upgrade() {
    const unsigned char* bytes = m_data;
    // The header size is the second two-byte field, read only when at least four bytes are
    // present; it selects which layout is checked.
    utwobyte headerSize = 0;
    if (m_size >= 2 * sizeof headerSize) {
        std::memcpy(&headerSize, bytes + 2, sizeof headerSize);
    }
    // CountWithin has checked that the header and records lie within m_size, so copying
    // current.m_size bytes stays inside the stored bytes. totalSize is then rewritten and the name
    // is forced to end in a zero.
    if (headerSize == kHeaderSize) {
        const long count = CountWithin<NolvatchConfig>(bytes, m_size);
        if (count >= 0) {
            CfgDataPtr current(static_cast<twobyte>(count));
            if (current.m_size != 0) {
                std::memcpy(current.m_data, bytes, current.m_size);
                NolvatchConfig* header = current.Header();
                header->totalSize = static_cast<utwobyte>(current.m_size);
                header->name[NolvatchConfig::kNameUnits - 1] = 0;
                *this = current;
                return 1;
            }
        }
    } else if (headerSize == kOldHeaderSize) {
        // In the old layout the header fields are moved one by one. The name bytes are terminated
        // and encoded to UTF-16, and the records, which have the current size, are copied from
        // just after the old header.
        const long count = CountWithin<NolvatchConfig_V350>(bytes, m_size);
        if (count >= 0) {
            CfgDataPtr current(static_cast<twobyte>(count));
            if (current.m_size != 0) {
                NolvatchConfig_V350 old;
                std::memcpy(&old, bytes, sizeof old);
                NolvatchConfig* header = current.Header();
                header->version = old.version;
                char name[NolvatchConfig_V350::kNameBytes + 1] = {};
                std::memcpy(name, old.name, NolvatchConfig_V350::kNameBytes);
                FinPIUniStringUtil::UniChar_Utf16encode(header->name, name, NolvatchConfig::kNameUnits, 0);
                header->setNumber = old.setNumber;
                header->zoomOn = static_cast<utwobyte>(old.zoomOn);
                header->zoomChoice = old.zoomChoice;
                header->source = old.source;
                if (count > 0) {
                    std::memcpy(current.Staff(0), bytes + kOldHeaderSize,
                                static_cast<std::size_t>(count) * kRecordSize);
                }
                *this = current;
                return 1;
            }
        }
    }
    *this = CfgDataPtr(0);
    // Unknown header sizes, failed checks and failed allocations all end here, with the record
    // replaced by a zero-count one and 0 returned.
    return 0;
}

tbool CfgDataPtr::Load(const void* bytes, ufourbyte length) {
    // Clears any old buffer and keeps at most kMaxSize bytes. With null bytes or a zero length the
    // buffer stays empty, and Upgrade then reports failure with a zero-count record.
    DeleteCfgData();
    const ufourbyte kept = std::min(length, kMaxSize);
    if (bytes && kept > 0) {
        m_data = new (std::nothrow) unsigned char[kept];
        if (m_data) {
            std::memcpy(m_data, bytes, kept);
            m_size = kept;
        }
    }
    return Upgrade();
}

tbool CfgDataPtr::PopulateFromRegion(const EREGION& region) {
    // A record with no entries succeeds at once. Otherwise records are filled in order from the
    // lower of the region's two slots.
    if (Count() < 1) {
        return 1;
    }
    const CMPER list = region.start.instrumentList;
    const twobyte first = std::min(region.start.slot, region.end.slot);
    const FinPIPendingError::Watch watch;
    for (twobyte i = 0; i < Count(); ++i) {
        const FinPIInstrumentUsed row(list, static_cast<twobyte>(first + i), 1);
        // The first record's offset comes from slot 1 of the list, not from its own row.
        const fourbyte offset =
            i == 0 ? FinPIInstrumentUsed(list, 1, 1).RelativeOffset() : row.RelativeOffset();
        // A parked error stops the fill and returns 0, leaving the records from this index on
        // unchanged.
        if (watch.Parked()) {
            return 0;
        }
        Staff(i)->staff = static_cast<utwobyte>(row.staff);
        Staff(i)->offset = FinPIRound::Saturate16(offset);
    }
    return 1;
}

NolvatchConfig* CfgDataPtr::Header() const {
    // Null when the buffer is shorter than the header, so an empty or refused buffer is never read
    // as a header.
    return m_size >= kHeaderSize ? reinterpret_cast<NolvatchConfig*>(m_data) : nullptr;
}

twobyte CfgDataPtr::Count() const {
    const NolvatchConfig* header = Header();
    return header ? header->count : 0;
}

NolvatchStaffUsed* CfgDataPtr::Staff(twobyte index) const {
    // Out-of-range indexes give null; with no header Count is 0, so every index does.
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return reinterpret_cast<NolvatchStaffUsed*>(m_data + kHeaderSize +
                                                static_cast<ufourbyte>(index) * kRecordSize);
}
