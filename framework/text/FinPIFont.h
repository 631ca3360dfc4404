// One entry of a document's font table ('pfdf' n): the document's font number, the size in points (0 marks
// an entry that is not a valid font) and the effects. The host keeps the entries two to a 12-byte 'ot24'
// record, {0xFFFE, n / 2}, entry n at byte (n & 1) x 6. Serialized, the font travels by name.
#pragma once

#include "FXDialogFunctions.h"
#include "FXRecords.h"
#include "FinPIPrefTemplate.h"

class FinPIFont : public FinPIPrefTemplate<EViriziFont, EViriziFont_TAG, 0x09000000> {
public:
    static constexpr utwobyte kBold = 0x01;
    static constexpr utwobyte kItalic = 0x02;
    static constexpr utwobyte kUnderline = 0x04;
    static constexpr utwobyte kStrikeout = 0x20;
    // The size does not scale with the staff ("fixed").
    static constexpr utwobyte kAbsolute = 0x40;
    // Font names are 0-terminated 8-bit texts of at most this many bytes with the terminator.
    static constexpr int kNameSize = 256;
    static constexpr utwobyte kNoEntry = 0xFFFF;

    // Font entry number, loaded unless it is kNoEntry.
    explicit FinPIFont(utwobyte number = kNoEntry);
    // A font that is no entry of the table.
    FinPIFont(twobyte font, twobyte pointSize, utwobyte effects);

    // Writes the entry into its half of the 'ot24' pair.
    tbool Save() override;
    // Dependent 2: the font's name.
    long GetSerializedDependentStruct(short n, utwobyte version, void* buf, long size) const override;
    tbool PutSerializedDependentStruct(short n, utwobyte version, const void* data, long size) override;

    // Each sets or clears its effect and gives the effect's new state.
    short Bold(short on) { return SetEffect(kBold, on); }
    short Italic(short on) { return SetEffect(kItalic, on); }
    short Underline(short on) { return SetEffect(kUnderline, on); }
    short Strikeout(short on) { return SetEffect(kStrikeout, on); }
    short Absolute(short on) { return SetEffect(kAbsolute, on); }
    // Effects the host does not have: nothing changes.
    short Outline(short) { return 0; }
    short Shadow(short) { return 0; }

    // Same font number, size and effects (in one document).
    tbool IsSameFontInfo(const FinPIFont& other) const;
    // The face name of the font number in the entry's document; empty when the number has none.
    void Name(char (*name)[kNameSize]) const;
    // The font of that name (at most kNameSize - 1 bytes are read); an empty name clears the entry.
    void SetIDForName(const char (*name)[kNameSize]);
    // "Times 12 bold,..." in at most len - 1 bytes and a terminator; empty for an invalid entry.
    void GetFontDescription(char* buf, short len) const;
    // The host's font dialog on this entry; non-zero when the user chose a font.
    short QueryUserForFont(OpaqueWindowPtr* window, const eUniChar16* title, short a, short b);

private:
    short SetEffect(utwobyte effect, short on);
};
