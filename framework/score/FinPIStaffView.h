// One view of a document: the score (part 0) or a linked part, through the host's part definition
// record, whose record number is the part id. FinPIScoreView is the score alone; FinPIPartView steps
// through the score and then every linked part.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"
#include "FinPIVarStringUtf16.h"

class FinPIStaffView
    : public FinPIOtherTemplate<EDTPartDefinition, EDTPartDefinition_TAG, EDTPartDefinition_VERSION> {
public:
    static constexpr CMPER kScore = 0;
    static constexpr CMPER kNotLoaded = 0xFFFF;

    // The view of the host's current part, not loaded.
    FinPIStaffView();

    CMPER PartID() const { return Cmper1(); }

    // The plain load; the score, which has no part definition, loads too.
    tbool Load() override;
    // Makes the view's document current and reads and writes records through this view.
    void MakeCurrentInFinale() const;
    // Makes the view's document current and shows this view in its window.
    void MakeCurrentInView() const;
    // The pages at the start of the view's layout that hold no system. The current view is the same after.
    short CountLeadingBlankPages() const;
    // The part's name as plain text, upper-cased with upper: the text block the definition names, read in
    // the view's document (empty when it does not load), or else the name the host gives the part.
    FinPIVarStringUtf16 Name(short upper) const;

    // Whether the current document has linked parts: the host lists a part after the score, or a part
    // definition follows the score's place.
    static tbool PartsExist();
    // The score and every part definition.
    static short NumPartsIncludingScore();
};

class FinPIScoreView : public FinPIStaffView {
public:
    // The score has no next view: the view becomes the score again and the result is false.
    tbool LoadNext() override;
};

class FinPIPartView : public FinPIStaffView {
public:
    // From the not-loaded state (Init(-1)) the score, then each part the host lists after the current
    // one; the walk ends (not loaded, false) when the host gives no higher part id.
    tbool LoadNext() override;
    void Init(short inci) override;
    // The host's current view of the current document, loaded.
    tbool LoadCurrent();
};
