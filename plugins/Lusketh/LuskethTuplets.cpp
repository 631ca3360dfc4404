// Lusketh's steps for one tuplet: measuring it for alignment, and editing it as the record asks.
#include <algorithm>
#include <optional>

#include "FinPIBeam.h"
#include "FinPIEntryAnswers.h"
#include "FinPIEntryPtr.h"
#include "FinPIException.h"
#include "FinPIRound.h"
#include "FinPIStaff.h"
#include "FinPITuplet.h"
#include "Lusketh.h"

namespace {

constexpr utwobyte kIgnoreFormatOffset = FinPITuplet::kIgnoreFormatOffset;
// The flag that marks a tuplet on the stem side (the one-beam option of positioning).
constexpr utwobyte kStemSideMark = FinPITuplet::kOneBeamOption;
// The second word's bit that has the host extend the bracket to the full value of the last entry.
constexpr utwobyte kFullValueBit = 0x0002;
// The first host version word whose tuplets carry that bit.
constexpr utwobyte kFullValueVersionWord = 0x0901;

// Shows the pending error; whether the pass goes on.
tbool GoOnAfterShowing() {
    // A zero result from the error handler means the pass goes on (1); any other result stops it
    // (0).
    return FinPI::HandleException() == 0 ? 1 : 0;
}

// The sum is formed in long so it cannot wrap in 16 bits before Saturate16 brings it back into
// range: 32000 plus 1000 is 33000 before saturation, not a negative wrap.
twobyte Added(twobyte value, long delta) {
    return FinPIRound::Saturate16(static_cast<long>(value) + delta);
}

}  // namespace

// Folds this tuplet's staff position into the running height of its side, which DoPlugIn zeroes
// for each slot; ProcessTuplet later places every chosen tuplet at that height.
tbool Lusketh::CalculateTupletPosition(const FinPITuplet& tuplet) {
    const FinPIPendingError::Watch error;
    const long v = tuplet.StaffVPos(FinPIUtil::STEMDIR_UNKNOWN);
    // A failure while reading the position is parked, not raised; it is shown here, and the
    // handler's answer decides whether the pass goes on.
    if (error.Parked()) {
        return GoOnAfterShowing();
    }
    // Unless below-tuplets are measured separately, tuplets below count toward the upper height
    // and count, so one height serves both sides.
    const bool upper = tuplet.IsOver() || !m_config.belowSeparately;
    twobyte& height = upper ? m_heightAbove : m_heightBelow;
    twobyte& count = upper ? m_countAbove : m_countBelow;
    // Above the notes the lowest tuplet is the nearest; below them the highest.
    const bool nearer = upper ? v < height : v > height;
    const bool farther = upper ? v > height : v < height;
    switch (m_config.alignment) {
        case LuskethConfig::kNearest:
            // With count 0 the first tuplet is taken as it stands, since the zeroed height is not
            // a measurement to compare against.
            if (count == 0 || nearer) {
                height = FinPIRound::Saturate16(v);
            }
            break;
        case LuskethConfig::kFarthest:
            if (count == 0 || farther) {
                height = FinPIRound::Saturate16(v);
            }
            break;
        case LuskethConfig::kAverage: {
            const long n = count;
            // Running mean rounded by adding half the divisor: height 10 over n = 2 tuplets and a
            // new v of 20 gives (20 + 1 + 20) / 3 = 13; with n = 0 the result is v itself.
            height = FinPIRound::Saturate16((height * n + (n + 1) / 2 + v) / (n + 1));
            break;
        }
        default:
            break;
    }
    // The count saturates rather than wrapping, so the mean's divisor never turns negative.
    count = Added(count, 1);
    return 1;
}

// Applies each enabled setting to the loaded tuplet's fields and commits only when some step
// marked a change.
tbool Lusketh::ProcessTuplet(FinPITuplet& tuplet) {
    // Up to the commit the edit only reads the loaded frame: one round holds its questions.
    std::optional<FinPIEntryAnswers::Round> reading(std::in_place);
    FinPIEntryPtr entry = tuplet.EntryPtr();
    const Dir dir = entry.StemDirection(1);
    const short vd = tuplet.VerticalOffsetDirection(dir);
    bool over = tuplet.IsOver() != 0;
    // The format-offset discrepancy is read before any edit, so that it can be compared with k1,
    // read after the edits.
    const short k0 = tuplet.HasFormatOffsetDiscrepancy(FinPIUtil::STEMDIR_UNKNOWN);
    const FinPIPendingError::Watch staffError;
    const FinPIEntryPtr::StaffLines staff = entry.StaffLinesHere();
    if (staffError.Parked()) {
        return GoOnAfterShowing();
    }
    bool changed = false;
    // These references point into the tuplet's own arrays, so writes through them are what Commit
    // saves.
    twobyte& verticalOffset = tuplet.offsets[FinPITuplet::kTupletV];
    twobyte& leftExtension = tuplet.hooks[1];
    twobyte& rightExtension = tuplet.hooks[3];

    if (m_config.setPlacement) {
        if (m_config.placement == LuskethConfig::kAutomatic) {
            AutoPositionTuplet(tuplet, dir);
            changed = true;
        } else if (m_config.placement == LuskethConfig::kAligned && m_config.alignment >= 0 &&
                   m_config.alignment <= LuskethConfig::kFixedDistance) {
            const bool fixed = m_config.alignment == LuskethConfig::kFixedDistance;
            long height = 0;
            if (!over && m_config.belowSeparately) {
                // Fixed distance below is measured down from the bottom staff line: bottom -8 and
                // distance 24 give 12 × -8 - 24 = -120.
                height = fixed ? 12L * staff.bottom - m_config.fixedDistance : m_heightBelow;
            } else {
                height = fixed ? 12L * staff.top + m_config.fixedDistance : m_heightAbove;
            }
            // The long height is saturated before storing, as the fixed distance can push it past
            // 16 bits.
            tuplet.SetStaffVPos(FinPIRound::Saturate16(height), dir);
            changed = true;
        }
    }
    if (m_config.addOffset) {
        // vd supplies the sign, so the extra offset moves the tuplet in the direction the tuplet
        // itself reports for this stem direction.
        verticalOffset = Added(verticalOffset, static_cast<long>(vd) * m_config.extraOffset);
        changed = true;
    }
    if (m_config.fixBeamSideNumber) {
        tuplet.FixBeamSideNumber(dir);
        changed = true;
    }
    if (m_config.setHooks) {
        // Hooks are vd × length, negated above the notes: vd 1, length 12, tuplet over gives -12
        // for both hooks.
        long hook = static_cast<long>(vd) * m_config.hookLength;
        if (tuplet.IsOver()) {
            hook = -hook;
        }
        tuplet.hooks[0] = FinPIRound::Saturate16(hook);
        tuplet.hooks[2] = FinPIRound::Saturate16(hook);
        changed = true;
    }

    // In add-to-ends mode the configured ends are added to the existing extensions; otherwise they
    // replace them.
    bool add = m_config.bracketMode == LuskethConfig::kAddToEnds;
    long right = m_config.rightEnd;
    bool setEnds = true;
    // From this host version word on, full value is the record's bit: it is set in full-value mode
    // and cleared in every other mode.
    if (HostVersionWord() >= kFullValueVersionWord) {
        if (m_config.bracketMode == LuskethConfig::kFullValue) {
            tuplet.endSlotOrFlags |= kFullValueBit;
            changed = true;
        } else if (tuplet.endSlotOrFlags & kFullValueBit) {
            tuplet.endSlotOrFlags &= static_cast<utwobyte>(~kFullValueBit);
            changed = true;
        }
    } else if (m_config.bracketMode == LuskethConfig::kFullValue) {
        // Older hosts: full value is emulated with the measured width; a width below 1 skips both
        // end settings. Width 30 with right end -50 gives right = -30, rightExtension 30, and
        // adding yields 0.
        const long width = tuplet.RightOffsetForFullValue(1, 1);
        if (width < 1) {
            setEnds = false;
        } else {
            right = std::max(-width, right);
            leftExtension = 0;
            rightExtension = FinPIRound::Saturate16(width);
            add = true;
            changed = true;
        }
    }
    if (setEnds && m_config.setLeftEnd) {
        leftExtension = add ? Added(leftExtension, m_config.leftEnd) : m_config.leftEnd;
        changed = true;
    }
    if (setEnds && m_config.setRightEnd) {
        rightExtension = add ? Added(rightExtension, right) : FinPIRound::Saturate16(right);
        changed = true;
    }
    if (m_config.centreNumber) {
        // Centring offsets the number by the mean of the two extensions and the bracket by its
        // negative: ends 0 and 30 give +15 and -15.
        const long centre = (static_cast<long>(leftExtension) + rightExtension) / 2;
        tuplet.offsets[FinPITuplet::kTupletH] = FinPIRound::Saturate16(centre);
        tuplet.offsets[FinPITuplet::kBracketH] = FinPIRound::Saturate16(-centre);
        changed = true;
    }
    if (m_config.setIgnoreFormat) {
        if (m_config.ignoreFormatRule == 0) {
            tuplet.FormatOffsetIgnIfAppropriate();
        } else if (m_config.ignoreFormatRule == 1) {
            // By beam group: the ignore flag is cleared when the end entry is in the entry's beam
            // and set otherwise; rule values other than 0 and 1 leave it alone.
            if (entry.Beam().IsEntryInBeam(tuplet.EndEntry())) {
                tuplet.flags &= static_cast<utwobyte>(~kIgnoreFormatOffset);
            } else {
                tuplet.flags |= kIgnoreFormatOffset;
            }
        }
        // With the flag now set, the discrepancy read before the edits is removed from the number
        // unless centring has already placed it.
        if (m_config.correctFormat && !m_config.centreNumber && (tuplet.flags & kIgnoreFormatOffset) &&
            k0 != 0) {
            tuplet.RemoveFormatOffsetFromNumber(k0);
        }
        changed = true;
    }

    const FinPIPendingError::Watch sideError;
    // Side, direction and discrepancy are read again because the edits above may have changed
    // them.
    const bool stemSide = tuplet.IsStemSide(FinPIUtil::STEMDIR_UNKNOWN) != 0;
    over = tuplet.IsOver() != 0;
    const short k1 = tuplet.HasFormatOffsetDiscrepancy(FinPIUtil::STEMDIR_UNKNOWN);
    if (sideError.Parked()) {
        return GoOnAfterShowing();
    }
    if (m_config.stemSideLeft && stemSide && over && (entry.IsNull() || entry.IsNote())) {
        // The stem-side left end is added to the current extension, whereas the right end below
        // replaces it.
        leftExtension = Added(leftExtension, m_config.stemSideLeftEnd);
        changed = true;
    }
    if (m_config.stemSideRight && stemSide && !over && !tuplet.EndNeedsIgnoreFormatOffset()) {
        rightExtension = m_config.stemSideRightEnd;
        changed = true;
    }
    if (m_config.correctFormat && !(tuplet.flags & kIgnoreFormatOffset) &&
        (k0 != k1 || m_config.centreNumber)) {
        if (tuplet.HasFormatOffsetDiscrepancy(FinPIUtil::STEMDIR_UNKNOWN) != 0) {
            tuplet.ApplyFormatOffsetToNumber(k1);
        } else if (!m_config.centreNumber) {
            tuplet.RemoveFormatOffsetFromNumber(k0);
        }
        changed = true;
    }
    if (m_config.markStemSide) {
        if (stemSide) {
            // The mark mirrors the side read after the edits.
            tuplet.flags |= kStemSideMark;
        } else {
            tuplet.flags &= static_cast<utwobyte>(~kStemSideMark);
        }
    }
    // The commit writes the entry's flags in the loaded frame.
    reading.reset();
    // A failed commit raises a save error carrying the tuplet's tag and stops the pass.
    if (changed && !tuplet.Commit(entry)) {
        RaiseHandleException(FinPISaveEDataFailed("Lusketh::ProcessTuplet", tuplet.ExTag(0)));
        return 0;
    }
    return 1;
}
