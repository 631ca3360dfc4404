/*
 * Positions a staff expression vertically against its entry's top or bottom note and carries it
 * between entries and documents. On older hosts a flag of the record picks the note. On newer ones
 * the alignment code of the text or shape definition picks it. StaffVPos turns that note's staff
 * position into a height and GetRect builds a square from it. Comparing, caching and copying go
 * through the definition named by the record, chosen as text or shape by its text flag.
 * CopyAttributes takes the other record whole and then moves yOffset so the expression keeps the
 * source's height.
 */
#include "FinPIStaffExpr.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIExpressionDefinition.h"
#include "FinPIHostVersion.h"
#include "FinPINotePtr.h"
#include "FinPIRound.h"
#include "FinPIShapeExpression.h"
#include "FinPITextExpression.h"
#include "FinPIViriziCache.h"

namespace {

// Before this host version word the record itself tells which note the expression is measured from.
constexpr utwobyte kDefinitionAlignmentVersionWord = 0x0900;
// Alignment codes of a definition that tie the expression to the entry's top or bottom note; any
// other code is not note-relative.
constexpr short kTopNoteCode = 3;
constexpr short kBottomNoteCode = 4;
// Side of the square GetRect returns, in Evpu.
constexpr Evpu32 kSquare = 24;
// One staff step, the unit of GetStaffPos, is 12 Evpu.
constexpr Evpu32 kEvpuPerStep = 12;

// The vertical alignment code of a definition: the word at offset 28 of the text or shape expression's
// record, read from the current document. False when the definition does not load.
constexpr std::size_t kAlignmentOffset = 28;
// Record layout versions passed to the host when loading each kind of definition.
constexpr ufourbyte kTextExpressionLayout = 0x11000000;
constexpr ufourbyte kShapeExpressionLayout = 0x0E000000;

bool LoadAlignmentCode(bool text, CMPER definition, short& code) {
    // The buffer holds only the bytes up to and including the alignment word, 30 in all, and size
    // tells the load that length.
    unsigned char record[kAlignmentOffset + sizeof(twobyte)] = {};
    ufourbyte size = sizeof record;
    EDataID id{};
    id.other.cmper1 = definition;
    if (!FXBinding::LoadEData(text ? TextExpression_TAG : ShapeExpression_TAG, &id, record, &size,
                              text ? kTextExpressionLayout : kShapeExpressionLayout)) {
        return false;
    }
    twobyte word = 0;
    // Copied byte by byte because offset 28 of a byte buffer need not be aligned for a twobyte.
    std::memcpy(&word, record + kAlignmentOffset, sizeof word);
    code = word;
    return true;
}

}  // namespace

// Only codes 3 and 4 count as note-relative; any other code returns 0 and leaves fromBottom 0.
tbool FinPIStaffExpr::CalculateManualNoteVerticalPositioning(short code, short& fromBottom) const {
    fromBottom = code == kBottomNoteCode ? 1 : 0;
    return code == kTopNoteCode || code == kBottomNoteCode;
}

// Older hosts always report note-relative positioning, with the record's own flag choosing the
// bottom or top note.
tbool FinPIStaffExpr::HasManualNoteVerticalPositioning(short& fromBottom) const {
    if (FinPIHostVersion::Word() < kDefinitionAlignmentVersionWord) {
        fromBottom = (flags & kFromBottomNoteFlag) ? 1 : 0;
        return 1;
    }
    // A definition that cannot be read is taken as measured from the top note.
    const FinPIDocSwitch here(EntryPtr().ID());
    short code = 0;
    if (!here.Reached() ||
        !LoadAlignmentCode((flags & kTextExpressionFlag) != 0, static_cast<CMPER>(definition), code)) {
        fromBottom = 0;
        return 1;
    }
    return CalculateManualNoteVerticalPositioning(code, fromBottom);
}

// On older hosts the argument is replaced by the record's flag. The height is yOffset plus 12 Evpu
// per staff step of the chosen note; yOffset 6 with position -3 gives -30. A note whose position
// fails to load counts as 0.
fourbyte FinPIStaffExpr::StaffVPos(short fromBottom) const {
    if (FinPIHostVersion::Word() < kDefinitionAlignmentVersionWord) {
        fromBottom = (flags & kFromBottomNoteFlag) ? 1 : 0;
    }
    const FinPIEntryPtr& entry = EntryPtr();
    const FinPINotePtr note(fromBottom ? entry.BottomNoteSlot() : entry.TopNoteSlot(), entry);
    return yOffset + kEvpuPerStep * note.GetStaffPos(nullptr);
}

// The answer of HasManualNoteVerticalPositioning is ignored; a code that is not note-relative
// leaves fromBottom 0, so the top note is used.
fourbyte FinPIStaffExpr::StaffVPos() const {
    short fromBottom = 0;
    HasManualNoteVerticalPositioning(fromBottom);
    return StaffVPos(fromBottom);
}

// The square's bottom edge is the expression's height and its top is that height plus the side.
// With scale 0.5, y -30, x 7 and side 24 become -15, 4 and 12 after rounding half away from zero,
// giving top -3 and right 16.
void FinPIStaffExpr::GetRect(ERECT& rect, long double scale) const {
    fourbyte y = StaffVPos();
    fourbyte x = xOffset;
    fourbyte side = kSquare;
    if (scale != 1.0L) {
        y = FinPIRound::HalfAway(static_cast<double>(y * scale));
        x = FinPIRound::HalfAway(static_cast<double>(x * scale));
        side = FinPIRound::HalfAway(static_cast<double>(side * scale));
    }
    // Sums of values held at the 32-bit limits stay at the limits.
    rect.left = x;
    rect.top = FinPIRound::HalfAway(static_cast<double>(y) + side);
    rect.right = FinPIRound::HalfAway(static_cast<double>(x) + side);
    rect.bottom = y;
}

// A text expression never matches a shape expression. Across documents with a cache, definitions
// are compared by content through the cache; otherwise equal definition numbers suffice.
tbool FinPIStaffExpr::IsSame(const FinPIEntryDetail& other) const {
    const auto* expression = AsOwnKind<FinPIStaffExpr>(
        other, "virtual tbool FinPIStaffExpr::IsSame(const FinPIEntryDetail&) const");
    if (!expression || (flags & kTextExpressionFlag) != (expression->flags & kTextExpressionFlag)) {
        return 0;
    }
    FinPIViriziCache* cache = expression->EntryPtr().Cache();
    if (cache && EntryPtr().ID() != expression->EntryPtr().ID()) {
        const bool text = (flags & kTextExpressionFlag) != 0;
        FinPIExpressionDefinition mine(text, definition);
        FinPIExpressionDefinition theirs(text, expression->definition);
        return mine->CheckIsSame(*theirs, *cache);
    }
    return definition == expression->definition;
}

// Puts the named definition, text or shape as the flag says, into the cache so a later copy can
// map it.
tbool FinPIStaffExpr::CacheDependentStructs(FinPIViriziCache& cache) const {
    FinPIExpressionDefinition used((flags & kTextExpressionFlag) != 0, definition);
    return used->LoadAndCacheThis(cache, 1, 1, 0);
}

// Definition 0 names nothing and is left as it is. After a successful copy of a text or shape
// definition, the record names the number the copy received.
tbool FinPIStaffExpr::CopyDependentStructs(const FinPIEntryDetail& source, FinPIViriziCache& cache,
                                           tbool copyAsNew) {
    const auto* expression =
        AsOwnKind<FinPIStaffExpr>(source,
                                  "virtual tbool FinPIStaffExpr::CopyDependentStructs(const "
                                  "FinPIEntryDetail&, FinPIViriziCache&, tbool)");
    if (!expression) {
        return 0;
    }
    const auto number = static_cast<utwobyte>(expression->definition);
    if (number == 0) {
        return 1;
    }
    if (expression->flags & kTextExpressionFlag) {
        FinPITextExpression from(number, nullptr, FinPITextExpression::kVersion);
        FinPITextExpression copy(FinPIViriziData::kNewCmper, nullptr, FinPITextExpression::kVersion);
        if (!copy.CopyWithDependents(from, cache, copyAsNew, 1, nullptr, 1)) {
            return 0;
        }
        definition = static_cast<twobyte>(copy.Cmper1());
        return 1;
    }
    FinPIShapeExpression from(number, 0);
    EDataID target{};
    short hasTarget = 0;
    // A shape definition the cache cannot supply leaves the record's definition unchanged and
    // still reports success.
    if (!from.LoadFromCache(cache, target, hasTarget)) {
        return 1;
    }
    // A shape expression that is not listed for choosing belongs to its one use: it is never shared.
    const short forceNew = copyAsNew ? copyAsNew : ((from.Flags() & FinPIShapeExpression::kListed) ? 0 : 1);
    // Read again by the copy, which so learns whether the source became a record here before.
    from.SetCmper1(number);
    from.Init(0);
    FinPIShapeExpression copy(FinPIViriziData::kNewCmper, 0);
    if (!copy.CopyWithDependents(from, cache, forceNew, 1, nullptr, 1)) {
        return 0;
    }
    definition = static_cast<twobyte>(copy.Cmper1());
    return 1;
}

tbool FinPIStaffExpr::CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) {
    const auto* expression = AsOwnKind<FinPIStaffExpr>(
        other, "virtual tbool FinPIStaffExpr::CopyAttributes(const FinPIEntryDetail&, tbool)");
    if (!expression) {
        return 0;
    }
    // Saved before the whole record is overwritten, so that keepIdentity can put the own
    // definition back.
    const twobyte ownDefinition = definition;
    static_cast<EDTStaffExpression&>(*this) = static_cast<const EDTStaffExpression&>(*expression);
    if (keepIdentity) {
        definition = ownDefinition;
    }
    // This StaffVPos is taken after the copy, so it uses the copied yOffset and the new yOffset
    // lands this expression at the source's height. With source yOffset 10 and source note -4, the
    // source height is -38. With target note 2, this height is 34 and moved is -38 + 10 - 34 =
    // -62, which gives -62 + 24 = -38.
    short fromBottom = 0;
    if (expression->HasManualNoteVerticalPositioning(fromBottom)) {
        // Worked out wide and held to the field's range, so that notes far apart never wrap the offset.
        const long long moved = static_cast<long long>(expression->StaffVPos(fromBottom)) + yOffset -
                                static_cast<long long>(StaffVPos(fromBottom));
        yOffset = static_cast<twobyte>(std::clamp<long long>(moved, INT16_MIN, INT16_MAX));
    }
    return 1;
}
