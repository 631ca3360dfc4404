// Where a tie lies: at a system's end, inside the staff, how long it is and which contour span it takes,
// and the offset type flag the host reads for each end.

#include "FXFrames.h"
#include "FinPIException.h"
#include "FinPIMeas.h"
#include "FinPIRound.h"
#include "FinPIStaff.h"
#include "FinPIStaffSystem.h"
#include "FinPITie.h"

namespace {

// Metrics scales are divided by this to get factors, so a stretch of 10000 (kUnscaled) gives k1 =
// 1.0, and Length then skips dividing by k1.
constexpr double kScaleUnit = 10000.0;
constexpr long kUnscaled = 10000;
// Parts of the notehead width a tie start or end sits in from the notehead's edge, with the corrections
// for ends that meet the notehead's side.
constexpr double kStartInset = 0.4375;
constexpr double kEndInset = 0.5625;
constexpr short kInnerStartCorrection = 6;
constexpr short kInnerEndCorrection = -6;
constexpr short kStepsBeyondLines = 2;
// Tie preferences by byte offset.
constexpr int kPrefOneDot = 30;
constexpr int kPrefTwoDots = 32;
constexpr int kPrefSpecialEnd = 34;
constexpr int kPrefBrokenContour = 44;
constexpr unsigned long kNoteSpecialEnd = FX_NOTE_ACCIDENTAL_SHOWN;

// Reads the low 16 bits as signed, so a packed 0x0005FFFE gives -2.
twobyte Horizontal(fourbyte packed) {
    return static_cast<twobyte>(static_cast<utwobyte>(static_cast<ufourbyte>(packed) & 0xFFFF));
}

// Parks the error with the note's slot, instrument, measure and layer; Length ignores the result
// and returns 0 itself.
tbool RaiseNoMetrics(const FinPINotePtr& note) {
    return Raise(FinPINoEntryMetrics("FinPITie::Length", note.Slot(), note.FinPIEntryPtr::Inst(), note.Meas(),
                                     note.Layer()));
}

}  // namespace

// Answers only for a tie start on a valid note. Outside page view it is true only for the last
// entry of the last measure; in page view it is also true when the tied-to note lies in another
// measure on a different system.
tbool FinPITie::IsEndOfSystem(short pageView) const {
    if (m_isEnd || !m_note.IsValidNote()) {
        return 0;
    }
    if (m_note.NextEntry(0).IsNull() && FinPIMeas(static_cast<CMPER>(m_note.Meas())).IsLast()) {
        return 1;
    }
    if (!pageView) {
        return 0;
    }
    const FinPINotePtr tiedTo = m_note.TiedToNote();
    // Without a tied-to note in another measure, no system break can lie between the two ends.
    if (tiedTo.IsNull() || tiedTo.Meas() == m_note.Meas()) {
        return 0;
    }
    return FinPIStaffSystem(m_note.Meas(), 0, 1).IUList() != FinPIStaffSystem(tiedTo.Meas(), 0, 1).IUList();
}

// Positions are compared so that top is numerically above bottom. A note between the lines is in
// the staff; one at or up to two steps past the top line only when the tie bends under; one at or
// up to two steps past the bottom only when it bends over. Example: top 0, bottom -8, pos 1
// bending under → in, pos 3 → out.
tbool FinPITie::IsTieInStaff() const {
    if (!m_note.IsValidNote()) {
        return 0;
    }
    short pos = 0;
    short onLine = 0;
    short reference = 0;
    m_note.GetStaffInfo(&pos, &onLine, &reference);
    const FinPIStaff staff = m_note.FinPIEntryPtr::Staff();
    if (!staff.HasStaffLines()) {
        return 0;
    }
    const twobyte top = staff.GetTopStaffLine();
    const twobyte bottom = staff.GetBotStaffLine();
    // A single-line staff counts as no staff.
    if (top == bottom) {
        return 0;
    }
    if (pos >= top) {
        return pos <= top + kStepsBeyondLines && Direction() == kUnder;
    }
    if (pos > bottom) {
        return 1;
    }
    return pos >= bottom - kStepsBeyondLines && Direction() == kOver;
}

short FinPITie::Length(short pageView) const {
    ENoteMetrics nm{};
    EMeasureMetrics mm{};
    if (!m_note.GetNoteMetrics(&nm, 0, &mm)) {
        RaiseNoMetrics(m_note);
        return 0;
    }
    // A tie end has no far note: it starts at its measure's left edge and ends at its own note.
    const FinPINotePtr tiedTo = m_isEnd ? FinPINotePtr() : m_note.TiedToNote();
    ENoteMetrics tiedNm{};
    EMeasureMetrics tiedMm{};
    if (!tiedTo.IsNull() && !tiedTo.GetNoteMetrics(&tiedNm, 0, &tiedMm)) {
        RaiseNoMetrics(tiedTo);
        return 0;
    }
    // A layout without scales has no usable metrics: nothing is divided by them.
    if (mm.stretch == 0 || (!pageView && mm.unscaledScale == 0)) {
        Raise(FinPINoMeasureMetrics("FinPITie::Length", m_note.FinPIEntryPtr::Inst(), m_note.Meas(),
                                    m_note.Layer()));
        return 0;
    }
    short a = PLACEMENT_NONE;
    short b = PLACEMENT_NONE;
    GetPlacement(&a, &b, pageView);
    // Example: stretch 12000 gives k1 1.2; in scroll view unscaledScale 8000 gives k2 0.8, so a
    // note x of 400 becomes 500.
    const double k1 = mm.stretch / kScaleUnit;
    const double k2 = pageView ? 1.0 : mm.unscaledScale / kScaleUnit;
    const double width = nm.headWidth;

    double startX = 0;
    short cs = 0;
    if (m_isEnd) {
        startX = mm.left * k1 / k2;
    } else {
        startX = nm.x / k2;
        // cs and ce enter the length as +ce - cs, so an inner start (cs 6) and an inner end (ce
        // -6) each take 6 EVPU off.
        if (a == OUTER_OVER || a == OUTER_UNDER || a == UNDER_STEM_SIDE) {
            startX += kStartInset * width;
        } else if (a == INNER_OVER || a == INNER_UNDER || a == OVER_STEM_SIDE) {
            startX += width;
            cs = kInnerStartCorrection;
        } else {
            Raise(FinPIAppError("FinPITie::Length", "Invalid Start Placement"));
        }
    }

    double endX = 0;
    short ce = 0;
    bool endRule = true;
    if (m_isEnd) {
        endX = nm.x / k2;
    } else if (!tiedTo.IsNull() && tiedMm.system == mm.system) {
        endX = tiedNm.x / k2;
    } else {
        endRule = false;
        const FinPITGFPtr next = m_note.NextTGF();
        EMeasureMetrics nextMm{};
        // A staff left out of the next system has no metrics there, which is no error: the tie runs to
        // the end of its own measure, whose right-edge addition is not scaled.
        if (!next.IsNull() && next.IsPageViewVisible() && next.GetMeasureMetrics(&nextMm, 0) &&
            nextMm.system == mm.system) {
            endX = nextMm.left * k1 / k2;
        } else {
            endX = (mm.left + mm.width) * k1 / k2;
            ce = mm.rightEdgeAdd;
        }
    }
    if (endRule) {
        if (b == INNER_OVER || b == INNER_UNDER || b == UNDER_STEM_SIDE) {
            ce = kInnerEndCorrection;
        } else if (b == OUTER_OVER || b == OUTER_UNDER || b == OVER_STEM_SIDE) {
            endX += kEndInset * width;
        } else {
            Raise(FinPIAppError("FinPITie::Length", "Invalid End Placement"));
        }
    }
    // Any error pending here, including one parked above for a bad placement, makes the length 0.
    if (FinPIPendingError::Peek()) {
        return 0;
    }
    double length = endX - startX;
    // Example: endX 600, startX 300 with k1 1.2 gives 250 before offsets are added.
    if (mm.stretch != kUnscaled) {
        length /= k1;
    }
    // The end's horizontal offset is added and the start's subtracted, both as the host would
    // apply them.
    length +=
        Horizontal(EffectiveOffset(b, 1, pageView)) - Horizontal(EffectiveOffset(a, 0, pageView)) + ce - cs;
    return FinPIRound::Saturate16(FinPIRound::HalfAway(length));
}

// A tie end with the broken-contour preference is 3 without measuring. Otherwise, with word0 100
// and word28 300, lengths 100, 101 and 300 give 0, 1 and 2.
short FinPITie::SpanType(short pageView) const {
    if (TiePref(kPrefBrokenContour) != 0 && m_isEnd) {
        return 3;
    }
    const short length = Length(pageView);
    const EDTTieContourPrefs& contours = m_prefs->Contours();
    if (length >= contours.word28) {
        return 2;
    }
    return length > contours.word0 ? 1 : 0;
}

// The system-end and tie-end checks come before the type, so they win for any type. Only inner
// types go on to look at seconds, dots and the special-end preference.
short FinPITie::OffsetTypeFlag(short type, short isEndPoint, short pageView, short d) const {
    if (isEndPoint && IsEndOfSystem(pageView)) {
        return 15;
    }
    if (!isEndPoint && m_isEnd) {
        return 16;
    }
    switch (type) {
        case OUTER_OVER:
            return 6;
        case OUTER_UNDER:
            return 5;
        case OVER_STEM_SIDE:
            return isEndPoint ? 13 : 14;
        case UNDER_STEM_SIDE:
            return isEndPoint ? 11 : 12;
        case INNER_OVER:
        case INNER_UNDER:
            break;
        default:
            Raise(FinPIAppError("FinPITie::OffsetTypeFlag", "Invalid Placement Type"));
            return 99;
    }
    const auto s = m_note.StemDirection(0);
    const bool displacedSecond = m_note.HasNonAligned2nd(s);
    if (isEndPoint) {
        // This holds only for a single-note entry whose tied-to note carries the flag.
        if (TiePref(kPrefSpecialEnd) != 0 && m_note.Entry()->noteCount == 1 &&
            m_note.TiedToNote().HasFlag(kNoteSpecialEnd, 0)) {
            return 8;
        }
        if (displacedSecond &&
            ((s == FinPIUtil::STEMDIR_UP && m_note.IsNonAligned2nd(FinPIUtil::STEMDIR_UP) && d != kUnder) ||
             (s == FinPIUtil::STEMDIR_DOWN && !m_note.IsNonAligned2nd(FinPIUtil::STEMDIR_DOWN)))) {
            return 3;
        }
        return 1;
    }
    // Only a start point reaches here; one dot or more dots each need their own preference.
    const short dots = m_note.NumAugDots();
    if ((TiePref(kPrefOneDot) != 0 && dots == 1) || (TiePref(kPrefTwoDots) != 0 && dots > 1)) {
        return 7;
    }
    if (displacedSecond &&
        ((s == FinPIUtil::STEMDIR_UP && !m_note.IsNonAligned2nd(FinPIUtil::STEMDIR_UP)) ||
         (s == FinPIUtil::STEMDIR_DOWN && m_note.IsNonAligned2nd(FinPIUtil::STEMDIR_DOWN) && d != kOver))) {
        return 4;
    }
    return 2;
}
