// Fonts of a document: each document numbers its fonts itself, so fonts travel between documents by name.
#include <algorithm>
#include <cstring>

#include "FXBinding.h"
#include "FinPIDoc.h"
#include "FinPIDocSwitch.h"

twobyte FinPIDoc::FontNameToNum(const char (*name)[kFontNameSize]) const {
    const FinPIDocSwitch here(m_id);
    // A null name answers 0.
    return here.Reached() && name ? FXBinding::FontNameToNum(*name) : 0;
}

tbool FinPIDoc::FontNumToName(twobyte font, char (*name)[kFontNameSize]) const {
    if (!name) {
        return 0;
    }
    (*name)[0] = '\0';
    const FinPIDocSwitch here(m_id);
    const tbool found = here.Reached() && FXBinding::FontNumToName(font, *name) ? 1 : 0;
    (*name)[kFontNameSize - 1] = '\0';
    return found;
}

long FinPIDoc::GetFontNameForSerialization(twobyte font, void* buf, long size) const {
    char name[kFontNameSize] = {};
    FontNumToName(font, &name);
    // Counts the terminator: an unknown font gives 1.
    const long length = static_cast<long>(std::strlen(name)) + 1;
    if (!buf) {
        return length;
    }
    // For example, a name "Abc" has length 4. A size of 2 copies two bytes with no terminator, and
    // a negative size copies none.
    const long count = std::clamp(size, 0L, length);
    std::memcpy(buf, name, static_cast<std::size_t>(count));
    return count;
}

// A name is read into a terminated buffer whatever its length, so the host never reads past it.
twobyte FinPIDoc::GetFontNumFromSerializedName(const void* data, long size) const {
    char name[kFontNameSize] = {};
    // At most 255 bytes are copied, so the last byte stays 0; a size of 300 copies 255.
    const long count = std::clamp(size, 0L, kFontNameSize - 1);
    if (data && count > 0) {
        std::memcpy(name, data, static_cast<std::size_t>(count));
    }
    return name[0] == '\0' ? 0 : FontNameToNum(&name);
}

twobyte FinPIDoc::GetTargetFontID(twobyte font, const FinPIDoc& source) const {
    // Within one document the numbers already agree, so there is no lookup.
    if (source.ID() == m_id) {
        return font;
    }
    char name[kFontNameSize] = {};
    if (font == 0 || !source.FontNumToName(font, &name)) {
        return 0;
    }
    return FontNameToNum(&name);
}

tbool FinPIDoc::IsSameFont(twobyte a, twobyte b, const FinPIDoc& other) const {
    // With the same document or kAnyDocument on either side, the numbers are compared directly.
    if (m_id == other.ID() || m_id == kAnyDocument || other.ID() == kAnyDocument) {
        return a == b;
    }
    // Font 0 matches only font 0.
    if (a == 0 || b == 0) {
        return a == 0 && b == 0;
    }
    char nameA[kFontNameSize] = {};
    char nameB[kFontNameSize] = {};
    // The names are compared byte for byte, so case counts.
    return FontNumToName(a, &nameA) && other.FontNumToName(b, &nameB) && std::strcmp(nameA, nameB) == 0;
}
