// Lusketh's automatic placement of a tuplet: clear of stems and beams, note heads and the staff, with
// its slope limited and its number clear of the staff. Positions are EVPU, upward, 12 per staff step.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "FinPIEntryPtr.h"
#include "FinPIRound.h"
#include "FinPIStaff.h"
#include "FinPITuplet.h"
#include "FinPIUtilDocument.h"
#include "Lusketh.h"

namespace {

// One staff step is 12 EVPU and one space is two steps, 24 EVPU.
constexpr long kStep = 12;
constexpr long kSpace = 24;
constexpr double kPi = 3.14159;

// Every position is saturated to 16 bits because tuplet positions are twobyte.
short Short(long value) {
    return FinPIRound::Saturate16(value);
}

}  // namespace

// The clearance is added in the stem's direction. For example, a tip at 60 with sign +1 and
// clearance 24 gives 84.
short Lusketh::GetRawStemSidePos(const FinPIEntryPtr& entry, Dir dir) const {
    return Short(entry.StemOrBeamTip(dir) + static_cast<long>(entry.StemSign(dir)) * m_config.stemClearance);
}

// The clearance is taken against the stem direction. For example, staff position -4 with sign +1
// and clearance 36 gives -48 - 36 = -84.
short Lusketh::GetRawNoteSidePos(short staffPos, short sign) const {
    return Short(kStep * staffPos - static_cast<long>(sign) * m_config.noteClearance);
}

// The default staffClearance is -96. With the top line at 0, an up-stem limit is -96, which lets
// the bracket reach well into the staff.
short Lusketh::GetClosestStemStaffPos(const FinPIEntryPtr::StaffLines& staff, Dir dir) const {
    return dir == FinPIUtil::STEMDIR_UP ? Short(kStep * staff.top + m_config.staffClearance)
                                        : Short(kStep * staff.bottom - m_config.staffClearance);
}

short Lusketh::GetClosestNoteStaffPos(const FinPIEntryPtr::StaffLines& staff, Dir dir) const {
    return dir == FinPIUtil::STEMDIR_UP ? Short(kStep * staff.bottom - m_config.staffClearance)
                                        : Short(kStep * staff.top + m_config.staffClearance);
}

// Up stems take the higher of the raw and limit positions, and down stems the lower, so the
// bracket never passes the staff limit.
short Lusketh::GetPrefStemSidePos(const FinPIEntryPtr& entry, const FinPIEntryPtr::StaffLines& staff,
                                  Dir dir) const {
    const short raw = GetRawStemSidePos(entry, dir);
    const short closest = GetClosestStemStaffPos(staff, dir);
    return dir == FinPIUtil::STEMDIR_UP ? std::max(raw, closest) : std::min(raw, closest);
}

short Lusketh::GetPrefNoteSidePos(const FinPITuplet& tuplet, const FinPIEntryPtr& entry,
                                  const FinPIEntryPtr::StaffLines& staff, Dir dir) const {
    short position = entry.NoteSideStaffPos(dir, nullptr);
    // The middle note is used for automatic placement, or for manual placement when the one-beam
    // option is set and the tuplet lies in one beam. Even then, it applies only while markStemSide
    // is off and middleNote is on.
    const bool fromMiddle = (tuplet.flags & FinPITuplet::kManualPlacement) == 0 ||
                            ((tuplet.flags & FinPITuplet::kOneBeamOption) && tuplet.IsInOneBeam());
    if (!m_config.markStemSide && m_config.middleNote && fromMiddle) {
        position = tuplet.StaffPosInMiddle(dir);
    }
    const short raw = GetRawNoteSidePos(position, entry.StemSign(dir));
    const short closest = GetClosestNoteStaffPos(staff, dir);
    // The note side lies opposite the stem, so the min and max are reversed from the stem side.
    return dir == FinPIUtil::STEMDIR_UP ? std::min(raw, closest) : std::max(raw, closest);
}

void Lusketh::AutoPositionTuplet(FinPITuplet& tuplet, Dir dir) const {
    // The bracket starts flat, and a slope is set again only when adjustSlope allows it.
    tuplet.SetSlope(0, dir);
    const FinPIEntryPtr& entry = tuplet.EntryPtr();
    // A copy: the distance of the number from the staff is asked of it after other questions.
    const FinPIStaff staffState = entry.Staff();
    const FinPIEntryPtr::StaffLines staff{staffState.GetTopStaffLine(), staffState.GetBotStaffLine()};
    const long sign = entry.StemSign(dir);
    const long vd = tuplet.VerticalOffsetDirection(dir);
    const bool up = dir == FinPIUtil::STEMDIR_UP;
    const long noteSide = GetPrefNoteSidePos(tuplet, entry, staff, dir);
    const long stemSide = GetPrefStemSidePos(entry, staff, dir);
    const long top = kStep * staff.top;
    const long bottom = kStep * staff.bottom;

    bool onStemSide = false;
    // Any other side value, such as the note side, leaves onStemSide false.
    switch (m_config.side) {
        case LuskethConfig::kAbove:
            onStemSide = up;
            break;
        case LuskethConfig::kBelow:
            onStemSide = dir == FinPIUtil::STEMDIR_DOWN;
            break;
        case LuskethConfig::kStemSide:
            onStemSide = true;
            break;
        // For example, with up stems, top 0, bottom -96, stemSide 84 and noteSide -132, the stem
        // side is 84 from the staff and the note side 36, so the note side is chosen.
        case LuskethConfig::kNearerSide:
            // The side whose position lies nearer the staff; equal distances keep the note side.
            onStemSide = up ? stemSide - top < bottom - noteSide : bottom - stemSide < noteSide - top;
            break;
        default:
            break;
    }

    const long outOfLine =
        onStemSide ? tuplet.OffsetForOutOfLineStems(
                         Short(GetClosestStemStaffPos(staff, dir) - sign * m_config.stemClearance), dir)
                   : tuplet.OffsetForOutOfLineNotes(
                         Short(sign * m_config.noteClearance + GetClosestNoteStaffPos(staff, dir)),
                         m_config.middleNote, dir);
    tuplet.SetStaffVPos(Short((onStemSide ? stemSide : noteSide) + outOfLine), dir);

    // This is a reference, so every change below edits the tuplet's vertical offset in place.
    twobyte& verticalOffset = tuplet.offsets[FinPITuplet::kTupletV];
    const bool beamSide =
        (tuplet.flags & FinPITuplet::kPlacementMode) == FinPITuplet::kBeamSidePlacement && entry.IsInBeam();
    const FinPIEntryPtr end = tuplet.EndEntry();
    // The slope is adjusted only when the end entry's stem points the same way. A beam-side tuplet
    // on a beamed entry keeps its flat bracket.
    if (m_config.adjustSlope && !beamSide && end.StemDirection(1) == dir) {
        const FinPIEntryPtr::StaffLines endStaff = end.StaffLinesHere();
        // The rise is the difference between the preferred positions at the end entry and at the
        // start entry, on the chosen side.
        const long rise = onStemSide ? GetPrefStemSidePos(end, endStaff, dir) - stemSide
                                     : GetPrefNoteSidePos(tuplet, end, endStaff, dir) - noteSide;
        const bool jagged =
            onStemSide ? tuplet.StemsHaveJaggedContour(dir) : tuplet.NotesHaveJaggedContour(dir);
        const long dx = entry.HorizDistanceTo(end, 0, FinPIUtil::QLFX_GetPageView());
        long slope = rise;
        if (m_config.limitSlope) {
            const bool flat = m_config.flatWithRest && tuplet.HasRestAtEndPoint();
            // For example, dx 288 and 6 degrees give 288 × tan 6° ≈ 30.27, plus 0.499, truncated
            // to 30. A rest at an end point with flatWithRest on gives a limit of 0.
            const long limit =
                flat ? 0 : Short(static_cast<long>(dx * std::tan(m_config.maxAngle * kPi / 180) + 0.499));
            const bool applies = flat || !m_config.limitIfJagged || jagged;
            const long excess = std::labs(rise) - limit;
            // For example, a rise of -50 with a limit of 30 gives an excess of 20. The bracket
            // moves outward by 20 where needed, and the slope becomes -30, keeping the rise's
            // direction.
            if (applies && excess > 0) {
                if (onStemSide && tuplet.NeedStemSlopeOffset(dir)) {
                    verticalOffset = Short(verticalOffset + vd * sign * excess);
                } else if (!onStemSide && tuplet.NeedNoteSlopeOffset(dir)) {
                    verticalOffset = Short(verticalOffset - vd * sign * excess);
                }
                slope = rise < 0 ? -limit : limit;
            }
        }
        tuplet.SetSlope(slope, dir);
        // The dx != 0 test avoids dividing by zero. For example, slope 30 over dx 288 gives about
        // 5.95°, which rounds to 6, and the move is 6 × offsetPerDegree in the side's outward
        // direction.
        if (m_config.moveByAngle && (!m_config.moveIfJagged || jagged) && dx != 0) {
            const long degrees =
                static_cast<long>(std::atan(static_cast<double>(std::labs(slope)) / dx) * 180 / kPi + 0.499);
            const long move = vd * sign * degrees * m_config.offsetPerDegree;
            verticalOffset = Short(verticalOffset + (onStemSide ? move : -move));
        }
    }

    // The number clear of the staff: at least the minimum beyond the nearest space boundary outside.
    const long number = tuplet.NumberStaffVPos(dir);
    const long minimum = onStemSide ? m_config.stemSideMinimum : m_config.noteSideMinimum;
    const long distance = std::labs(staffState.EVPUDistanceFromStaff(number, nullptr));
    if (distance < minimum) {
        // Stem side with up stems, or note side with down stems, is the side above.
        const bool above = onStemSide == up;
        // For example, number 30 above the staff gives 1.25 spaces, so the boundary is floor 1,
        // which is 24 EVPU, and beyond is 6. A minimum of 18 then adds vd × 12 to the offset.
        const double spaces = static_cast<double>(number) / kSpace;
        const long boundary = static_cast<long>(above ? std::floor(spaces) : std::ceil(spaces));
        const long beyond = std::labs(kSpace * boundary - number);
        if (minimum > beyond) {
            verticalOffset = Short(verticalOffset + vd * (minimum - beyond));
        }
    }
}
