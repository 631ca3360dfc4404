/*
 * Loads and saves one font-table entry, serializes its font by name and builds a short text
 * description of it. Save rewrites the whole two-entry 'ot24' record but first reads it back, so
 * the neighbouring entry keeps its bytes. The description is built by appending the name, the size
 * and the effects to the caller's buffer, and each step is cut at the buffer's end. The effect
 * setters and the font dialog change only the in-memory fields, and Save must be called to store
 * them.
 */
#include "FinPIFont.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "FXBinding.h"
#include "FinPIVarStringUtf16.h"

namespace {

constexpr EXTAG kPairTag = 'ot24';
constexpr CMPER kPairRecord = 0xFFFE;
constexpr ufourbyte kPairVersion = 0x11000000;
constexpr short kNameDependent = 2;

// Appends text to the terminated text in buf as far as the len bytes allow.
void Append(char* buf, short len, const char* text) {
    const std::size_t used = std::strlen(buf);
    // One byte is kept for the terminator: with len 10 and 6 bytes used, 3 more fit.
    const std::size_t room = static_cast<std::size_t>(len) - used - 1;
    // Longer text is cut, so the terminator stays within len bytes.
    const std::size_t count = std::min(std::strlen(text), room);
    std::memcpy(buf + used, text, count);
    buf[used + count] = '\0';
}

}  // namespace

FinPIFont::FinPIFont(utwobyte number) : FinPIPrefTemplate(number) {
    // kNoEntry gives an unloaded entry; any other number is read at once.
    if (number != kNoEntry) {
        Load();
    }
}

FinPIFont::FinPIFont(twobyte font, twobyte pointSize, utwobyte effects) : FinPIPrefTemplate(kNoEntry) {
    fontID = font;
    size = pointSize;
    efx = effects;
}

tbool FinPIFont::Save() {
    unsigned char pair[12] = {};
    EDataID id{};
    id.other.cmper1 = kPairRecord;
    // Two entries share one record: entry 7 is in record {0xFFFE, 3}.
    id.other.inci = static_cast<twobyte>(static_cast<twobyte>(Cmper1()) / 2);
    ufourbyte bytes = sizeof pair;
    // The pair is read before the write so that the other entry survives; a pair that cannot be
    // read is not saved.
    if (!FXBinding::LoadEData(kPairTag, &id, pair, &bytes, kPairVersion)) {
        return 0;
    }
    // Odd entries take the second half: entry 7 is written at byte 6.
    std::memcpy(pair + (Cmper1() & 1) * sizeof(EViriziFont), static_cast<const EViriziFont*>(this),
                sizeof(EViriziFont));
    // The write is never longer than what was read.
    return FXBinding::SaveEData(kPairTag, &id, pair, std::min<ufourbyte>(bytes, sizeof pair), kPairVersion);
}

long FinPIFont::GetSerializedDependentStruct(short n, utwobyte, void* buf, long bytes) const {
    return n == kNameDependent ? GetFontNameForSerialization(fontID, buf, bytes) : 0;
}

tbool FinPIFont::PutSerializedDependentStruct(short n, utwobyte, const void* data, long bytes) {
    if (n != kNameDependent) {
        return 0;
    }
    // Font number 0 stays 0; any other number is looked up from the carried name.
    if (fontID != 0) {
        fontID = GetFontNumFromSerializedName(data, bytes);
    }
    return 1;
}

short FinPIFont::SetEffect(utwobyte effect, short on) {
    // Only the given bit changes; the other effects keep their state.
    efx = static_cast<utwobyte>(on ? efx | effect : efx & ~effect);
    return on ? 1 : 0;
}

tbool FinPIFont::IsSameFontInfo(const FinPIFont& other) const {
    return fontID == other.fontID && size == other.size && efx == other.efx;
}

void FinPIFont::Name(char (*name)[kNameSize]) const {
    if (name) {
        FontNumToName(fontID, name);
    }
}

void FinPIFont::SetIDForName(const char (*name)[kNameSize]) {
    // The zeroed last byte terminates a name that fills all kNameSize bytes.
    char bounded[kNameSize] = {};
    if (name) {
        std::memcpy(bounded, *name, kNameSize - 1);
    }
    // An empty name clears the number, size and effects; size 0 then marks the entry invalid.
    if (bounded[0] == '\0') {
        fontID = 0;
        size = 0;
        efx = 0;
        return;
    }
    fontID = FontNameToNum(&bounded);
}

void FinPIFont::GetFontDescription(char* buf, short len) const {
    if (!buf || len < 1) {
        return;
    }
    buf[0] = '\0';
    if (size == 0) {
        return;
    }
    char name[kNameSize];
    Name(&name);
    const std::size_t nameLength = std::strlen(name);
    // When the buffer cannot hold the name plus five more bytes for a space and the size, only the
    // name is written, cut if needed.
    if (static_cast<std::size_t>(len) <= nameLength + 5) {
        Append(buf, len, name);
        return;
    }
    // The extra 16 bytes cover the space, the size digits and the terminator.
    char sized[kNameSize + 16];
    std::snprintf(sized, sizeof sized, "%s %d", name, size);
    Append(buf, len, sized);
    if (efx & kAbsolute) {
        Append(buf, len, " fixed");
    }
    static constexpr struct {
        utwobyte effect;
        const char* text;
    } kStyles[] = {
        {kBold, " bold"}, {kItalic, " italic"}, {kUnderline, " underline"}, {kStrikeout, " strikeout"}};
    // Only the first effect is named, a second adds ",..." and later ones add nothing: bold,
    // italic and underline give " bold,...".
    int shown = 0;
    for (const auto& style : kStyles) {
        if (efx & style.effect) {
            if (shown == 0) {
                Append(buf, len, style.text);
            } else if (shown == 1) {
                Append(buf, len, ",...");
            }
            ++shown;
        }
    }
}

short FinPIFont::QueryUserForFont(OpaqueWindowPtr* window, const eUniChar16* title, short a, short b) {
    const FinPIVarStringUtf16 shown(title);
    EFontChoice entry{fontID, size, static_cast<twobyte>(efx)};
    // The dialog edits a copy whose values are always copied back, whatever the dialog returns.
    const short chosen = FXBinding::FontDialog_UTF16(window, &entry, shown.Text(), a, b);
    fontID = entry.font;
    size = entry.size;
    efx = static_cast<utwobyte>(entry.effects);
    return chosen;
}
