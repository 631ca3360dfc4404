/*
 * Handles a shape expression record, whose stored layout depends on the host version. Older hosts
 * get a 12-byte layout under kOldTag, and newer ones get a 36- or 34-byte layout under
 * ShapeExpression_TAG. A non-zero filter hides records without the kListed flag from Load and
 * LoadNext. Compare serves both IsSame and IsSameExact: it checks the listed flag, the alignment
 * and the shape, and across documents it compares the shapes through the cache. The shape travels
 * as dependent 2 and slot 3 as one zero byte. Puts are refused when a new-layout record would go
 * to a host that stores only the old layout.
 */
#include "FinPIShapeExpression.h"

#include <cstring>

#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIShape.h"
#include "FinPIViriziCache.h"

namespace {

// Host words or layout versions whose high half is below 0x0900 use the old 12-byte layout.
constexpr utwobyte kStoredLayoutHigh = 0x0900;
constexpr utwobyte kShorterHostWord = 0x0B00;
constexpr utwobyte kTrackingHostWord = 0x0E00;
// Stored sizes: the old layout, the new layout on hosts before 0x0B00, and the new layout from
// 0x0B00 on.
constexpr long kOldSize = 12;
constexpr long kSize = 36;
constexpr long kShorterSize = 34;
// Alignment 3 always allows EDU positioning; 7 allows it only on hosts before 0x0E00, and from
// 0x0E00 any code above 8 does.
constexpr twobyte kEDUAlignment = 3;
constexpr twobyte kOldEDUAlignment = 7;
constexpr twobyte kLastFreeAlignment = 8;
constexpr short kShapeDependent = 2;
constexpr short kUnusedDependent = 3;

}  // namespace

FinPIShapeExpression::FinPIShapeExpression(utwobyte number, short filter)
    : FinPIOther(ShapeExpression_TAG, number, 0, kVersion, 1),
      CurrentEDTShapeExpression{},
      m_filter(static_cast<utwobyte>(filter)) {
    // A host too old for the new layout gets the old layout and tag from the start.
    if (FinPIHostVersion::Word() < kStoredLayoutHigh) {
        ChangeToStruct(kOldVersion);
    }
    Init(0);
}

tbool FinPIShapeExpression::IsOldLayout() const {
    return (LayoutVersion() >> 16) < kStoredLayoutHigh ? 1 : 0;
}

void FinPIShapeExpression::ChangeToStruct(ufourbyte version) {
    FinPIOther::ChangeToStruct(version);
    // The tag follows the layout, so a version whose high half is below 0x0900 is stored under
    // kOldTag.
    SetTag((version >> 16) < kStoredLayoutHigh ? kOldTag : ShapeExpression_TAG);
}

long FinPIShapeExpression::DataSize() const {
    if (IsOldLayout()) {
        return kOldSize;
    }
    // For example, host word 0x0A00 writes 36 bytes, while 0x0B00 or later writes 34.
    return FinPIHostVersion::Word() < kShorterHostWord ? kSize : kShorterSize;
}

void FinPIShapeExpression::InitForPutSerialized() {
    FinPIOther::InitForPutSerialized();
    if (FinPIHostVersion::Word() >= kStoredLayoutHigh) {
        ChangeToStruct(kOldVersion);
    }
}

void FinPIShapeExpression::Init(short inci) {
    FinPIOther::Init(inci);
    // A new or reset record is marked listed.
    SetFlags(Flags() | kListed);
}

tbool FinPIShapeExpression::Load() {
    if (!FinPIOther::Load()) {
        return 0;
    }
    // With a filter, an unlisted record is cleared and reported as not loaded, so its data is not
    // kept.
    if (m_filter && !(Flags() & kListed)) {
        Init(0);
        return 0;
    }
    return 1;
}

tbool FinPIShapeExpression::LoadNext() {
    // Skips unlisted records while filtering and gives 0 once no listed record remains.
    while (FinPIOther::LoadNext()) {
        if (!m_filter || (Flags() & kListed)) {
            return 1;
        }
    }
    return 0;
}

tbool FinPIShapeExpression::SupportsEDUPositioning() const {
    const twobyte code = Alignment();
    if (code == kEDUAlignment) {
        return 1;
    }
    return (FinPIHostVersion::Word() >= kTrackingHostWord ? code > kLastFreeAlignment
                                                          : code == kOldEDUAlignment)
               ? 1
               : 0;
}

tbool FinPIShapeExpression::Compare(const FinPIViriziData& other, FinPIViriziCache& cache,
                                    tbool exact) const {
    const auto* that = dynamic_cast<const FinPIShapeExpression*>(&other);
    if (!that) {
        return Raise(FinPIAppError(
            "tbool FinPIShapeExpression::Compare(const FinPIViriziData&, FinPIViriziCache&, tbool) const",
            "dynamic_cast failed."));
    }
    // Shape numbers from two documents cannot be compared directly.
    const bool acrossDocuments = DocumentID() != that->DocumentID();
    if (exact) {
        // An exact comparison also needs words 3 to 5 equal.
        if (words[3] != that->words[3] || words[4] != that->words[4] || words[5] != that->words[5]) {
            return 0;
        }
        // For an executable shape, word 2 must be zero on both sides or non-zero on both.
        if ((Flags() & kExecutableShape) && (words[2] == 0) != (that->words[2] == 0)) {
            return 0;
        }
        // Word 2 may differ only across documents, for an executable shape whose word 2 is
        // non-zero: 5 against 9 passes then, but fails within one document.
        if (words[2] != that->words[2] &&
            !(acrossDocuments && (Flags() & kExecutableShape) && words[2] != 0)) {
            return 0;
        }
    }
    if ((Flags() & kListed) != (that->Flags() & kListed)) {
        return 0;
    }
    // An old-layout record has no stored alignment and counts as code 3.
    const twobyte alignment = IsOldLayout() ? kEDUAlignment : Alignment();
    const twobyte otherAlignment = that->IsOldLayout() ? kEDUAlignment : that->Alignment();
    if (alignment != otherAlignment) {
        return 0;
    }
    // Across documents a non-zero shape is compared by content through the cache; a zero shape
    // falls through, so it matches only shape 0.
    if (acrossDocuments && that->ShapeNumber() != 0) {
        FinPIShape mine(static_cast<utwobyte>(ShapeNumber()));
        FinPIShape theirs(static_cast<utwobyte>(that->ShapeNumber()));
        return mine.CheckIsSame(theirs, cache);
    }
    return ShapeNumber() == that->ShapeNumber() ? 1 : 0;
}

tbool FinPIShapeExpression::IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const {
    return Compare(other, cache, 0);
}

tbool FinPIShapeExpression::IsSameExact(const FinPIViriziData& other, FinPIViriziCache& cache) const {
    return Compare(other, cache, 1);
}

tbool FinPIShapeExpression::CacheDependentStructs(FinPIViriziCache& cache) const {
    if (ShapeNumber() != 0) {
        FinPIShape shape(static_cast<utwobyte>(ShapeNumber()));
        // A shape that cannot be loaded is skipped and caching still succeeds.
        if (shape.Load()) {
            return shape.CacheThis(cache, 1, 1);
        }
    }
    return 1;
}

tbool FinPIShapeExpression::CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                                                 short forceNew) {
    const auto* that = dynamic_cast<const FinPIShapeExpression*>(&source);
    if (!that) {
        return Raise(
            FinPIAppError("virtual tbool FinPIShapeExpression::CopyDependentStructs(const "
                          "FinPIViriziData&, FinPIViriziCache&, tbool)",
                          "dynamic_cast failed."));
    }
    // A copy made for a document other than the cache's is marked listed.
    if (cache.DocumentID() != DocumentID()) {
        SetFlags(Flags() | kListed);
    }
    if (that->ShapeNumber() == 0) {
        SetShapeNumber(0);
        return 1;
    }
    FinPIShape from(static_cast<utwobyte>(that->ShapeNumber()));
    // The copy gets a fresh number, which the expression takes only on success; a failed copy
    // leaves the old shape number.
    FinPIShape copy(kNewCmper);
    if (!copy.CopyWithDependents(from, cache, forceNew, 1, nullptr, 1)) {
        return 0;
    }
    SetShapeNumber(static_cast<twobyte>(copy.Cmper1()));
    return 1;
}

long FinPIShapeExpression::GetSerializedDependentStruct(short n, utwobyte, void* buf, long size) const {
    if (n == kShapeDependent) {
        FinPIShape shape(static_cast<utwobyte>(ShapeNumber()));
        return shape.LoadAndGetValueForSerialization(buf, size);
    }
    if (n == kUnusedDependent) {
        // Slot 3 carries one zero byte, and its size of 1 is reported even without a buffer.
        if (buf && size > 0) {
            *static_cast<char*>(buf) = 0;
        }
        return 1;
    }
    return 0;
}

tbool FinPIShapeExpression::NewLayoutVersionAllowed(const char* function) const {
    // A new-layout record on a host that stores only the old layout raises a version error.
    if (!IsOldLayout() && FinPIHostVersion::Word() < kStoredLayoutHigh) {
        return Raise(FinPISerialVersionFinaleError(function));
    }
    return 1;
}

tbool FinPIShapeExpression::PutSerializedDependentStruct(short n, utwobyte, const void* data, long size) {
    if (!NewLayoutVersionAllowed("FinPIShapeExpression::PutSerializedDependentStruct")) {
        return 0;
    }
    if (n == kShapeDependent) {
        FinPIShape shape(kNewCmper);
        FinPIShape scratch(kNewCmper);
        // The shape is committed under a new number, which becomes the expression's shape; 1 is
        // returned whatever number comes back.
        SetShapeNumber(static_cast<twobyte>(shape.PutAndCommitValueForSerialization(data, size, scratch, 0)));
        return 1;
    }
    return n == kUnusedDependent ? 1 : 0;
}

tbool FinPIShapeExpression::PutSerializedDependentStructToCache(short n, utwobyte, const void* data,
                                                                long size, FinPIViriziCache& cache) {
    if (!NewLayoutVersionAllowed("FinPIShapeExpression::PutSerializedDependentStructToCache")) {
        return 0;
    }
    if (n == kShapeDependent) {
        FinPIShape shape(static_cast<utwobyte>(ShapeNumber()));
        // A negative size is passed on as 0.
        return shape.CacheField(data, static_cast<ufourbyte>(size > 0 ? size : 0), cache);
    }
    return n == kUnusedDependent ? 1 : 0;
}
