// A text expression definition ('SODT', {number, 0}): the text that score expressions and note-attached
// expressions show, with an optional enclosure. The record changed layout at host generation 9: the older
// layout (below 0x0900xxxx) holds the font id and size in word 0, the effects in word 1, the flags at +10
// and the text itself as UTF-8 from +12; the newer layout names a text block ('txxp' raw text) at +0 and
// may carry a description (UTF-16 from +34). Its text block and its enclosure ('otDe', the definition's
// number) are loaded, committed and deleted with it.
#pragma once

#include "FXRecords.h"
#include "FinPIEnclosure.h"
#include "FinPIText.h"
#include "FinPIVarStringUtf16.h"
#include "FinPIViriziVarLen.h"

// A 16-bit set of flags.
using FLAG_16 = utwobyte;

struct EDTTextExpression2012 {
    twobyte words[19];
};
static_assert(sizeof(EDTTextExpression2012) == 38);

class FinPITextExpression : public FinPIViriziVarLenTemplate<EDTTextExpression2012> {
public:
    static constexpr ufourbyte kVersion = 0x11000000;
    static constexpr ufourbyte kOldVersion = 0x08000000;
    static constexpr EXTAG kTextTag = 'txxp';
    // Flags at +10.
    static constexpr utwobyte kHasEnclosure = 0x0800;
    static constexpr utwobyte kExecutableShape = 0x2000;

    // Definition number (0xFFFF: a new one) in the layout version, lowered to maxVersion, with text when
    // given.
    FinPITextExpression(utwobyte number, const eUniChar16* text, ufourbyte maxVersion);

    tbool IsOldLayout() const;
    // The raw text of the text block; an empty text without a buffer.
    const eUniChar16* Text() const;
    void SetText(const eUniChar16* text);
    // The newer layout only: the buffer grows to hold the description from +34.
    void SetDescription(const eUniChar16* text);
    // The text block's number; 0 in the older layout or without a buffer.
    twobyte TextID() const;
    // The older layout's font; in the newer layout each parks an error and answers 0 or changes nothing.
    twobyte FontID() const;
    twobyte FontSize() const;
    twobyte FontEfx() const;
    void SetFontID(twobyte font);
    void SetFontSize(twobyte size);
    void SetFontEfx(FLAG_16 efx);
    tbool HasSameText(const FinPITextExpression& other) const;
    tbool HasSamePlainText(const FinPITextExpression& other) const;
    tbool SupportsEDUPositioning() const;
    tbool ValueIsValidExecutableShape() const;
    // The words a new record starts with in the newer layout.
    void SetCompatibilityOptions();
    utwobyte Flags() const { return Word(10); }
    void SetFlags(utwobyte flags) { SetWord(10, static_cast<twobyte>(flags)); }
    twobyte Alignment() const { return Word(12); }
    void SetAlignment(twobyte code) { SetWord(12, code); }
    twobyte ExecutableShapeValue() const { return Word(4); }
    const FinPIText& TextBlock() const { return m_textBlock; }
    FinPIEnclosure& Enclosure() { return m_enclosure; }
    const FinPIEnclosure& Enclosure() const { return m_enclosure; }

    // Turns a text with a font into the host's text with caret commands for that font, through a
    // definition that the host converts when it is stored.
    static tbool ConvertOldTextToNewText(FinPIVarStringUtf16& out, const eUniChar16* text, short font,
                                         short size, short efx);

    void InitNewPtr() override;
    void InitForPutSerialized() override;
    void Init(short inci) override;
    tbool Load() override;
    tbool LoadFromCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget) override;
    tbool TestLoad() override;
    tbool Commit() override;
    tbool Delete() override;
    tbool CopyAttributes(const FinPIViriziData& source) override;
    tbool IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const override;
    tbool IsSameExact(const FinPIViriziData& other, FinPIViriziCache& cache) const override;
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    tbool CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                               short forceNew) override;
    long GetSerializedDependentStruct(short n, utwobyte version, void* buf, long size) const override;
    tbool PutSerializedDependentStruct(short n, utwobyte version, const void* data, long size) override;
    tbool PutSerializedDependentStructToCache(short n, utwobyte version, const void* data, long size,
                                              FinPIViriziCache& cache) override;

private:
    tbool Compare(const FinPIViriziData& other, FinPIViriziCache& cache, tbool exact) const;
    // The older layout's UTF-8 text, read within the buffer.
    std::string OldText() const;
    twobyte Word(std::size_t at) const;
    void SetWord(std::size_t at, twobyte value);
    tbool NewLayoutVersionAllowed(const char* function) const;

    FinPIText m_textBlock;
    FinPIEnclosure m_enclosure;
};
