// Pardune's tie editing pass: each note of the walk that starts or ends a tie, filtered by the record,
// gets its tie alteration changed; tie ends at system breaks are treated on their own.
#include "FXBinding.h"
#include "FXFrames.h"
#include "FinPIException.h"
#include "FinPIHostAnswers.h"
#include "FinPIStaffSystem.h"
#include "FinPIUtil.h"
#include "FinPIUtilDocument.h"
#include "Pardune.h"

namespace {

// Function name reported by the errors ChangeTieOnNote and the placement and direction setters
// raise.
constexpr const char* kChangeTieFunction = "Pardune::ChangeTieOnNote";
// Pending error codes that ProcessNote discards when measure metrics are missing; the note is then
// skipped, not failed.
constexpr long kNoEntryMetricsCode = 29992;
constexpr long kNoMeasureMetricsCode = 29993;
// Duration bounds shared by the notehead filter classes and the slur rule's long-stem-side test.
constexpr long kNoStemDuration = 4096;
constexpr long kLongNoteDuration = 8192;
// Note flags: the accidental is forced and shown, and put in parentheses; the tie continues from the
// previous system.
constexpr unsigned long kNoteForcedAccidental = FX_NOTE_ACCIDENTAL_SHOWN | FX_NOTE_ACCIDENTAL_FROZEN;
constexpr unsigned long kNoteParenthesized = FX_NOTE_ACCIDENTAL_PARENTHESIZED;
// The same bit as the shown part of kNoteForcedAccidental, so a note forced by FixUpBegSysTieEnd
// tests true here.
constexpr unsigned long kNoteSystemStartTie = FX_NOTE_ACCIDENTAL_SHOWN;
constexpr unsigned long kNoteForcedAll = kNoteForcedAccidental | kNoteParenthesized;

// Which ties (the record's whichTies).
enum WhichTies : twobyte {
    // Values 4 to 6 select span type which - 4 (0 to 2) at AnyMovingToDo; a value not listed here,
    // such as 1, filters nothing.
    kStartsOnly = 2,
    kEndsOnly = 3,
    kShortSpan = 4,
    kLongSpan = 6,
    kStartsOfChainNotes = 7,
    kFarNoteInChain = 8,
};

bool InChain(const FinPINotePtr& note) {
    // Both flags mean the note ends one tie and starts the next.
    return note.IsValidNote() && note.HasFlag(FX_NOTE_TIE_START, 0) && note.HasFlag(FX_NOTE_TIE_END, 0);
}

short PageView() {
    // Passed as 0 or 1 to SpanType and Offset.
    return FinPIUtil::QLFX_GetPageView() ? 1 : 0;
}

}  // namespace

// Filters the note, edits its starting tie and then its ending tie through ChangeTieOnNote, treats
// a tie end at a system break, and turns any pending error into the walk's answer.
tbool Pardune::ProcessNote(EXTGF2005a* frame, EXENTRY* entry, EXNOTE* hostNote, short* dirty, utwobyte) {
    FinPINotePtr note(hostNote, entry, frame);
    const short layer = note.Layer();
    const bool starts = note.HasFlag(FX_NOTE_TIE_START, 0);
    const bool ends = note.HasFlag(FX_NOTE_TIE_END, 0);
    // Layers outside 0 to 3 would index past layers[]; an invisible or untied note gives 1 at
    // once, so the walk goes on.
    if (!note.IsVisible() || layer < 0 || layer >= 4 || !m_config.layers[layer] || !(starts || ends)) {
        return 1;
    }
    short changed = 0;
    const twobyte which = m_config.whichTies;
    // A cheap first cut by whichTies; value 7 needs a note that both starts and ends a tie.
    if ((which == kStartsOnly && !starts) || (which == kEndsOnly && !ends) ||
        (which == kStartsOfChainNotes && !(starts && ends))) {
        return 1;
    }
    bool failed = false;
    if (which >= kShortSpan && which <= kLongSpan && !note.GetMeasureMetrics(nullptr, 0)) {
        if (FinPIPendingError::DiscardIf(kNoEntryMetricsCode) ||
            FinPIPendingError::DiscardIf(kNoMeasureMetricsCode)) {
            return 1;
        }
        failed = true;
    }
    short pos = 0;
    short onLine = 0;
    short reference = 0;
    if (!failed && !note.GetStaffInfo(&pos, &onLine, &reference)) {
        failed = true;
    }
    if (!failed) {
        // With dottedOnly set, only a dotted note that starts a tie is processed, so even its tie
        // end then counts; an end-only note is skipped.
        bool process = !m_config.dottedOnly || (note.NumAugDots() > 0 && starts);
        const bool odd = (pos & 1) != 0;
        // Parity by the low bit also holds for negative positions: pos -3 is odd, so
        // staffPositions 2 skips it and 3 keeps it.
        if ((m_config.staffPositions == 2 && odd) || (m_config.staffPositions == 3 && !odd)) {
            process = false;
        }
        if (process && starts) {
            FinPITie tie(note, 0, 1);
            if (!FinPIPendingError::HasError()) {
                ChangeTieOnNote(note, tie, &changed);
            }
        }
        // A tie end is edited only on an entry whose elapsed is 0.
        if (!FinPIPendingError::HasError() && process && ends && entry->elapsed == 0) {
            FinPITie tie(note, 1, 1);
            if (!FinPIPendingError::HasError()) {
                ChangeTieOnNote(note, tie, &changed);
            }
        }
        if (!FinPIPendingError::HasError() && m_config.systemBreaks && ends) {
            // A tie end counts as a system start only on the system's first measure at elapsed 0;
            // every other tie end goes to the inside fix-up.
            if (SystemFirstMeasure(frame->measure) == frame->measure && entry->elapsed == 0) {
                FixUpBegSysTieEnd(note, &changed);
            } else {
                FixUpMidSysTieEnd(note, &changed);
            }
        }
    }
    if (FinPIPendingError::HasError()) {
        // HandleException decides: true stops the walk (0), false lets it go on.
        return HandleException() ? 0 : 1;
    }
    if (changed) {
        *dirty = 1;
    }
    return 1;
}

// Outside a step, each call builds the system anew. Inside one, answers are cached per measure,
// and the cache is emptied when the staff era or the document changes.
twobyte Pardune::SystemFirstMeasure(twobyte measure) {
    if (!FinPIHostAnswers::InStep()) {
        return FinPIStaffSystem(measure, 0, 1).firstMeasure;
    }
    const utwobyte document = FXBinding::GetCurrentViriziDocument();
    const std::uint64_t era = FinPIHostAnswers::StaffEra();
    if (!m_systems.kept || m_systems.era != era || m_systems.document != document) {
        m_systems.firstMeasures.clear();
        m_systems.kept = true;
        m_systems.era = era;
        m_systems.document = document;
    }
    if (const auto kept = m_systems.firstMeasures.find(measure); kept != m_systems.firstMeasures.end()) {
        return kept->second;
    }
    const FinPIStaffSystem system(measure, 0, 1);
    // Only a loaded system with no pending error is cached, so a failed lookup is tried again next
    // time.
    if (system.IsLoaded() && !FinPIPendingError::HasError()) {
        m_systems.firstMeasures.emplace(measure, system.firstMeasure);
    }
    return system.firstMeasure;
}

bool Pardune::PassesSlurFilter(const FinPITie& tie) const {
    const short chain = m_config.slurFollowChains;
    FinPINotePtr found;
    // Tests run in bit order and stop at the first match, so found is the note of that first
    // matching slur test.
    const bool any = ((m_config.slurTests & 0x1) && tie.DoesSlurStartHere(chain, 0, found)) ||
                     ((m_config.slurTests & 0x2) && tie.DoesSlurEndHere(chain, 0, found)) ||
                     ((m_config.slurTests & 0x4) && tie.DoesSlurStartHere(chain, 1, found)) ||
                     ((m_config.slurTests & 0x8) && tie.DoesSlurEndHere(chain, 1, found));
    if (!any) {
        return false;
    }
    const twobyte rule = m_config.slurNoteRule;
    // Rule 0, or any unknown value, lets every found note pass.
    if (rule != 1 && rule != 2) {
        return true;
    }
    const short slot = found.NoteSlotIndex();
    // Rules 1 and 2 both need the found note to be the top or bottom note of its chord.
    if (!found.IsValidNote() || (slot != found.BottomNoteSlot() && slot != found.TopNoteSlot())) {
        return false;
    }
    if (rule == 1) {
        return true;
    }
    // Under rule 2, the notehead-side note passes when the tie runs against the stem. Otherwise it
    // passes only with the long-stem-side flag and a duration of 4096 or more.
    if (slot == found.NoteSideNoteSlot(FinPIUtil::STEMDIR_UNKNOWN) && !tie.IsDirectionSameAsStem()) {
        return true;
    }
    return m_config.slurLongStemSide && found.Entry()->duration >= kNoStemDuration;
}

bool Pardune::HasSomethingToDo(const FinPITie& tie) const {
    if (m_config.revert) {
        // Revert changes any tie that has a record, and nothing else.
        return tie.IsLoaded();
    }
    bool anyOffset = false;
    for (const FinPITieOffsetSpec& spec : m_config.offsets) {
        anyOffset = anyOffset || !spec.IsZero();
    }
    if ((m_config.applyOffsets && anyOffset) || m_config.changeContour ||
        (m_config.changeDirection && m_config.direction != 1) ||
        (m_config.changePlacement && m_config.placement != 1) || m_config.avoidStaffLines != 2) {
        return true;
    }
    // Back to automatic is a change only for a tie that has a record.
    return tie.IsLoaded() && ((m_config.changeDirection && m_config.direction == 1) ||
                              (m_config.changePlacement && m_config.placement == 1));
}

tbool Pardune::AnyMovingToDo(const FinPITie& tie) const {
    const twobyte which = m_config.whichTies;
    if (((which == kStartsOnly || which == kStartsOfChainNotes) && tie.IsEnd()) ||
        (which == kEndsOnly && !tie.IsEnd())) {
        return 0;
    }
    // whichTies 5 keeps only ties whose SpanType is 1.
    if (which >= kShortSpan && which <= kLongSpan && tie.SpanType(PageView()) != which - kShortSpan) {
        return 0;
    }
    // The far chain test looks at the tie's end note: the note itself for an end tie, the note it
    // ties to for a start tie.
    if (which == kFarNoteInChain && !InChain(tie.IsEnd() ? tie.NotePtr() : tie.NotePtr().TiedToNote())) {
        return 0;
    }
    if ((m_config.directionFilter == 2 && tie.Direction() != FinPITie::kOver) ||
        (m_config.directionFilter == 3 && tie.Direction() != FinPITie::kUnder)) {
        return 0;
    }
    if (m_config.onlyInStaff && !tie.IsTieInStaff()) {
        return 0;
    }
    // The slur filter runs last among the filters because it searches for slurs.
    if (m_config.slurFilter && !PassesSlurFilter(tie)) {
        return 0;
    }
    return HasSomethingToDo(tie) ? 1 : 0;
}

tbool Pardune::ChangeTieOnNote(FinPINotePtr& note, FinPITie& tie, short* changed) const {
    if (!AnyMovingToDo(tie)) {
        return 1;
    }
    if (m_config.revert) {
        // Revert makes direction and placement automatic and clears the do-not-avoid bit, whatever
        // avoidStaffLines holds.
        SetTieDirection(tie, 1);
        SetTiePlacement(tie, 1);
        SetAvoidStaffLines(tie, 1);
        tie.RevertPositionToDefault();
        tie.RevertHeightToDefault();
    } else {
        // Stops at the first setter that fails, leaving its error pending; nothing is committed
        // and *changed is untouched.
        if ((m_config.changeDirection && !SetTieDirection(tie, m_config.direction)) ||
            (m_config.changePlacement && !SetTiePlacement(tie, m_config.placement)) ||
            !SetAvoidStaffLines(tie, m_config.avoidStaffLines)) {
            return 0;
        }
        if (m_config.applyOffsets) {
            FinPITieOffsetRecord offsets{};
            const FinPINotePtr farNote = tie.IsEnd() ? note : note.TiedToNote();
            // For an end tie both sides are judged by the note itself: start always passes and end
            // uses note. A start tie's far side uses the tied-to note.
            const bool startPasses = tie.IsEnd() || NoteheadMatchesFilter(note);
            const bool endPasses = NoteheadMatchesFilter(farNote);
            bool any = false;
            for (int type = 0; type < FinPITieOffsetRecord::kTypes; ++type) {
                FinPITieOffsetSpec& spec = offsets.specs[type];
                spec = m_config.offsets[type];
                if (!startPasses) {
                    spec.start = FinPITieOffsetHV{};
                }
                if (!endPasses) {
                    spec.end = FinPITieOffsetHV{};
                }
                any = any || !spec.IsZero();
            }
            // With fromDefault the offset call runs even when every offset was zeroed by the
            // filter.
            if (m_config.fromDefault || any) {
                tie.Offset(offsets, PageView(), m_config.fromDefault);
            }
        }
        if (m_config.changeContour) {
            tie.SetHeight(m_config.contourHeight, m_config.contourInset);
        }
    }
    if (!tie.CommitForNote(note)) {
        // A failed commit raises an error, and Raise gives the answer; *changed stays as it was.
        return Raise(FinPIAppError(kChangeTieFunction, "Call to tie.CommitAltRecord() failed."));
    }
    *changed = 1;
    return 1;
}

tbool Pardune::NoteheadMatchesFilter(const FinPINotePtr& note) const {
    const twobyte filter = m_config.noteheadFilter;
    if (!note.IsValidNote()) {
        // A note that is not valid passes only the all-notes filter.
        return filter == 1;
    }
    const long duration = note.Entry()->duration;
    switch (filter) {
        case 1:
            return 1;
        case 2:
            // For example, duration 4096 falls in class 3 and 8192 in class 4.
            return duration < kNoStemDuration;
        case 3:
            return duration >= kNoStemDuration && duration < kLongNoteDuration;
        case 4:
            return duration >= kLongNoteDuration;
        default:
            return 0;
    }
}

tbool Pardune::SetTieDirection(FinPITie& tie, short value) {
    switch (value) {
        case 1:
            // 1 clears frozen and under (automatic), 2 sets frozen and clears under, 3 sets both.
            tie.direction &= static_cast<utwobyte>(~(FinPITie::kDirectionFrozen | FinPITie::kDirectionUnder));
            return 1;
        case 2:
            tie.direction = static_cast<utwobyte>((tie.direction | FinPITie::kDirectionFrozen) &
                                                  ~FinPITie::kDirectionUnder);
            return 1;
        case 3:
            tie.direction |= FinPITie::kDirectionFrozen | FinPITie::kDirectionUnder;
            return 1;
        default:
            return Raise(FinPIAppError(kChangeTieFunction, "Illegal value for choiceDirection"));
    }
}

tbool Pardune::SetTiePlacement(FinPITie& tie, short value) {
    switch (value) {
        case 1:
            // 1 clears both stem-side bits; 2 sets both; 3 sets stem-side and clears stem-side-on.
            tie.localBits &= static_cast<utwobyte>(~(FinPITie::kLocalStemSide | FinPITie::kLocalStemSideOn));
            return 1;
        case 2:
            tie.localBits |= FinPITie::kLocalStemSide | FinPITie::kLocalStemSideOn;
            return 1;
        case 3:
            tie.localBits = static_cast<utwobyte>((tie.localBits | FinPITie::kLocalStemSide) &
                                                  ~FinPITie::kLocalStemSideOn);
            return 1;
        default:
            return Raise(FinPIAppError(kChangeTieFunction, "Illegal value for choicePlacement"));
    }
}

tbool Pardune::SetAvoidStaffLines(FinPITie& tie, short value) {
    switch (value) {
        case 0:
            // 0 sets the do-not-avoid bit, 1 clears it, 2 leaves the bits unchanged.
            tie.direction |= FinPITie::kDoNotAvoidStaffLines;
            return 1;
        case 1:
            tie.direction &= static_cast<utwobyte>(~FinPITie::kDoNotAvoidStaffLines);
            return 1;
        case 2:
            return 1;
        default:
            return Raise(FinPIAppError("Pardune::SetAvoidStaffLines", "Illegal value for doAvoidStaffLines"));
    }
}

void Pardune::FixUpBegSysTieEnd(FinPINotePtr& note, short* changed) const {
    // Only a valid note with a non-zero effective alteration is treated, or one with zero when
    // startUnaltered is set.
    if (!m_config.startHandle || !note.IsValidNote() ||
        (note.EffectiveAlteration() == 0 && !m_config.startUnaltered)) {
        return;
    }
    EXNOTE* hostNote = note.Note();
    // Saved so a failed commit can restore the host note.
    const auto flagsBefore = hostNote->flags;
    hostNote->flags |= kNoteForcedAccidental | (m_config.startParenthesize ? kNoteParenthesized : 0);
    FinPITie tie(note, 1, 1);
    if (m_config.startChangePlacement) {
        // The result is not checked; Complete keeps startPlacement within 1 to 3.
        SetTiePlacement(tie, m_config.startPlacement);
    }
    const short slot = note.NoteSlotIndex();
    const bool outer = slot == note.BottomNoteSlot() || slot == note.TopNoteSlot();
    // Inner chord notes get the offset unless startSkipInner is set.
    if (m_config.startApplyOffset && (outer || !m_config.startSkipInner)) {
        const bool odd = (note.GetStaffPos(nullptr) & 1) != 0;
        const short direction = tie.Direction();
        // A tie that is neither over nor under gets no offset.
        if (direction == FinPITie::kOver || direction == FinPITie::kUnder) {
            // Over even, under even, over odd, under odd.
            const int index = (odd ? 2 : 0) + (direction == FinPITie::kUnder ? 1 : 0);
            const twobyte vertical = m_config.startOffsets[index];
            // The same vertical offset at both ends, with no horizontal shift and not measured
            // from the default.
            tie.Offset(FinPITieOffsetSpec{{0, vertical}, {0, vertical}}, PageView(), 0);
        }
    }
    if (tie.CommitForNote(note)) {
        *changed = 1;
    } else {
        // The frame keeps what the document keeps: no half-done fix-up.
        hostNote->flags = flagsBefore;
    }
}

void Pardune::FixUpMidSysTieEnd(FinPINotePtr& note, short* changed) const {
    if (!note.IsValidNote()) {
        return;
    }
    // Clears the forced flags only on notes with the shown bit; with insideOnlyParenthesized, only
    // on those also in parentheses.
    if (m_config.insideClearForced && note.HasFlag(kNoteSystemStartTie, 0) &&
        !(m_config.insideOnlyParenthesized && !note.HasFlag(kNoteParenthesized, 0))) {
        // The host note is written directly, so this counts as a change even if no tie record
        // follows.
        note.Note()->flags &= ~kNoteForcedAll;
        *changed = 1;
    }
    if (!m_config.insideRevertPosition && !m_config.insidePlacementToPrefs) {
        return;
    }
    FinPITie tie(note, 1, 1);
    // Without a tie record there is nothing to revert, but any flags cleared above stay cleared.
    if (!tie.IsLoaded()) {
        return;
    }
    if (m_config.insideRevertPosition) {
        tie.RevertPositionToDefault();
    }
    if (m_config.insidePlacementToPrefs) {
        SetTiePlacement(tie, 1);
    }
    // The commit result is not checked; *changed is set either way.
    tie.CommitForNote(note);
    *changed = 1;
}
