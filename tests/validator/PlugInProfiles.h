// What the validator knows of each working plug-in: how its run is driven (its window and dialogs, their
// default path), what its settings record holds, and the promises its run keeps that a case checks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "FXTypes.h"

// A word of a settings record and the values it may hold. A checked field's value outside them has no
// meaning; an unchecked one drawn from them covers the values a user can choose.
struct FieldRange {
    std::size_t offset;
    twobyte first;
    twobyte last;
    bool checked;
};

// A mode that undoes what another does exactly: after a run in mode `forward`, a run in mode `inverse` over
// the same selection gives back the document as it was, unless the check box at `unlessBox` (0: none) was
// on, which makes changes the inverse does not take back, or the score had beam extensions of the user's
// own and the mode takes them over (`takesUserExtensions`).
struct InverseMode {
    std::size_t offset = 0;
    twobyte forward = 0;
    twobyte inverse = 0;
    std::size_t unlessBox = 0;
    bool takesUserExtensions = false;
};

// A modal dialog of the window, shown by a click on its item `opener` while the check box of that item,
// whose record word is at `openerBox`, is off (0: a button, which always shows it). OK (1) closes it.
struct SubDialog {
    twobyte opener = 0;
    twobyte dialog = 0;
    std::size_t openerBox = 0;
};

struct ValidatorCase;

// The measures of a staff system in the engine's layout of a case's score.
constexpr int kMeasuresPerSystem = 4;

struct PlugInProfile {
    const char* name = "";
    twobyte window = 0;  // its modeless window (Go or Apply 1, Close 2); 0 for a modal item
    twobyte dialog = 0;  // the modal dialog its run shows (OK 1); 0 for none
    // The item of that dialog that forgets every remembered answer, after an OK alert (0: none).
    twobyte resetsAnswers = 0;
    std::vector<SubDialog> subDialogs;
    bool needsSelection = false;
    bool asksWholeDocument = true;  // without a selection its window's Go asks whether to take it all
    bool pageTexts = false;         // the case's score has page texts
    // A second random score with page texts is open behind the case's.
    bool otherScore = false;
    bool asksForCheck = false;  // asks OK or Cancel at each run when the document's notes check is on
    // A notice (OK, with "don't show again") that a run shows once when it meets a tuplet the score's
    // generator made unhandled by tuplet positioning (0: none).
    twobyte unhandledTupletNotice = 0;
    // Asks Yes or No at each run whose selection starts inside a staff system (systems of the engine's
    // layout hold kMeasuresPerSystem measures).
    bool asksInsideSystem = false;
    bool confined = false;  // with a selection, changes nothing outside the selected measures and staves
    bool changesNothing = false;  // the run never changes the document
    // The window takes the case's selection as its source when it opens; the whole score is then selected
    // and Go copies the source over it.
    bool targetsWholeScore = false;
    bool repeatable = false;   // a second run changes nothing, but for the numbers of entries made anew
    short settingsNumber = 0;  // 0: no settings record
    std::size_t recordBytes = 0;
    std::vector<FieldRange> fields;   // drawn for each case (and checked when marked)
    std::vector<std::size_t> zeroed;  // fields a case leaves 0: more documents and parts, closing after Go
    bool hasInverse = false;
    InverseMode inverse;
    // A second run is compared only when the record holds this mode (offset 0: always).
    InverseMode repeatMode;
    // The window's close button.
    twobyte closeItem = 2;
    // Where the record keeps its size word.
    std::size_t sizeOffset = 0;
    // The user's actions in the window between its opening and its closing, in place of Go and what Go
    // asks (null: Go).
    std::vector<std::string> (*windowActions)(const ValidatorCase& c) = nullptr;
    // A notice (OK, with "don't show again") that those actions may or may not meet, as the scores have
    // it: hidden before every run (0: none).
    twobyte hiddenNotice = 0;
    // Check boxes (record words) that, all on, let a second run leave free the stems of copies it makes at
    // barlines where the first run froze them (empty: never); the comparison then leaves those out.
    std::vector<std::size_t> copyStemsFreeWith;
};

const std::vector<PlugInProfile>& PlugInProfiles();
const PlugInProfile* FindProfile(const std::string& name);
// The record's key in the preferences store ("QLCF20900 Tosquel").
std::string SettingsKey(const PlugInProfile& profile);
