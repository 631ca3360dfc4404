#include "FinPIStaffExpr.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIHostVersion.h"
#include "FinPINotePtr.h"
#include "FinPIRound.h"

namespace {

// Before this host version word the record itself tells which note the expression is measured from.
constexpr utwobyte kDefinitionAlignmentVersionWord = 0x0900;
constexpr short kTopNoteCode = 3;
constexpr short kBottomNoteCode = 4;
constexpr Evpu32 kSquare = 24;
constexpr Evpu32 kEvpuPerStep = 12;

// The vertical alignment code of a definition: the word at offset 28 of the text or shape expression's
// record, read from the current document. False when the definition does not load.
constexpr std::size_t kAlignmentOffset = 28;
constexpr ufourbyte kTextExpressionLayout = 0x11000000;
constexpr ufourbyte kShapeExpressionLayout = 0x0E000000;

bool LoadAlignmentCode(bool text, CMPER definition, short& code) {
    unsigned char record[kAlignmentOffset + sizeof(twobyte)] = {};
    ufourbyte size = sizeof record;
    EDataID id{};
    id.other.cmper1 = definition;
    if (!FXBinding::LoadEData(text ? TextExpression_TAG : ShapeExpression_TAG, &id, record, &size,
                              text ? kTextExpressionLayout : kShapeExpressionLayout)) {
        return false;
    }
    twobyte word = 0;
    std::memcpy(&word, record + kAlignmentOffset, sizeof word);
    code = word;
    return true;
}

}  // namespace

tbool FinPIStaffExpr::CalculateManualNoteVerticalPositioning(short code, short& fromBottom) const {
    fromBottom = code == kBottomNoteCode ? 1 : 0;
    return code == kTopNoteCode || code == kBottomNoteCode;
}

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

fourbyte FinPIStaffExpr::StaffVPos(short fromBottom) const {
    if (FinPIHostVersion::Word() < kDefinitionAlignmentVersionWord) {
        fromBottom = (flags & kFromBottomNoteFlag) ? 1 : 0;
    }
    const FinPIEntryPtr& entry = EntryPtr();
    const FinPINotePtr note(fromBottom ? entry.BottomNoteSlot() : entry.TopNoteSlot(), entry);
    return yOffset + kEvpuPerStep * note.GetStaffPos(nullptr);
}

fourbyte FinPIStaffExpr::StaffVPos() const {
    short fromBottom = 0;
    HasManualNoteVerticalPositioning(fromBottom);
    return StaffVPos(fromBottom);
}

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

tbool FinPIStaffExpr::IsSame(const FinPIEntryDetail& other) const {
    const auto* expression = AsOwnKind<FinPIStaffExpr>(
        other, "virtual tbool FinPIStaffExpr::IsSame(const FinPIEntryDetail&) const");
    if (!expression || (flags & kTextExpressionFlag) != (expression->flags & kTextExpressionFlag)) {
        return 0;
    }
    return definition == expression->definition;
}

tbool FinPIStaffExpr::CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) {
    const auto* expression = AsOwnKind<FinPIStaffExpr>(
        other, "virtual tbool FinPIStaffExpr::CopyAttributes(const FinPIEntryDetail&, tbool)");
    if (!expression) {
        return 0;
    }
    const twobyte ownDefinition = definition;
    static_cast<EDTStaffExpression&>(*this) = static_cast<const EDTStaffExpression&>(*expression);
    if (keepIdentity) {
        definition = ownDefinition;
    }
    short fromBottom = 0;
    if (expression->HasManualNoteVerticalPositioning(fromBottom)) {
        // Worked out wide and held to the field's range, so that notes far apart never wrap the offset.
        const long long moved = static_cast<long long>(expression->StaffVPos(fromBottom)) + yOffset -
                                static_cast<long long>(StaffVPos(fromBottom));
        yOffset = static_cast<twobyte>(std::clamp<long long>(moved, INT16_MIN, INT16_MAX));
    }
    return 1;
}
