/*
 * Compares, caches, copies and serializes custom line definitions together with the two end
 * shapes, the text blocks and the font they depend on. Each end has a kind and a value, and only
 * the shape kind makes the value a shape number, which ShapeOf reads. In one document IsSame uses
 * the base comparison. Across documents it compares the style's parameter bytes, the kinds and the
 * fixed words, then matches the shapes and texts by content through the cache. Dependent numbers
 * map to the start and continuation shapes, each text, and the font.
 */
#include "FinPICustomLineDefinition.h"

#include <cstring>

#include "FinPIException.h"
#include "FinPIRawText.h"
#include "FinPIShape.h"
#include "FinPIViriziCache.h"

namespace {

// Bytes from offset 2 that each line style uses for its parameters.
constexpr long kParameterBytes[] = {2, 6, 14};
// Parameter bytes start 2 bytes into the record; with kParameterBytes a style 1 line compares
// bytes 2 through 7.
constexpr long kParametersOffset = 2;

const char* const kIsSameName =
    "virtual tbool FinPICustomLineDefinition::IsSame(const FinPIViriziData&, FinPIViriziCache&) const";
const char* const kCopyName =
    "virtual tbool FinPICustomLineDefinition::CopyDependentStructs(const FinPIViriziData&, "
    "FinPIViriziCache&, tbool)";

// On a record of another type this raises and returns null, which each caller turns into a 0
// result.
const FinPICustomLineDefinition* AsDefinition(const FinPIViriziData& other, const char* function) {
    const auto* definition = dynamic_cast<const FinPICustomLineDefinition*>(&other);
    if (!definition) {
        Raise(FinPIAppError(function, "dynamic_cast failed."));
    }
    return definition;
}

const unsigned char* BytesOf(const EDTCustomLineDefinition2012& record) {
    return reinterpret_cast<const unsigned char*>(&record);
}

}  // namespace

utwobyte FinPICustomLineDefinition::ShapeOf(int end) const {
    // Any other kind gives 0, so no shape is looked up for that end.
    return kinds[end] == kShapeKind ? static_cast<utwobyte>(values[end]) : utwobyte{0};
}

long FinPICustomLineDefinition::ParameterBytes() const {
    // A style below 0 or above kCharacterStyle compares no parameter bytes.
    return lineStyle >= 0 && lineStyle <= kCharacterStyle ? kParameterBytes[lineStyle] : 0;
}

tbool FinPICustomLineDefinition::IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const {
    const FinPICustomLineDefinition* theirs = AsDefinition(other, kIsSameName);
    if (!theirs) {
        return 0;
    }
    // In one document the base comparison decides.
    if (cache.IsOfCurrentDocument()) {
        return FinPIOtherTemplate::IsSame(other, cache);
    }
    const EDTCustomLineDefinition2012& mine = *this;
    const EDTCustomLineDefinition2012& their = *theirs;
    // The record is compared as raw bytes, and the length follows lineStyle, for example 6 bytes
    // for style 1.
    if (lineStyle != theirs->lineStyle ||
        std::memcmp(BytesOf(mine) + kParametersOffset, BytesOf(their) + kParametersOffset,
                    static_cast<std::size_t>(ParameterBytes())) != 0 ||
        kinds[0] != theirs->kinds[0] || kinds[1] != theirs->kinds[1] || word28 != theirs->word28 ||
        std::memcmp(words40, theirs->words40, sizeof words40) != 0) {
        return 0;
    }
    for (int end = 0; end < 2; ++end) {
        // Shape ends compare by content across documents; other ends compare by value.
        const bool same = kinds[end] == kShapeKind
                              ? IsDiffDocSameShape(theirs->ShapeOf(end), ShapeOf(end), cache)
                              : values[end] == theirs->values[end];
        if (!same) {
            return 0;
        }
    }
    for (int i = 0; i < kTextCount; ++i) {
        // The other document's text number goes first and this one's second, the same order the
        // shape check uses.
        if (!IsDiffDocSameText(static_cast<utwobyte>(theirs->textNumbers[i]),
                               static_cast<utwobyte>(textNumbers[i]), cache)) {
            return 0;
        }
    }
    return 1;
}

tbool FinPICustomLineDefinition::IsDiffDocSameShape(utwobyte other, utwobyte mine,
                                                    FinPIViriziCache& cache) const {
    FinPIShape theirs(other);
    FinPIShape own(mine);
    return own.IsDiffDocSameItem(theirs, cache);
}

tbool FinPICustomLineDefinition::IsDiffDocSameText(utwobyte other, utwobyte mine,
                                                   FinPIViriziCache& cache) const {
    // A raw text wrapper numbered 0 stands for one still to be numbered: number 0 means no text here.
    if (mine == 0 || other == 0) {
        // Two zeros match; a zero against a nonzero does not.
        return mine == other;
    }
    FinPIRawText theirs(kTextTag, static_cast<short>(other));
    FinPIRawText own(kTextTag, static_cast<short>(mine));
    return own.IsDiffDocSameItem(theirs, cache);
}

tbool FinPICustomLineDefinition::CacheShape(utwobyte number, FinPIViriziCache& cache) const {
    FinPIShape shape(number);
    return shape.LoadAndCacheThis(cache, 1, 1, 0);
}

tbool FinPICustomLineDefinition::CacheRawText(utwobyte number, FinPIViriziCache& cache) const {
    // Number 0 has no text to cache.
    if (number == 0) {
        return 1;
    }
    FinPIRawText text(kTextTag, static_cast<short>(number));
    return text.LoadAndCacheThis(cache, 1, 1, 0);
}

tbool FinPICustomLineDefinition::CacheDependentStructs(FinPIViriziCache& cache) const {
    if (!CacheShape(StartShape(), cache) || !CacheShape(ContinuationShape(), cache)) {
        return 0;
    }
    // Shapes are cached before texts, and the first failure stops with 0.
    for (int i = 0; i < kTextCount; ++i) {
        if (!CacheRawText(static_cast<utwobyte>(textNumbers[i]), cache)) {
            return 0;
        }
    }
    return 1;
}

tbool FinPICustomLineDefinition::CopyShape(utwobyte number, FinPIViriziCache& cache, short forceNew,
                                           utwobyte& newNumber) {
    FinPIShape source(number);
    FinPIShape copy(kNewCmper);
    return copy.CopyThis(source, cache, forceNew, newNumber, 1);
}

tbool FinPICustomLineDefinition::CopyRawText(short number, FinPIViriziCache& cache, short& newNumber) {
    if (number == 0) {
        return 1;
    }
    FinPIRawText source(kTextTag, number);
    FinPIRawText copy(kTextTag, 0);
    // The caller's forceNew does not reach text copies: 1 is always passed, and newNumber receives
    // the copy's number.
    return copy.CopyThis(source, cache, 1, newNumber, 1);
}

tbool FinPICustomLineDefinition::CopyEndShape(const FinPICustomLineDefinition& source, int end,
                                              FinPIViriziCache& cache, short forceNew) {
    const utwobyte shape = source.ShapeOf(end);
    // A source end with no shape leaves this end's value unchanged.
    if (shape == 0) {
        return 1;
    }
    utwobyte copied = 0;
    if (!CopyShape(shape, cache, forceNew, copied)) {
        return 0;
    }
    // The value is replaced only after a successful copy.
    values[end] = copied;
    return 1;
}

tbool FinPICustomLineDefinition::CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                                                      short forceNew) {
    const FinPICustomLineDefinition* from = AsDefinition(source, kCopyName);
    if (!from || !CopyEndShape(*from, 0, cache, forceNew) || !CopyEndShape(*from, 1, cache, forceNew)) {
        return 0;
    }
    for (int i = 0; i < kTextCount; ++i) {
        // Starts from the current number, so a source text of 0, which copies nothing, leaves this
        // field unchanged.
        short copied = textNumbers[i];
        if (!CopyRawText(from->textNumbers[i], cache, copied)) {
            return 0;
        }
        textNumbers[i] = copied;
    }
    // Only a character-style line maps its font; a source of another style maps font 0.
    if (lineStyle == kCharacterStyle) {
        font = GetTargetFontID(from->lineStyle == kCharacterStyle ? from->font : twobyte{0}, *from);
    }
    return 1;
}

long FinPICustomLineDefinition::GetSerializedDependentStruct(short n, utwobyte, void* buf, long size) const {
    if (n == kStartShapeField || n == kContinuationShapeField) {
        // n minus kStartShapeField picks end 0 or 1, and a non-shape end gives shape 0 and so the
        // empty value.
        return FinPIShape(ShapeOf(n - kStartShapeField)).LoadAndGetValueForSerialization(buf, size);
    }
    if (n >= kFirstTextField && n < kFirstTextField + kTextCount) {
        // Number 0 names no text: its value is the empty one.
        FinPIRawText text(kTextTag, textNumbers[n - kFirstTextField]);
        return text.LoadAndGetValueForSerialization(buf, size);
    }
    if (n == kFontField) {
        // Only a character style serializes its font; other styles serialize font 0.
        return GetFontNameForSerialization(lineStyle == kCharacterStyle ? font : twobyte{0}, buf, size);
    }
    return 0;
}

tbool FinPICustomLineDefinition::PutSerializedDependentStruct(short n, utwobyte, const void* data,
                                                              long size) {
    if (n == kStartShapeField || n == kContinuationShapeField) {
        const int end = n - kStartShapeField;
        // A non-shape end ignores the value and succeeds.
        if (kinds[end] != kShapeKind) {
            return 1;
        }
        twobyte made = 0;
        if (!FinPIShape::PutSerializedDependent(data, size, made)) {
            return 0;
        }
        values[end] = static_cast<utwobyte>(made);
        return 1;
    }
    if (n >= kFirstTextField && n < kFirstTextField + kTextCount) {
        FinPIRawText text(kTextTag, 0);
        FinPIRawText scratch(kTextTag, 0);
        // A new text is made from the value. A returned 0 fails unless the value was the empty
        // one, and in that case the field becomes 0.
        const utwobyte made = text.PutAndCommitValueForSerialization(data, size, scratch, 1);
        if (made == 0 && !text.IsEmptySerializedValue(data, size)) {
            return 0;
        }
        textNumbers[n - kFirstTextField] = static_cast<twobyte>(made);
        return 1;
    }
    if (n == kFontField) {
        // Only a set font of a character-style line is replaced.
        if (lineStyle == kCharacterStyle && font != 0) {
            font = GetFontNumFromSerializedName(data, size);
        }
        return 1;
    }
    return 0;
}

tbool FinPICustomLineDefinition::PutSerializedDependentStructToCache(short n, utwobyte version,
                                                                     const void* data, long size,
                                                                     FinPIViriziCache& cache) {
    // A negative size is cached as 0 bytes.
    const auto length = static_cast<ufourbyte>(size < 0 ? 0 : size);
    if (n == kStartShapeField || n == kContinuationShapeField) {
        return FinPIShape(ShapeOf(n - kStartShapeField)).CacheField(data, length, cache);
    }
    if (n >= kFirstTextField && n < kFirstTextField + kTextCount) {
        FinPIRawText text(kTextTag, textNumbers[n - kFirstTextField]);
        return text.CacheField(data, length, cache);
    }
    if (n == kFontField) {
        // The font is set from its name first, and then this record is cached with the new number.
        return PutSerializedDependentStruct(n, version, data, size) && CacheThis(cache, 0, 0);
    }
    return 0;
}
