// A text block ('SOTX', {number, 0}) together with the raw text it refers to: the two are loaded,
// committed, deleted, compared, cached, copied between documents and serialized as one. The block's word
// 0 is the raw text's number, word 3 the number of a shape drawn as its frame and word 12 the raw text's
// kind; the other words are layout values, only copied and compared.
#pragma once

#include <string>

#include "FXRecords.h"
#include "FinPIFont.h"
#include "FinPIOtherTemplate.h"
#include "FinPIRawText.h"

class FinPIText : public FinPIOtherTemplate<EDTTextBlock2004, EDTTextBlock2004_TAG, 0x11000000, 1> {
public:
    // A new block with an empty 'txbl' text.
    FinPIText();
    // Block cmper (0: a new one) with a raw text of the tag, loaded when load is set.
    FinPIText(EXTAG rawTextTag, short cmper, short load);
    // A new block whose raw text of the tag holds a copy of text.
    FinPIText(const eUniChar16* text, EXTAG rawTextTag);

    utwobyte GetSerializationVersion() const override { return 1; }
    long GetFieldSize(short field, utwobyte version) const override;
    tbool GetField(short field, utwobyte version, void* buf, long size) const override;
    tbool PutField(short field, utwobyte version, const void* data, long size) override;
    tbool PutFieldToCache(short field, utwobyte version, const void* data, long size,
                          FinPIViriziCache& cache) override;
    void InitForPutSerialized() override;
    // The block, then its raw text. A raw text that does not load fails the load: the block is never
    // left loaded naming no text, which a commit would then store.
    tbool Load() override;
    // The next block that loads with its raw text; blocks whose raw text is missing are passed over.
    tbool LoadNext() override;
    tbool LoadFromCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget) override;
    // The raw text first (created, saved or, when emptied, deleted), then the block naming it.
    tbool Commit() override;
    tbool Delete() override;
    tbool CopyAttributes(const FinPIViriziData& source) override;
    void Init(short inci) override;
    tbool IsEmpty() const override;
    tbool IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const override;
    tbool IsSameExact(const FinPIViriziData& other, FinPIViriziCache& cache) const override;
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    tbool CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                               short forceNew) override;
    tbool CopyButSaveIDs(const void* data, long size) override;
    // The block alone.
    tbool TestLoad() override;
    tbool IsSerializedValueASerialization() const override { return 1; }

    const FinPIRawText& RawText() const { return m_rawText; }
    FinPIRawText& RawText() { return m_rawText; }

    // The text without caret commands (or, with fontTagsOnly, without font commands only), upper-cased
    // by unit with upper, in at most len - 1 units and a terminator (nothing for len 0).
    void GetPlainTextPrivate(eUniChar16* buf, short len, short upper, short fontTagsOnly) const;
    // What a caret command (its tag lower-cased, '^' included) leaves in the plain text; nfx follows the
    // ^nfx commands' bit 0x80 through one text.
    static const eUniChar16* GetPlainTextInsert(const eUniChar16* tag, const eUniChar16* arg, short& nfx);
    // The raw text in at most len - 1 units and a terminator.
    void GetRawText(eUniChar16* buf, short len) const;
    tbool IsTextAllWhiteSpace() const;
    tbool TextIsSamePlainText(const FinPIText& other) const;
    // Equal layouts (but for the numbers), equal frame shapes and, with exact, equal raw texts, else
    // equal plain texts.
    tbool Compare(const FinPIViriziData& other, FinPIViriziCache& cache, short exact) const;
    tbool TextHasSameTextStyle(const FinPIText& other) const;
    // Makes the text start with the font's commands; 0 when it did already (nothing changes). The caller
    // commits.
    tbool SetFirstFontInfoTo(const FinPIFont& font);
    tbool SetText_UTF8(const char* text);
    // Whether s occurs in the raw text (caret commands included), as UTF-8.
    tbool SearchFor(const char* s) const;
    // Replaces every occurrence of from by to; whether any was (a text without one is left as it is). The
    // caller commits.
    tbool SearchAndReplace(const char* from, const char* to);

    // Whether text starts with tag followed by its end or '('.
    static tbool IsThisTag(const eUniChar16* text, const char* tag);
    // Whether text starts with ^font, ^size, ^efx or ^nfx.
    static tbool IsFontTag(const eUniChar16* text);

private:
    // The whole plain text of GetPlainTextPrivate.
    std::u16string PlainText(short upper, short fontTagsOnly) const;
    // The raw text's tag from the block's kind, or the kind from the tag when the block has none.
    void MatchKindAndTag();
    void FinishConstruction(EXTAG rawTextTag);

    eUniChar16 m_command = u'^';
    eUniChar16 m_argumentOpen = u'(';
    eUniChar16 m_argumentClose = u')';
    FinPIRawText m_rawText;
};
