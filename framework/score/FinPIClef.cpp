/*
 * Loads, saves and serializes one clef definition. Each constructor first switches to the older
 * layout when the host version word is exactly 0x0500, then loads by index: directly, or through
 * LoadInForce, which takes the staff's transposing clef when it has one and otherwise the clef
 * change in force at the position. Saving goes through the whole clef table: load, replace the
 * element at this definition's index, commit. Dependents 2 to 4 carry shape, font name and an end
 * byte; putting them back is refused for layouts older than kDependentsLayout.
 */
#include "FinPIClef.h"

#include <algorithm>

#include "FinPIClefArrayRaw.h"
#include "FinPIClefChange.h"
#include "FinPIDocSwitch.h"
#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIShape.h"
#include "FinPIStaff.h"

namespace {
// The host whose version word is exactly this one keeps clef definitions in an older layout.
constexpr utwobyte kOldLayoutVersionWord = 0x0500;
constexpr ufourbyte kOldLayout = 0x05000005;

// The dependents a definition carries.
constexpr short kShapeDependent = 2;
constexpr short kFontDependent = 3;
constexpr short kEndDependent = 4;

// Definitions of an older layout carry no dependents by value.
constexpr ufourbyte kDependentsLayout = 0x11000000;
constexpr const char* kPutDependent =
    "virtual tbool FinPIClef::PutSerializedDependentStruct(twobyte, utwobyte, const void*, fourbyte)";
}  // namespace

void FinPIClef::UseHostLayout() {
    if (FinPIHostVersion::Word() == kOldLayoutVersionWord) {
        // The layout is chosen before any load, so the record is read in the host's layout.
        ChangeToStruct(kOldLayout);
    }
}

FinPIClef::FinPIClef(short index) : FinPIPrefTemplate(0) {
    UseHostLayout();
    LoadPrefNum(index);
}

FinPIClef::FinPIClef(short staff, short measure, long edu) : FinPIPrefTemplate(0) {
    UseHostLayout();
    const FinPIStaff composite(static_cast<CMPER>(staff), measure, static_cast<TimeEdu32>(edu));
    LoadInForce(composite, staff, measure, edu, nullptr);
}

FinPIClef::FinPIClef(const FinPIStaff& composite, short staff, short measure, long edu, long& lastInForce)
    : FinPIPrefTemplate(0) {
    UseHostLayout();
    LoadInForce(composite, staff, measure, edu, &lastInForce);
}

void FinPIClef::LoadInForce(const FinPIStaff& composite, short staff, short measure, long edu,
                            long* lastInForce) {
    // HasTransposingClef fills index when the staff shows a transposing clef; otherwise the clef
    // change decides.
    short index = 0;
    if (!composite.HasTransposingClef(&index)) {
        FinPIClefChange change(static_cast<utwobyte>(staff), static_cast<utwobyte>(measure), -1);
        if (!change.LoadEffectiveAt(edu)) {
            Raise(FinPIAppError("FinPIClef::FinPIClef", "LoadEffectiveAt() failed to find a clef."));
            return;
        }
        index = change.clefIndex;
        if (lastInForce) {
            *lastInForce = std::min(*lastInForce, change.LastInForce(edu));
        }
    }
    LoadPrefNum(index);
}

tbool FinPIClef::Save() {
    const FinPIDocSwitch here(DocumentID());
    FinPIClefArrayRaw table;
    // The table is loaded in the definition's own document; if that cannot be reached or the table
    // fails to load, nothing is written.
    if (!here.Reached() || !table.Load()) {
        return 0;
    }
    // Cmper1 is the clef index, checked against the table's definition count before the element is
    // replaced.
    const auto index = static_cast<short>(Cmper1());
    if (index < 0 || index >= table.DefinitionCount()) {
        return Raise(FinPIAppError("virtual tbool FinPIClef::Save()", "Array element out of range"));
    }
    table.SetDefinition(index, *this);
    return table.Commit();
}

tbool FinPIClef::CopyButSaveIDs(const void* data, long size) {
    // The shape is restored even when the base copy fails.
    const twobyte kept = shape;
    const tbool copied = FinPIPrefTemplate::CopyButSaveIDs(data, size);
    shape = kept;
    return copied;
}

long FinPIClef::GetSerializedDependentStruct(short n, utwobyte, void* buf, long size) const {
    switch (n) {
        case kShapeDependent:
            // A definition not drawn with a shape serializes shape 0.
            return FinPIShape((flags & kShapeFlag) ? static_cast<utwobyte>(shape) : utwobyte{0})
                .LoadAndGetValueForSerialization(buf, size);
        case kFontDependent:
            return GetFontNameForSerialization(font, buf, size);
        case kEndDependent:
            // With no buffer the call only reports the one-byte size; a buffer smaller than one
            // byte gets nothing and 0 is returned.
            if (!buf) {
                return 1;
            }
            if (size < 1) {
                return 0;
            }
            *static_cast<unsigned char*>(buf) = 0;
            return 1;
        default:
            return 0;
    }
}

tbool FinPIClef::PutSerializedDependentStruct(short n, utwobyte, const void* data, long size) {
    // Layouts older than kDependentsLayout carry no dependents by value, so each put raises a
    // serialization version error.
    if (LayoutVersion() < kDependentsLayout) {
        return Raise(FinPISerialVersionFinaleError(kPutDependent));
    }
    switch (n) {
        case kShapeDependent: {
            // Not drawn with a shape: the incoming data is ignored and the shape cleared.
            if (!(flags & kShapeFlag)) {
                shape = 0;
                return 1;
            }
            return FinPIShape::PutSerializedDependent(data, size, shape);
        }
        case kFontDependent:
            // The font number is replaced only for a font-drawn clef whose current font is
            // nonzero; otherwise the data is ignored but the put still succeeds.
            if (!(flags & kShapeFlag) && (flags & kFontFlag) && font != 0) {
                font = GetFontNumFromSerializedName(data, size);
            }
            return 1;
        // The end byte is accepted without being read.
        case kEndDependent:
            return 1;
        default:
            return 0;
    }
}
