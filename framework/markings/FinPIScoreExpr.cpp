#include "FinPIScoreExpr.h"

#include <cstring>

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIOtherTemplate.h"

namespace {

// Flag word (+10) bits shared by both layouts.
constexpr utwobyte kShapeExpression = 0x2000;
// Newer layout: the layer + 1 in the low bits, 0 for every layer.
constexpr utwobyte kLayerBits = 0x0007;

// Alignment codes: 3 allows a position in the measure on every host; from the newer layout's hosts codes
// above 8 align to notes (and allow it too); before them code 7 allowed it.
constexpr twobyte kEDUAlignment = 3;
constexpr twobyte kOldEDUAlignment = 7;
constexpr twobyte kLastFreeAlignment = 8;

// Hosts before this version word keep shape expressions in a shorter record under another tag.
constexpr utwobyte kShapeExpressionHostWord = 0x0900;
constexpr EXTAG kOldShapeExpressionTag = 'otDO';
constexpr ufourbyte kOldShapeExpressionVersion = 0x08000000;
constexpr ufourbyte kShapeExpressionVersion = 0x0E000000;
constexpr ufourbyte kTextExpressionVersion = 0x11000000;

// The head of either definition record, up to its horizontal alignment code at +12.
struct DefinitionHead {
    twobyte words[6];
    twobyte alignment;
};
static_assert(sizeof(DefinitionHead) == 14);
static_assert(offsetof(DefinitionHead, alignment) == 12);

using SeparatePlacement =
    FinPIOtherTemplate<EDTSeparatePlacement, EDTSeparatePlacement_TAG, EDTSeparatePlacement_VERSION>;

bool IsNewLayoutVersion(ufourbyte version) {
    return (version >> 16) >= FinPIScoreExpr::kNewLayoutHostWord;
}

}  // namespace

FinPIScoreExpr::FinPIScoreExpr(CMPER measure, short inci, const FinPIRegionView* region,
                               FinPIViriziCache* cache, utwobyte kind)
    : FinPIMeasOtherTemplate(measure, inci, region, cache), m_kind(kind) {
    if (FinPIHostVersion::Word() < kNewLayoutHostWord) {
        ChangeToStruct(kOldLayoutVersion);
        m_kind = kAllKinds;
    }
}

void FinPIScoreExpr::ChangeToStruct(ufourbyte version) {
    FinPIMeasOtherTemplate::ChangeToStruct(version);
    SetTag(IsNewLayoutVersion(version) ? EDTScoreExpression2009_TAG : EDTOldScoreExpression_TAG);
}

void FinPIScoreExpr::Init(short inci) {
    FinPIMeasOtherTemplate::Init(inci);
    m_eduCapable = 0;
    m_eduCapableKnown = 0;
}

tbool FinPIScoreExpr::IsNewLayout() const {
    return IsNewLayoutVersion(LayoutVersion()) ? 1 : 0;
}

EDTOldScoreExpression FinPIScoreExpr::OldFields() const {
    EDTOldScoreExpression fields{};
    static_assert(sizeof fields == sizeof(EDTScoreExpression2009));
    std::memcpy(&fields, DataBuffer(), sizeof fields);
    return fields;
}

void FinPIScoreExpr::SetOldFields(const EDTOldScoreExpression& fields) {
    std::memcpy(DataBuffer(), &fields, sizeof fields);
}

bool FinPIScoreExpr::DefinitionAlignment(twobyte& code, const char* function) const {
    EXTAG tag = TextExpression_TAG;
    ufourbyte version = kTextExpressionVersion;
    if (flags & kShapeExpression) {
        const bool old = FinPIHostVersion::Word() < kShapeExpressionHostWord;
        tag = old ? kOldShapeExpressionTag : ShapeExpression_TAG;
        version = old ? kOldShapeExpressionVersion : kShapeExpressionVersion;
    }
    DefinitionHead head{};
    EDataID id{};
    FinPIOtherID::Write(id, static_cast<CMPER>(definition), 0);
    ufourbyte size = sizeof head;
    const FinPIDocSwitch here(DocumentID());
    if (!here.Reached() || !FXBinding::LoadEData(tag, &id, &head, &size, static_cast<fourbyte>(version))) {
        Raise(FinPILoadEDataFailed(function, tag));
        return false;
    }
    code = head.alignment;
    return true;
}

tbool FinPIScoreExpr::TracksHorzNotePositioning() const {
    if (!IsNewLayout()) {
        return 0;
    }
    twobyte code = 0;
    if (!DefinitionAlignment(code, "tbool FinPIScoreExpr::TracksHorzNotePositioning() const")) {
        return 0;
    }
    return code > kLastFreeAlignment ? 1 : 0;
}

tbool FinPIScoreExpr::CanHorizontalPosBeEDUs() const {
    if (!m_eduCapableKnown) {
        twobyte code = 0;
        if (!DefinitionAlignment(code, "tbool FinPIScoreExpr::CanHorizontalPosBeEDUs() const")) {
            m_eduCapable = 1;
        } else if (FinPIHostVersion::Word() >= kNewLayoutHostWord) {
            m_eduCapable = code == kEDUAlignment || code > kLastFreeAlignment;
        } else {
            m_eduCapable = code == kEDUAlignment || code == kOldEDUAlignment;
        }
        m_eduCapableKnown = 1;
    }
    return m_eduCapable;
}

tbool FinPIScoreExpr::IsForLayer(short layer) const {
    if (!IsNewLayout()) {
        return 1;
    }
    const utwobyte field = flags & kLayerBits;
    return field == 0 || field == layer + 1;
}

TimeEdu32 FinPIScoreExpr::EDUPosition() const {
    if (!CanHorizontalPosBeEDUs()) {
        return 0;
    }
    if (!IsNewLayout()) {
        const twobyte position = OldFields().position;
        return position < 0 ? 0 : position;
    }
    return static_cast<TimeEdu32>((static_cast<ufourbyte>(eduHigh) << 16) | eduLow);
}

twobyte FinPIScoreExpr::EVPUPosition() const {
    if (IsNewLayout()) {
        return evpuOffset;
    }
    // The older layout's one field is a position in the measure when it is above 0 and the definition
    // takes one, else an offset.
    const twobyte position = OldFields().position;
    return position > 0 && CanHorizontalPosBeEDUs() ? 0 : position;
}

void FinPIScoreExpr::SetEVPUPosition(twobyte evpu) {
    if (IsNewLayout()) {
        evpuOffset = evpu;
        return;
    }
    if (evpu > 0 && CanHorizontalPosBeEDUs()) {
        return;
    }
    EDTOldScoreExpression fields = OldFields();
    fields.position = evpu;
    SetOldFields(fields);
}

void FinPIScoreExpr::ShiftEVPUOffsetBy(twobyte evpu) {
    SetEVPUPosition(static_cast<twobyte>(EVPUPosition() + evpu));
}

twobyte FinPIScoreExpr::GraceNoteIndex() const {
    return IsNewLayout() ? graceIndex : 0;
}

tbool FinPIScoreExpr::Delete() {
    const bool newLayout = IsNewLayout();
    const twobyte identifier = newLayout ? 0 : OldFields().positionIdentifier;
    const twobyte groupNumber = newLayout ? group : 0;
    const CMPER measure = MeasNum();
    if (!FinPIMeasOtherTemplate::Delete()) {
        return 0;
    }
    const FinPIDocSwitch here(DocumentID());
    if (groupNumber != 0) {
        // The other records of the group go with it; each is deleted without its group, so that it does
        // not walk the group again.
        FinPIScoreExpr other(measure, kNewInci, nullptr, nullptr, kAllKinds);
        for (short inci = 0; other.LoadInci(inci);) {
            if (other.group != groupNumber) {
                ++inci;
                continue;
            }
            other.group = 0;
            if (!other.Delete()) {
                return 0;
            }
        }
    }
    if (identifier > 0) {
        SeparatePlacement position(measure, 0);
        for (short inci = 0; position.LoadCmper(measure, inci);) {
            if (position.identifier != identifier) {
                ++inci;
            } else if (!position.Delete()) {
                break;
            }
        }
    }
    return 1;
}
