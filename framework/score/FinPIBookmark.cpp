/*
 * Adds a full UTF-16 name to the bookmark record. The name is kept as a separate raw text under
 * 'txbm', numbered by the record's textNumber field: it is read after each successful Load or
 * LoadNext, written by Create and deleted before the record by Delete. Creation commits the older
 * form with the name flattened to 8-bit text of at most 47 characters, reads this record back at
 * the number the host gave, then saves the full name. For serialization the name travels as field
 * 2 in 0-terminated UTF-16; field 3 is all zeros.
 */
#include "FinPIBookmark.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIText.h"
#include "FinPIVarString.h"

namespace {

// old.name needs room for 47 characters and the 0 written after them.
constexpr std::size_t kOldNameCharacters = 47;
constexpr long kOldBlockSize = sizeof(EDTBookmarkPre2012);

// The name's raw text is addressed as {number, 0}.
EDataID NameId(CMPER number) {
    EDataID id{};
    FinPIOtherID::Write(id, number, 0);
    return id;
}

// The units of a raw text's bytes up to its first 0 unit, never past its size.
std::u16string UnitsOf(const void* data, long size) {
    // Bytes are halved rounding down, so 7 bytes give 3 units; with no 0 unit, find returns npos
    // and every unit is kept.
    std::u16string units(static_cast<std::size_t>(std::max(size, 0L)) / 2, u'\0');
    if (!units.empty()) {
        std::memcpy(units.data(), data, units.size() * 2);
    }
    return units.substr(0, units.find(u'\0'));
}

}  // namespace

tbool FinPIBookmark::LoadName() {
    // The number comes from the loaded record, so this must follow a successful record load; state
    // is cleared first so a failed read leaves an empty, unloaded name.
    m_nameNumber = static_cast<CMPER>(textNumber);
    m_nameLoaded = 0;
    m_name.clear();
    EDataID id = NameId(m_nameNumber);
    ufourbyte size = 0;
    // The first call passes no buffer, and size serves as the buffer's length for the second call.
    if (!FXBinding::LoadEData(kNameTag, &id, nullptr, &size, 0)) {
        return 0;
    }
    std::vector<char> bytes(size);
    if (size != 0 && !FXBinding::LoadEData(kNameTag, &id, bytes.data(), &size, 0)) {
        return 0;
    }
    // The min keeps the conversion inside the buffer if the reported size differs from the first
    // call's.
    m_name = UnitsOf(bytes.data(), static_cast<long>(std::min<std::size_t>(size, bytes.size())));
    m_nameLoaded = 1;
    return 1;
}

tbool FinPIBookmark::SaveName() const {
    EDataID id = NameId(m_nameNumber);
    // The terminating 0 unit is written too: "Coda" is 5 units, 10 bytes.
    const std::u16string bytes = m_name + u'\0';
    return FXBinding::SaveEData(kNameTag, &id, bytes.data(), static_cast<ufourbyte>(bytes.size() * 2), 0);
}

tbool FinPIBookmark::Load() {
    const tbool loaded = FinPIOtherTemplate::Load();
    if (loaded) {
        LoadName();
    }
    return loaded;
}

tbool FinPIBookmark::LoadNext() {
    const tbool loaded = FinPIOtherTemplate::LoadNext();
    if (loaded) {
        LoadName();
    }
    return loaded;
}

tbool FinPIBookmark::Create() {
    // The older record is built at this bookmark's number; after Commit this object takes whatever
    // number the older record then holds.
    FinPIBookmarkPre2012 old(Cmper1(), 0);
    CopyToOldStruct(old);
    if (!old.Commit()) {
        return 0;
    }
    SetCmper1(old.Cmper1());
    // Reading the record back picks up the text number the host gave the name.
    if (!TestLoad()) {
        return 0;
    }
    m_nameNumber = static_cast<CMPER>(textNumber);
    m_nameLoaded = 1;
    // The older form carries only what fits in 8 bits and 47 characters: the whole name is written now.
    const FinPIDocSwitch here(DocumentID());
    return here.Reached() && SaveName() ? 1 : 0;
}

tbool FinPIBookmark::Delete() {
    // A name is deleted only if it was loaded or can be read now from a loaded record; otherwise
    // only the record is deleted.
    if (m_nameLoaded || (IsLoaded() && LoadName())) {
        EDataID id = NameId(m_nameNumber);
        FXBinding::DeleteEData(kNameTag, &id, 0);
        m_nameLoaded = 0;
    }
    return FinPIOtherTemplate::Delete();
}

void FinPIBookmark::CopyToOldStruct(FinPIBookmarkPre2012& old) const {
    // The name as a reader sees it: its caret commands (fonts, sizes) are not part of the older form.
    const FinPIText block(m_name.c_str(), kNameTag);
    // One unit longer than the name for its terminator, capped at SHRT_MAX because the length is
    // passed as a short.
    std::u16string plain(std::min<std::size_t>(m_name.size() + 1, SHRT_MAX), u'\0');
    block.GetPlainTextPrivate(plain.data(), static_cast<short>(plain.size()), 0, 0);
    const FinPIVarString name(plain.c_str(), 1);
    std::memset(old.name, 0, sizeof old.name);
    // strncpy leaves no terminator when the text has 47 or more characters, hence the explicit 0
    // at index 47.
    std::strncpy(old.name, name.Text(), kOldNameCharacters);
    old.name[kOldNameCharacters] = 0;
    std::copy(std::begin(values), std::end(values), std::begin(old.values));
    std::copy(std::begin(bytes12), std::end(bytes12), std::begin(old.bytes60));
}

long FinPIBookmark::GetSerializedDependentStruct(short n, utwobyte, void* buf, long size) const {
    if (n == kNameField) {
        const std::u16string bytes = m_name + u'\0';
        // whole counts the terminator: "Coda" gives 10, and with size 4 only 4 bytes are copied
        // while 10 is still returned.
        const long whole = static_cast<long>(bytes.size() * 2);
        if (buf && size > 0) {
            std::memcpy(buf, bytes.data(), static_cast<std::size_t>(std::min(size, whole)));
        }
        return whole;
    }
    if (n == kOldBlockField) {
        if (buf && size > 0) {
            // Zeros at most the older block's size and reports that size whatever buffer is given.
            std::memset(buf, 0, static_cast<std::size_t>(std::min(size, kOldBlockSize)));
        }
        return kOldBlockSize;
    }
    return 0;
}

tbool FinPIBookmark::PutSerializedDependentStruct(short n, utwobyte, const void* data, long size) {
    if (n == kNameField) {
        // Null data gives an empty name; field 3 is accepted and ignored, any other field is
        // refused.
        m_name = data ? UnitsOf(data, size) : std::u16string();
        return 1;
    }
    return n == kOldBlockField ? 1 : 0;
}
