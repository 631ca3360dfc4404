/*
 * Presents each view of a document, the score as part 0 or a linked part, through the host's part
 * definition records; the score loads even without a record. Linked parts are found through the
 * host's next-part query, or by stepping the definition records when the host gives no answer. The
 * current document and part live in FXBinding, so CountLeadingBlankPages saves them in a fresh
 * view and puts them back after reading pages.
 */
#include "FinPIStaffView.h"

#include <algorithm>
#include <cstdint>

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIPage.h"
#include "FinPIText.h"

// The record number is the host's current part id at construction, which CountLeadingBlankPages
// uses to remember the current part.
FinPIStaffView::FinPIStaffView() : FinPIOtherTemplate(static_cast<CMPER>(FXBinding::GetCurrentPartID()), 0) {}

tbool FinPIStaffView::Load() {
    if (FinPIViriziData::Load()) {
        return 1;
    }
    // Only the score may stand loaded without a definition record; any other missing part fails.
    if (PartID() != kScore) {
        return 0;
    }
    SetLoaded(1);
    return 1;
}

void FinPIStaffView::MakeCurrentInFinale() const {
    FXBinding::SetCurrentViriziDocument(DocumentID());
    FXBinding::SetCurrentPartID(static_cast<twobyte>(PartID()));
}

void FinPIStaffView::MakeCurrentInView() const {
    FXBinding::SetCurrentViriziDocument(DocumentID());
    FXBinding::SetCurrentPartInView(static_cast<twobyte>(PartID()));
}

short FinPIStaffView::CountLeadingBlankPages() const {
    // Built before the switch, so it holds the part that was current and restores it at the end.
    const FinPIStaffView remembered;
    MakeCurrentInFinale();
    short count = 0;
    FinPIPage page;
    page.SetCmper1(0);
    // Starting before record 1, this counts pages until the first one that is not blank or until
    // pages run out.
    while (page.LoadNext() && page.IsBlank()) {
        ++count;
    }
    remembered.MakeCurrentInFinale();
    return count;
}

tbool FinPIStaffView::PartsExist() {
    // A positive host answer means a part follows the score; otherwise a definition record after
    // the score's place decides.
    if (FXBinding::GetNextPartID(static_cast<twobyte>(kScore)) > 0) {
        return 1;
    }
    FinPIStaffView view;
    view.SetCmper1(kScore);
    return view.FinPIViriziData::LoadNext();
}

short FinPIStaffView::NumPartsIncludingScore() {
    FinPIStaffView view;
    view.SetCmper1(kScore);
    // Starts at 1 for the score; two part definitions after it give 3.
    short count = 1;
    while (view.FinPIViriziData::LoadNext()) {
        ++count;
    }
    return count;
}

tbool FinPIScoreView::LoadNext() {
    // The view names the score again after the failed step.
    FinPIStaffView::Init(0);
    SetCmper1(kScore);
    return 0;
}

void FinPIPartView::Init(short inci) {
    FinPIStaffView::Init(inci);
    // kNotLoaded in the record number is what LoadNext tests to restart from the score.
    if (inci == -1) {
        SetCmper1(kNotLoaded);
    }
}

tbool FinPIPartView::LoadCurrent() {
    return LoadCmper(static_cast<CMPER>(FXBinding::GetCurrentPartID()), 0);
}

tbool FinPIPartView::LoadNext() {
    if (PartID() == kNotLoaded) {
        return LoadCmper(kScore, 0);
    }
    const twobyte current = static_cast<twobyte>(PartID());
    const twobyte next = FXBinding::GetNextPartID(current);
    if (next < 0) {
        // A host without the call, or one that knows no further part: step the part definitions.
        if (FinPIViriziData::LoadNext()) {
            return 1;
        }
        Init(-1);
        return 0;
    }
    // A next id no higher than the current one ends the walk, so it cannot cycle; current 3 and
    // next 3 ends it.
    if (next <= current) {
        Init(-1);
        return 0;
    }
    return LoadCmper(static_cast<CMPER>(next), 0);
}

FinPIVarStringUtf16 FinPIStaffView::Name(short upper) const {
    const FinPIDocSwitch here(DocumentID());
    FinPIText text;
    if (nameText != 0) {
        text.SetCmper1(static_cast<CMPER>(nameText));
        text.Init(0);
        // A switch that does not reach the view's document, or a text block that does not load,
        // gives the empty name.
        if (!here.Reached() || !text.Load()) {
            return {};
        }
    } else {
        text.RawText().SetRawText(FXBinding::GetPartName(static_cast<twobyte>(PartID())));
    }
    // One extra unit for the terminator; an empty text gives 1, so nothing is allocated and the
    // name stays empty.
    const long units = text.RawText().RawTextLen() + 1;
    FinPIVarStringUtf16 name;
    if (units > 1 && name.AllocPtr(static_cast<ufourbyte>(units * sizeof(eUniChar16)))) {
        // The length is capped at INT16_MAX because the call takes a short, so longer texts are
        // cut.
        text.GetPlainTextPrivate(name.Ptr(), static_cast<short>(std::min<long>(units, INT16_MAX)), upper, 0);
    }
    return name;
}
