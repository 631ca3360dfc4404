/*
 * Measure text is a measure detail paired with a text block (m_text) that the detail names through
 * textNumber. Loading reads the detail, then the block from its own document or from the same
 * cache. Committing writes the block first and stores its number, while deleting removes the block
 * before the detail. The copy hooks match items by their text, place a copy at the source's point
 * moved by the shift, and bring a block over from another document.
 */
#include "FinPIMeasureText.h"

#include "FinPIException.h"
#include "FinPIRawText.h"
#include "FinPIViriziCache.h"

FinPIMeasureText::FinPIMeasureText(CMPER staff, CMPER meas, twobyte inci, const FinPIRegionView* region,
                                   FinPIViriziCache* cache)
    : FinPIMeasDetailTemplate(region, cache, staff, meas, inci), m_text(FinPIRawText::kBlockTextTag, 0, 0) {
    // The qualified call runs this class's Init, which also sets up the text block for the
    // instance.
    FinPIMeasureText::Init(inci);
}

void FinPIMeasureText::Init(short inci) {
    FinPIMeasDetailTemplate::Init(inci);
    m_skipPosition = 0;
    // For a new instance the block also addresses new numbers, so committing creates a block.
    // Otherwise the block addresses instance 0 of whichever block number it holds.
    if (inci == kNewInci) {
        m_text.SetCmper1(kNewCmper);
        m_text.SetCmper2(kNewCmper);
        m_text.Init(kNewInci);
    } else {
        m_text.Init(0);
    }
}

tbool FinPIMeasureText::Load() {
    if (!FinPIMeasDetailTemplate::Load()) {
        return 0;
    }
    // A record from another document gets its block inside LoadFromCache. The block read's result
    // is not checked here, so a missing block does not fail the load.
    if (!FromOtherDocument()) {
        m_text.LoadCmper(static_cast<CMPER>(textNumber), 0);
    }
    return 1;
}

tbool FinPIMeasureText::LoadFromCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget) {
    if (!FinPIMeasDetailTemplate::LoadFromCache(cache, target, hasTarget)) {
        return 0;
    }
    // The block is looked up in the same cache under the number the cached detail names.
    m_text.SetCmper1(static_cast<CMPER>(textNumber));
    m_text.Init(0);
    return m_text.LoadCheckCache(cache);
}

tbool FinPIMeasureText::Commit() {
    // The block goes first because committing it may give it a number, which must be in textNumber
    // before the detail is written.
    if (!m_text.Commit()) {
        return 0;
    }
    textNumber = static_cast<twobyte>(m_text.Cmper1());
    return FinPIMeasDetailTemplate::Commit();
}

tbool FinPIMeasureText::Delete() {
    // A block that was never loaded is not deleted, and only the detail is removed.
    if (m_text.IsLoaded() && !m_text.Delete()) {
        return 0;
    }
    return FinPIMeasDetailTemplate::Delete();
}

tbool FinPIMeasureText::CacheDependentStructs(FinPIViriziCache& cache) const {
    // Caches the text block under the record's cache so the other document can read it later.
    return m_text.CacheThis(cache, 1, 1);
}

tbool FinPIMeasureText::IsSameMeasOther(const FinPIMeasOther& src, TimeEdu32) const {
    const auto* text = dynamic_cast<const FinPIMeasureText*>(&src);
    if (!text) {
        return Raise(FinPIAppError("FinPIMeasureText::IsSameMeasOther", "Invalid source input."));
    }
    FinPIViriziCache empty;
    // Only the text blocks are compared and the tolerance is not used. A source without a cache is
    // compared against an empty one.
    return m_text.Compare(text->m_text, src.Cache() ? *src.Cache() : empty, 1);
}

// A block copied from another document is made without being committed, or is an equal block the
// target document already has; either way only its text is taken, and no block of the target is
// deleted, so a block that other records share stays.
tbool FinPIMeasureText::CopyTextFrom(const FinPIMeasureText& src, tbool copyAsNew) {
    FinPIViriziCache* cache = src.Cache();
    // Within one document the source block's contents are copied straight across.
    if (!cache || cache->IsOfCurrentDocument()) {
        return m_text.CopyAttributes(src.m_text);
    }
    FinPIText source(src.m_text);
    FinPIText copy;
    short deferred = 0;
    if (!copy.CopyWithDependents(source, *cache, copyAsNew, 1, &deferred, 1)) {
        return 0;
    }
    return m_text.CopyAttributes(copy);
}

tbool FinPIMeasureText::GetTargetRegion(const FinPIMeasOther& src, TimeEdu32 shift,
                                        FinPIRegionView& out) const {
    // Only the source's kind is checked here, and the point placement in the base does the rest.
    if (!dynamic_cast<const FinPIMeasureText*>(&src)) {
        return Raise(FinPIAppError("FinPIMeasureText::GetTargetRegion", "Invalid source input."));
    }
    return PointTargetRegion(src, shift, out);
}

tbool FinPIMeasureText::CopyMeasOtherAttributes(const FinPIMeasOther& src, TimeEdu32 shift, tbool found,
                                                tbool copyAsNew) {
    const auto* text = dynamic_cast<const FinPIMeasureText*>(&src);
    if (!text) {
        return Raise(FinPIAppError("FinPIMeasureText::CopyMeasOtherAttributes", "Invalid source input."));
    }
    if (!Region()) {
        return 0;
    }
    const auto target = Region()->NewRegion();
    if (!GetTargetRegion(src, shift, *target)) {
        return 0;
    }
    // An existing item being updated keeps its own block number, so its block is rewritten rather
    // than replaced by the source's number.
    const twobyte ownNumber = textNumber;
    if (!CopyAttributes(src)) {
        return 0;
    }
    if (found) {
        textNumber = ownNumber;
    }
    if (!CopyTextFrom(*text, copyAsNew)) {
        return 0;
    }
    // When the landing starts in another measure than this record's, the record moves to that
    // measure. The landing's position is kept in m_skipPosition.
    if (target->Region().start.measure != static_cast<twobyte>(MeasNum())) {
        SetCmper2(static_cast<CMPER>(target->Region().start.measure));
    }
    m_skipPosition = target->Region().start.position;
    return 1;
}
