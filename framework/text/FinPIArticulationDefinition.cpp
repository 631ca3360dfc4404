/*
 * Compares, caches, copies and serializes articulation definitions together with the shapes and
 * fonts they depend on, so that a definition can move between documents. MainOf and AltOf read
 * each form as a shape number or a character, and a flag bit makes the choice. Compare first
 * checks the identifying flag bits and one word. In exact mode it then checks every other field.
 * Last, it compares the forms, matching shapes from another document by content through the cache.
 * Dependent numbers 2 to 5 tie the serialized shapes and font names to the record's fields.
 */
#include "FinPIArticulationDefinition.h"

#include "FinPIException.h"
#include "FinPIShape.h"
#include "FinPIViriziCache.h"

namespace {

// The flag bits that two definitions must share to compare at all.
constexpr utwobyte kComparedFlags = 0x0007;

// Dependent numbers the serialize methods switch on: 2 and 3 the main and alternate shapes, 4 and
// 5 the two fonts.
constexpr short kMainShapeDependent = 2;
constexpr short kAltShapeDependent = 3;
constexpr short kMainFontDependent = 4;
constexpr short kAltFontDependent = 5;

// A form of a definition: a shape number when shapeFlag is set, else a character.
struct Form {
    // True when value is a shape number, false when it is a character.
    bool shape;
    ufourbyte value;
};

Form MainOf(const FinPIArticulationDefinition& d) {
    const bool shape = (d.flags & FinPIArticulationDefinition::kMainShapeFlag) != 0;
    // The shape number is widened through its unsigned 16-bit form so that shapes and characters
    // share one field.
    return {shape, shape ? static_cast<utwobyte>(d.mainShape) : d.mainCharacter};
}

Form AltOf(const FinPIArticulationDefinition& d) {
    const bool shape = (d.flags & FinPIArticulationDefinition::kAltShapeFlag) != 0;
    return {shape, shape ? static_cast<utwobyte>(d.altShape) : d.altCharacter};
}

// Whether this form matches the other's: a shape of this document compares as a shape with the other's
// shape read from the cache of another document; otherwise the values must be equal.
bool SameForm(const Form& mine, const Form& theirs, FinPIViriziCache& cache) {
    // A nonzero shape compares by content only with a cache of another document. Shape 0 or a
    // cache of this document falls through to comparing values. A character on the other side
    // compares against shape 0.
    if (mine.shape && mine.value != 0 && !cache.IsOfCurrentDocument()) {
        FinPIShape here(static_cast<utwobyte>(mine.value));
        FinPIShape source(static_cast<utwobyte>(theirs.shape ? theirs.value : 0));
        return here.CheckIsSame(source, cache) != 0;
    }
    return mine.value == theirs.value;
}

// The compared words of the exact comparison besides the forms and fonts.
bool SameWords(const EDTArticulationDefinition2012& a, const EDTArticulationDefinition2012& b) {
    // flags is compared whole here, beyond the three bits Compare checks first.
    return a.words6[0] == b.words6[0] && a.words6[1] == b.words6[1] && a.words26[0] == b.words26[0] &&
           a.words26[1] == b.words26[1] && a.words18[0] == b.words18[0] && a.words18[1] == b.words18[1] &&
           a.words18[2] == b.words18[2] && a.flags == b.flags && a.words26[2] == b.words26[2] &&
           a.words26[3] == b.words26[3] && a.words38[0] == b.words38[0] && a.words38[1] == b.words38[1] &&
           a.words38[2] == b.words38[2] && a.words38[3] == b.words38[3] && a.words38[4] == b.words38[4] &&
           a.words38[5] == b.words38[5];
}

// Copies the source's shape (when its form is one) into a new shape of this document; number becomes
// the copy's, 0 for a form that is no shape.
bool CopyShape(bool isShape, twobyte sourceShape, FinPIViriziCache& cache, short forceNew, twobyte& number) {
    number = 0;
    // A character form, or shape 0, copies nothing and leaves number 0.
    if (!isShape || sourceShape == 0) {
        return true;
    }
    FinPIShape from(static_cast<utwobyte>(sourceShape));
    FinPIShape copy(FinPIViriziData::kNewCmper);
    // kNewCmper asks for a new record, and CopyThis writes the copy's number into number, passing
    // forceNew through.
    return copy.CopyThis(from, cache, forceNew, number, 1) != 0;
}

// A shape form as a value; no shape gives the empty value.
long ShapeValue(bool isShape, twobyte number, void* buf, long size) {
    // Shape 0 stands in for a non-shape form, so the result is the empty value.
    return FinPIShape(isShape ? static_cast<utwobyte>(number) : utwobyte{0})
        .LoadAndGetValueForSerialization(buf, size);
}

// Caches a shape value under the shape's number; a form that is no shape, or the empty value, caches
// nothing.
tbool CacheShapeValue(bool isShape, twobyte number, const void* data, long size, FinPIViriziCache& cache) {
    FinPIShape shape(static_cast<utwobyte>(number));
    // A non-shape form, or an empty value, returns success without touching the cache.
    if (!isShape || shape.IsEmptySerializedValue(data, size)) {
        return 1;
    }
    return shape.CacheField(data, static_cast<ufourbyte>(size), cache);
}

}  // namespace

ufourbyte FinPIArticulationDefinition::MainForm() const {
    return MainOf(*this).value;
}

ufourbyte FinPIArticulationDefinition::AltForm() const {
    return AltOf(*this).value;
}

tbool FinPIArticulationDefinition::Compare(const FinPIViriziData& other, FinPIViriziCache& cache,
                                           short exact) const {
    const auto* theirs = dynamic_cast<const FinPIArticulationDefinition*>(&other);
    // A record of another type raises an error rather than counting as a plain mismatch.
    if (!theirs) {
        return Raise(
            FinPIAppError("tbool FinPIArticulationDefinition::Compare(const FinPIViriziData&, "
                          "FinPIViriziCache&, tbool) const",
                          "dynamic_cast failed."));
    }
    // Both modes start with these checks, so differing bits 0-2 end the comparison before any
    // shape is read.
    if (words6[2] != theirs->words6[2] || (flags & kComparedFlags) != (theirs->flags & kComparedFlags)) {
        return 0;
    }
    const Form main = MainOf(*this);
    const Form alt = AltOf(*this);
    // Exact mode also needs the forms equal by number, even across documents, before the content
    // check below.
    if (exact) {
        const Form theirMain = MainOf(*theirs);
        const Form theirAlt = AltOf(*theirs);
        if (main.value != theirMain.value || !IsSameFont(mainFont, theirs->mainFont, *theirs) ||
            alt.value != theirAlt.value || !IsSameFont(altFont, theirs->altFont, *theirs) ||
            !SameWords(*this, *theirs)) {
            return 0;
        }
    }
    // The main form is checked first, and the alternate only when the main matches.
    if (!SameForm(main, MainOf(*theirs), cache)) {
        return 0;
    }
    return SameForm(alt, AltOf(*theirs), cache) ? 1 : 0;
}

tbool FinPIArticulationDefinition::CacheDependentStructs(FinPIViriziCache& cache) const {
    const Form forms[] = {MainOf(*this), AltOf(*this)};
    for (const Form& form : forms) {
        // Character forms and shape 0 have no shape to cache.
        if (!form.shape || form.value == 0) {
            continue;
        }
        FinPIShape shape(static_cast<utwobyte>(form.value));
        // A shape that does not load is skipped; only a failing cache stops the loop with 0.
        if (shape.Load() && !shape.CacheThis(cache, 1, 1)) {
            return 0;
        }
    }
    return 1;
}

tbool FinPIArticulationDefinition::CopyDependentStructs(const FinPIViriziData& source,
                                                        FinPIViriziCache& cache, short forceNew) {
    const auto* from = dynamic_cast<const FinPIArticulationDefinition*>(&source);
    if (!from) {
        return Raise(
            FinPIAppError("virtual tbool FinPIArticulationDefinition::CopyDependentStructs(const "
                          "FinPIViriziData&, FinPIViriziCache&, tbool)",
                          "dynamic_cast failed."));
    }
    // CopyShape sets the field to 0 first, so a character form leaves shape 0. When the main copy
    // fails, the alternate is not tried.
    if (!CopyShape((from->flags & kMainShapeFlag) != 0, from->mainShape, cache, forceNew, mainShape) ||
        !CopyShape((from->flags & kAltShapeFlag) != 0, from->altShape, cache, forceNew, altShape)) {
        return 0;
    }
    // Fonts are mapped only after both shapes copy, so a failed shape leaves the fonts as they
    // were.
    mainFont = GetTargetFontID(from->mainFont, *from);
    altFont = GetTargetFontID(from->altFont, *from);
    return 1;
}

long FinPIArticulationDefinition::GetSerializedDependentStruct(short n, utwobyte, void* buf,
                                                               long size) const {
    switch (n) {
        case kMainShapeDependent:
            return ShapeValue((flags & kMainShapeFlag) != 0, mainShape, buf, size);
        case kAltShapeDependent:
            return ShapeValue((flags & kAltShapeFlag) != 0, altShape, buf, size);
        case kMainFontDependent:
            return GetFontNameForSerialization(mainFont, buf, size);
        case kAltFontDependent:
            return GetFontNameForSerialization(altFont, buf, size);
        // Any other dependent number gives 0 bytes.
        default:
            return 0;
    }
}

tbool FinPIArticulationDefinition::PutSerializedDependentStruct(short n, utwobyte, const void* data,
                                                                long size) {
    switch (n) {
        case kMainShapeDependent:
            // A non-shape form accepts the value unchanged; for a shape, PutSerializedDependent
            // writes the new shape number into the field.
            return (flags & kMainShapeFlag) ? FinPIShape::PutSerializedDependent(data, size, mainShape) : 1;
        case kAltShapeDependent:
            return (flags & kAltShapeFlag) ? FinPIShape::PutSerializedDependent(data, size, altShape) : 1;
        case kMainFontDependent:
            // A font of 0 is kept; only a set font becomes the number its name has in this
            // document.
            if (mainFont != 0) {
                mainFont = GetFontNumFromSerializedName(data, size);
            }
            return 1;
        case kAltFontDependent:
            if (altFont != 0) {
                altFont = GetFontNumFromSerializedName(data, size);
            }
            return 1;
        default:
            return 0;
    }
}

tbool FinPIArticulationDefinition::PutSerializedDependentStructToCache(short n, utwobyte version,
                                                                       const void* data, long size,
                                                                       FinPIViriziCache& cache) {
    switch (n) {
        case kMainShapeDependent:
            // Shapes go straight to the cache under their number.
            return CacheShapeValue((flags & kMainShapeFlag) != 0, mainShape, data, size, cache);
        case kAltShapeDependent:
            return CacheShapeValue((flags & kAltShapeFlag) != 0, altShape, data, size, cache);
        case kMainFontDependent:
        case kAltFontDependent:
            // For fonts the field is set from the name first, and then this whole record is cached
            // with the new number.
            return PutSerializedDependentStruct(n, version, data, size) && CacheThis(cache, 0, 0);
        default:
            return 0;
    }
}
