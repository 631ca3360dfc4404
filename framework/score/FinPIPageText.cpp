/*
 * Ties a page-attached text record to the text block its textNumber names. Each operation runs
 * through the FinPIPageAttached base and the matching FinPIText call in a fixed order: load reads
 * the record, then the block; commit writes the block first so the record can store its number;
 * delete removes the block first. m_textChanged, set by the writable Text() accessor and by
 * copying, decides whether Commit touches the block.
 */
#include "FinPIPageText.h"

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIPageRound.h"
#include "FinPIViriziCache.h"

namespace {

// Every flag bit except kHidden, so flag comparisons ignore whether the text is shown.
constexpr utwobyte kIgnoringHidden = static_cast<utwobyte>(~FinPIPageText::kHidden);
constexpr twobyte kNoText = 0;

}  // namespace

FinPIPageText::FinPIPageText(CMPER page, short inci) : FinPIPageAttached(page, inci) {}

FinPIPageText::FinPIPageText(CMPER page, short inci, short leading, short maxLeading, short lastPage)
    : FinPIPageAttached(page, inci, leading, maxLeading, lastPage) {}

// Number 0 gives the block a new key and instance, and the result is 1 without calling load. Any
// other number keys the block at instance 0, and the result is load's.
template <class LoadStep>
tbool FinPIPageText::LoadTextBlock(LoadStep load) {
    m_textChanged = false;
    m_text.SetCmper1(textNumber == kNoText ? kNewCmper : static_cast<CMPER>(textNumber));
    m_text.Init(textNumber == kNoText ? kNewInci : 0);
    return textNumber == kNoText || load();
}

tbool FinPIPageText::Load() {
    if (IsLoaded()) {
        return 1;
    }
    if (!FinPIPageAttached::Load()) {
        return 0;
    }
    LoadTextBlock([this] { return m_text.Load(); });
    return 1;
}

tbool FinPIPageText::LoadNext() {
    if (!FinPIPageAttached::LoadNext()) {
        return 0;
    }
    LoadTextBlock([this] { return m_text.Load(); });
    return 1;
}

tbool FinPIPageText::TestLoad() {
    return FinPIPageAttached::Load();
}

tbool FinPIPageText::LoadFromCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget) {
    if (!FinPIPageAttached::LoadFromCache(cache, target, hasTarget)) {
        return 0;
    }
    // Here a block that fails to load fails the call. The block gets its own throwaway target and
    // flag, so the caller's pair describes the record only.
    return LoadTextBlock([this, &cache] {
        EDataID textTarget{};
        short textHasTarget = 0;
        return m_text.LoadFromCache(cache, textTarget, textHasTarget);
    });
}

tbool FinPIPageText::HasText() const {
    return textNumber == kNoText || m_text.IsLoaded();
}

tbool FinPIPageText::Commit() {
    // A text block is committed only when it was given a text: one read and left as it was stays as it is,
    // and one that was not there stays named by the record.
    if (m_textChanged) {
        if (!m_text.Commit()) {
            return 0;
        }
        // The number is read back after the block's commit, which may have given a new block its
        // cmper. A block that is not loaded leaves 0, which makes the record empty.
        textNumber = m_text.IsLoaded() ? static_cast<twobyte>(m_text.Cmper1()) : kNoText;
        m_textChanged = false;
    }
    return FinPIPageAttached::Commit();
}

tbool FinPIPageText::Delete() {
    // A block that was never read is not deleted, and a failed block delete stops before the
    // record.
    if (m_text.IsLoaded() && !m_text.Delete()) {
        return 0;
    }
    return FinPIPageAttached::Delete();
}

void FinPIPageText::Init(short inci) {
    FinPIPageAttached::Init(inci);
    m_textChanged = false;
    // A new page key or a new instance gets a block with new keys; otherwise the block keeps its
    // key and is reset to instance 0.
    if (InView(static_cast<short>(Cmper1())) == static_cast<short>(kNewCmper) || inci == kNewInci) {
        m_text.SetCmper1(kNewCmper);
        m_text.SetCmper2(kNewCmper);
        m_text.Init(kNewInci);
    } else {
        m_text.Init(0);
    }
}

tbool FinPIPageText::CopyAttributes(const FinPIViriziData& other) {
    const auto* text = dynamic_cast<const FinPIPageText*>(&other);
    if (!text) {
        return Raise(FinPIAppError("FinPIPageText::CopyAttributes", "dynamic cast failed."));
    }
    // The base copy overwrites textNumber with the other record's. Restoring it keeps this record
    // on its own block, into which the other block's contents are copied for the next Commit.
    const twobyte own = textNumber;
    const tbool copied = FinPIPageAttached::CopyAttributes(other);
    textNumber = own;
    m_textChanged = true;
    return copied && m_text.CopyAttributes(text->m_text);
}

tbool FinPIPageText::CopyDependentStructs(const FinPIViriziData& other, FinPIViriziCache& cache,
                                          short forceNew) {
    const auto* text = dynamic_cast<const FinPIPageText*>(&other);
    if (!text) {
        return Raise(FinPIAppError("FinPIPageText::CopyDependentStructs", "dynamic cast failed."));
    }
    // Within one document the frame's number names the same shape.
    if (cache.IsOfCurrentDocument()) {
        return 1;
    }
    m_textChanged = true;
    return m_text.CopyDependentStructs(text->m_text, cache, forceNew);
}

tbool FinPIPageText::Compare(const FinPIViriziData& other, FinPIViriziCache&, short withPositions) const {
    const auto* text = dynamic_cast<const FinPIPageText*>(&other);
    if (!text) {
        return Raise(FinPIAppError(
            "tbool FinPIPageText::Compare(const FinPIViriziData&, FinPIViriziCache&, tbool) const",
            "dynamic_cast failed."));
    }
    // Visibility is compared here through IsVisible, because the flag test below ignores the
    // hidden bit.
    if (withPositions && (xOffset != text->xOffset || yOffset != text->yOffset || word12 != text->word12 ||
                          word14 != text->word14 || IsVisible() != text->IsVisible())) {
        return 0;
    }
    return startPage == text->startPage && endPage == text->endPage &&
           (flags & kIgnoringHidden) == (text->flags & kIgnoringHidden) &&
           m_text.RawText().TextIsSame(text->m_text.RawText());
}

tbool FinPIPageText::IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const {
    return Compare(other, cache, 0);
}

tbool FinPIPageText::IsSameExact(const FinPIViriziData& other, FinPIViriziCache& cache) const {
    return Compare(other, cache, 1);
}

tbool FinPIPageText::CacheDependentStructs(FinPIViriziCache& cache) const {
    return !m_text.IsLoaded() || m_text.CacheThis(cache, 1, 1);
}

tbool FinPIPageText::CommitVisibleInCurrentPartOnly() {
    return CommitThenMove([this] {
        if (IsVisible()) {
            MakeVisibleInCurrentPartOnly();
        }
        return Commit();
    });
}

tbool FinPIPageText::CommitVisibleInScoreOnly() {
    // Commit runs first. The score-only change follows only when the commit succeeded, the current
    // part ID is below 1 and the text is shown; the commit's result is returned either way.
    return CommitThenMove([this] {
        const tbool committed = Commit();
        if (committed && FXBinding::GetCurrentPartID() < 1 && IsVisible()) {
            MakeVisibleInScoreOnly();
        }
        return committed;
    });
}

tbool FinPIPageText::IsSamePositioning(const FinPIPageText& other) const {
    return xOffset == other.xOffset && yOffset == other.yOffset && word12 == other.word12 &&
           word14 == other.word14 && (flags & kIgnoringHidden) == (other.flags & kIgnoringHidden);
}

void FinPIPageText::ScaleByPercent(long double factor) {
    // Rounded half away from zero, then wrapped to 16 bits: 7 at 1.5 gives 10.5, stored as 11.
    for (twobyte* offset : {&xOffset, &yOffset, &word12, &word14}) {
        *offset = FinPIPageScaled16(*offset, factor);
    }
}

tbool FinPIPageText::IsMultiInPageRange(short a, short b) const {
    return RangeMeets(a, b, (flags & kOddPagesOnly) != 0, (flags & kEvenPagesOnly) != 0);
}

void FinPIPageGraphic::ScaleByPercent(long double factor) {
    for (const std::size_t index : {std::size_t{1}, std::size_t{2}}) {
        words0[index] = FinPIPageScaled16(words0[index], factor);
    }
    for (const std::size_t index : {std::size_t{4}, std::size_t{5}}) {
        words22[index] = FinPIPageScaled16(words22[index], factor);
    }
    for (const std::size_t index : {std::size_t{3}, std::size_t{4}}) {
        words0[index] = FinPIPageScaled16(words0[index], factor);
    }
}

// The graphic's odd and even bits are 0x0004 and 0x0008, not the text's.
tbool FinPIPageGraphic::IsMultiInPageRange(short a, short b) const {
    return RangeMeets(a, b, (flags & kOddPagesOnly) != 0, (flags & kEvenPagesOnly) != 0);
}
