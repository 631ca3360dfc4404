// A text that stands on pages ('O\x02pT'): on one page, or on a range of pages (stored under page 0), on
// odd or even pages only, shown or hidden per view. Its text is the text block its record names, which the
// object loads, commits, deletes, compares, caches and copies together with the record.
#pragma once

#include "FXRecords.h"
#include "FinPIPageAttached.h"
#include "FinPIText.h"

class FinPIPageText : public FinPIPageAttached<EDTPageText, EDTPageText_TAG, EDTPageText_VERSION,
                                               &EDTPageText::startPage, &EDTPageText::endPage> {
public:
    static constexpr utwobyte kOddPagesOnly = 0x0001;
    static constexpr utwobyte kEvenPagesOnly = 0x0002;
    static constexpr utwobyte kHidden = 0x0080;

    FinPIPageText(CMPER page, short inci);
    FinPIPageText(CMPER page, short inci, short leading, short maxLeading, short lastPage);

    // The record, then the text block it names (none for number 0). The record's load is the result: a
    // record naming a text block that is not there loads without its text (HasText tells).
    tbool Load() override;
    tbool LoadNext() override;
    // The record alone.
    tbool TestLoad() override;
    // The record from another document's cache, then its text block from the same cache; both must load.
    tbool LoadFromCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget) override;
    // The text block first (nothing is stored when that fails), then the record naming it.
    tbool Commit() override;
    // The text block, then the record.
    tbool Delete() override;
    // The other text's record and text; this record keeps its own text block.
    tbool CopyAttributes(const FinPIViriziData& other) override;
    // From another document's cache, after CopyAttributes: the text block's frame shape is copied into
    // the current document (or an equal shape there is found) and the block names it.
    tbool CopyDependentStructs(const FinPIViriziData& other, FinPIViriziCache& cache,
                               short forceNew) override;
    void Init(short inci) override;
    // A text without a text block is empty; committing it deletes it.
    tbool IsEmpty() const override { return textNumber == 0; }
    tbool IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const override;
    tbool IsSameExact(const FinPIViriziData& other, FinPIViriziCache& cache) const override;
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    tbool IsVisible() const override { return !(flags & kHidden); }
    void SetHide() override { flags = static_cast<utwobyte>(flags | kHidden); }
    void SetShow() override { flags = static_cast<utwobyte>(flags & ~kHidden); }

    // The record is committed, and shown or hidden per view, where its pages put it; a text that moves
    // leaves its old place once all is done.
    tbool CommitVisibleInCurrentPartOnly() override;
    tbool CommitVisibleInScoreOnly() override;

    // Equal pages, flags (hidden or not) and raw texts; with positions also equal offsets and visibility.
    tbool Compare(const FinPIViriziData& other, FinPIViriziCache& cache, short withPositions) const;
    // Offsets and flags (hidden or not) equal.
    tbool IsSamePositioning(const FinPIPageText& other) const;
    // Whether the record names no text block or the one it names was read.
    tbool HasText() const;
    const FinPIText& Text() const { return m_text; }
    // The text block to change: the next commit commits it.
    FinPIText& Text() {
        m_textChanged = true;
        return m_text;
    }
    void ScaleByPercent(long double factor) override;
    tbool IsMultiInPageRange(short a, short b) const override;

private:
    // The text block the record names, loaded with load (or from the cache); none for number 0.
    template <class LoadStep>
    tbool LoadTextBlock(LoadStep load);

    FinPIText m_text;
    bool m_textChanged = false;
};

// A graphic that stands on pages ('O\x03pg'), with its own odd/even flags and page fields.
class FinPIPageGraphic : public FinPIPageAttached<EDTPageGraphic, EDTPageGraphic_TAG, EDTPageGraphic_VERSION,
                                                  &EDTPageGraphic::startPage, &EDTPageGraphic::endPage> {
public:
    static constexpr utwobyte kOddPagesOnly = 0x0004;
    static constexpr utwobyte kEvenPagesOnly = 0x0008;

    using FinPIPageAttached::FinPIPageAttached;

    void ScaleByPercent(long double factor) override;
    tbool IsMultiInPageRange(short a, short b) const override;
};
