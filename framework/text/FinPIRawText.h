// A raw text: a 0-terminated UTF-16 text with embedded caret commands ("^font(Times)", "^flat()"), kept by
// the host under 'tx' and a two-character kind ('txbl', 'txxp' ...) and addressed by its number alone.
// Text blocks refer to raw texts; some records (lyrics, bookmarks, custom lines) refer to them directly.
#pragma once

#include "FXTextFunctions.h"
#include "FinPIVarString.h"
#include "FinPIViriziVarLen.h"

class FinPIRawText : public FinPIViriziVarLenTemplate<unsigned short> {
public:
    static constexpr EXTAG kTagHigh = 'tx';
    static constexpr EXTAG kBlockTextTag = 'txbl';
    static constexpr ufourbyte kVersion = 0x11000000;

    // Raw text number cmper of the tag; 0 means a text still to be numbered (0xFFFF).
    explicit FinPIRawText(EXTAG tag = kBlockTextTag, short cmper = 0);

    // The text as it is, unit by unit; both must have a buffer.
    tbool IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const override;
    // Addressed by the raw text number alone, {cmper1}.
    void SetEDataID(EDataID& id) const override;
    void GetFromEDataID(const EDataID& id) override;
    ufourbyte EDataIDNumber() const override;
    short EDataIDSize(const EDataID&) const override { return 2; }
    tbool IsThis(const EDataID& id) const override;
    // A text read without its 0 unit gets one, so that the text always ends inside the buffer.
    tbool Load() override;
    tbool LoadFromCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget) override;

    // The two characters of the kind: the low half of the tag.
    utwobyte Kind() const { return static_cast<utwobyte>(Tag() & 0xFFFF); }
    void SetKind(utwobyte kind) { SetTag((kTagHigh << 16) | kind); }

    // The units, null without a buffer; the text ends at its 0 unit, which the buffer always holds.
    const eUniChar16* Text() const { return static_cast<const eUniChar16*>(DataBuffer()); }
    // Units before the 0 unit; 0 without a buffer.
    long RawTextLen() const;
    // A null or empty text frees the buffer (1); otherwise the buffer holds the text and a 0 unit, and the
    // result is 0 only when it could not be allocated.
    tbool SetRawText(const eUniChar16* text);
    // The same for a text of at most units units that need not be terminated (a field of a block).
    tbool SetRawText(const eUniChar16* text, long units);
    FinPIVarString RawText_UTF8() const;
    // Raw text number n of this tag, read afresh.
    tbool LoadRawTextNum(short n);
    // Reads the text's leading font commands into style (cleared first) and gives the first unit after
    // them: the start of the plain text. Null without a buffer.
    const eUniChar16* ParseLeadingTextStyleCaretCommands(ETextStyle& style) const;
    const eUniChar16* GetStartOfPlainText() const;
    // IsSame with a cache of the current document.
    tbool TextIsSame(const FinPIRawText& other) const;

private:
    tbool EndInsideBuffer();
};
