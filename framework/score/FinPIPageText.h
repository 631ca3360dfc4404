// A text that stands on pages ('O\x02pT'): on one page, or on a range of pages (stored under page 0), on
// odd or even pages only, shown or hidden per view. Its text is the text block its record names.
#pragma once

#include "FXRecords.h"
#include "FinPIPageAttached.h"

class FinPIPageText : public FinPIPageAttached<EDTPageText, EDTPageText_TAG, EDTPageText_VERSION,
                                               &EDTPageText::startPage, &EDTPageText::endPage> {
public:
    static constexpr utwobyte kOddPagesOnly = 0x0001;
    static constexpr utwobyte kEvenPagesOnly = 0x0002;
    static constexpr utwobyte kHidden = 0x0080;

    using FinPIPageAttached::FinPIPageAttached;

    // A text without a text block is empty; committing it deletes it.
    tbool IsEmpty() const override { return textNumber == 0; }
    tbool IsVisible() const override { return !(flags & kHidden); }
    void SetHide() override { flags = static_cast<utwobyte>(flags | kHidden); }
    void SetShow() override { flags = static_cast<utwobyte>(flags & ~kHidden); }

    // The record is committed, and shown or hidden per view, where its pages put it; a text that moves
    // leaves its old place once all is done.
    tbool CommitVisibleInCurrentPartOnly() override;
    tbool CommitVisibleInScoreOnly() override;

    // Offsets and flags (hidden or not) equal.
    tbool IsSamePositioning(const FinPIPageText& other) const;
    void ScaleByPercent(long double factor) override;
    tbool IsMultiInPageRange(short a, short b) const override;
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
