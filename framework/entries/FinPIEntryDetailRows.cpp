#include "FinPIEntryDetailRows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "FinPIAccidentalMods.h"
#include "FinPIArticulation.h"
#include "FinPIBeamAlt.h"
#include "FinPIBeamExtension.h"
#include "FinPIBeamStubDirection.h"
#include "FinPICrossStaff.h"
#include "FinPICustomStem.h"
#include "FinPIDotAlts.h"
#include "FinPIEntryDetailMask.h"
#include "FinPIException.h"
#include "FinPILyricAssign.h"
#include "FinPINoteheadMods.h"
#include "FinPINullEntryDetail.h"
#include "FinPISecondaryBeamBreak.h"
#include "FinPISmartShapeAssignSimple.h"
#include "FinPIStaffExpr.h"
#include "FinPIStemAlt.h"
#include "FinPITieEndRaw.h"
#include "FinPITieStartRaw.h"
#include "FinPITuplet.h"

namespace {

// Details start with nothing held; each step addresses its records itself.
constexpr short kNoInci = -1;

using FinPIEntryDetailRows::Build;

template <class Kind>
tbool Plain(FinPIEntryDetailVisit& visit, tbool same) {
    return Build<Kind>(visit, same, kNoInci);
}

template <class Kind, unsigned long kTag>
tbool Tagged(FinPIEntryDetailVisit& visit, tbool same) {
    return Build<Kind>(visit, same, kTag, kNoInci);
}

template <class Kind>
tbool OnNotes(FinPIEntryDetailVisit& visit, tbool same) {
    return Build<Kind>(visit, same, kNoInci, short{0});
}

// Most entries carry no tie: a copy from a source entry whose detail is known to copy nothing is passed
// without building the details.
template <class Kind>
tbool OnTiedNotes(FinPIEntryDetailVisit& visit, tbool same) {
    if (visit.Source() && Kind::CopiesNothingFrom(*visit.Source())) {
        return 1;
    }
    return Build<Kind>(visit, same, kNoInci, visit.TaggedNotesOnly());
}

template <class Kind>
tbool FlagsOnly(FinPIEntryDetailVisit& visit, tbool same) {
    return Build<Kind>(visit, same);
}

tbool PositionOffset(FinPIEntryDetailVisit& visit, tbool) {
    return visit.PositionOffset();
}

// The rows of a copy whose source detail had nothing to copy, told from the kind and the source entry's
// flag words alone: an entry with the same flag words has nothing of the kind either, so the row is passed
// without building the detail. The answer depends on nothing else (not on records or the document), so a
// kept answer never goes stale. A row is its place in its list of rows (one builder each) under one mask;
// the answers for one list, mask and flag words are kept together, a bit per row, so that a walk finds
// its place once. A table of fixed size, where answers that land on a taken place replace the ones there.
class EmptyRows {
public:
    struct Key {
        const FinPIEntryDetailRow* rows = nullptr;
        FLAG_32 mask = 0;
        FLAG_32 flags = 0;
        utwobyte secondFlags = 0;
        bool null = true;

        bool operator==(const Key&) const = default;
    };
    // Rows past this place in their list are never kept.
    static constexpr std::size_t kRowsKept = 64;

    static Key KeyOf(std::span<const FinPIEntryDetailRow> rows, FLAG_32 mask, const FinPIEntryPtr& source) {
        const EXENTRY* entry = source.Entry();
        return Key{rows.data(), mask, entry ? entry->flags : FLAG_32{0},
                   entry ? entry->secondFlags : utwobyte{0}, entry == nullptr};
    }

    static std::size_t PlaceOf(const Key& key) {
        std::size_t hash = reinterpret_cast<std::uintptr_t>(key.rows);
        for (const std::size_t part : {std::size_t{key.mask}, std::size_t{key.flags},
                                       std::size_t{key.secondFlags}, std::size_t{key.null}}) {
            hash = (hash ^ part) * 0x100000001B3ULL;
        }
        // The multiplications carry low bits upward only: fold the high half down so that every bit of
        // every part moves the place, whatever addresses the lists have.
        hash ^= hash >> 33;
        hash *= 0xFF51AFD7ED558CCDULL;
        hash ^= hash >> 33;
        return hash % kPlaces;
    }

    // The rows of the key known to have nothing to copy, a bit per row; place is PlaceOf(key).
    std::uint64_t Rows(std::size_t place, const Key& key) const {
        const Place& held = m_places[place];
        return held.taken && held.key == key ? held.rows : 0;
    }
    void Add(std::size_t place, const Key& key, std::size_t row) {
        if (row >= kRowsKept) {
            return;
        }
        Place& held = m_places[place];
        if (!held.taken || !(held.key == key)) {
            held = Place{key, 0, true};
        }
        held.rows |= std::uint64_t{1} << row;
        m_anyTaken = true;
    }
    // An empty table is left untouched: a bundle forgets at every start, and writing the table's pages
    // then would only fault them in.
    void Forget() {
        if (m_anyTaken) {
            m_places.fill(Place{});
            m_anyTaken = false;
        }
    }

private:
    struct Place {
        Key key;
        std::uint64_t rows = 0;
        bool taken = false;
    };
    static constexpr std::size_t kPlaces = 512;

    std::array<Place, kPlaces> m_places{};
    bool m_anyTaken = false;
};

// The rows among the first kRowsKept of a list that a mask selects, a bit per row. The lists never change,
// so the answer for the last list and mask asked is kept.
std::uint64_t SelectedRows(std::span<const FinPIEntryDetailRow> rows, FLAG_32 mask) {
    struct Last {
        const FinPIEntryDetailRow* rows = nullptr;
        std::size_t size = 0;
        FLAG_32 mask = 0;
        std::uint64_t selected = 0;
    };
    static Last last;
    if (last.rows == rows.data() && last.size == rows.size() && last.mask == mask && rows.data() != nullptr) {
        return last.selected;
    }
    std::uint64_t selected = 0;
    for (std::size_t index = 0; index < std::min(rows.size(), EmptyRows::kRowsKept); ++index) {
        if ((mask & rows[index].bits) == rows[index].bits) {
            selected |= std::uint64_t{1} << index;
        }
    }
    last = Last{rows.data(), rows.size(), mask, selected};
    return selected;
}

EmptyRows& TheEmptyRows() {
    static EmptyRows rows;
    return rows;
}

FinPIShapeMarkKinds& TheShapeMarkKinds() {
    static FinPIShapeMarkKinds kinds{};
    return kinds;
}

// A shape-mark kind through the builder handed in. Without one the marks cannot be worked on: an entry
// (for a copy, the source entry) that carries none loses nothing, one that carries any fails the row.
tbool ShapeMarks(FinPIEntryKindBuilder build, unsigned long tag, FinPIEntryDetailVisit& visit, tbool same) {
    if (build) {
        return build(visit, same);
    }
    FinPISmartShapeAssignSimple marks(visit.Source() ? *visit.Source() : visit.Entry(), kNoInci, tag);
    if (!marks.LoadInci(0)) {
        return 1;
    }
    return Raise(FinPIAppError("FinPIEntryDetailVisit::Walk", "No kind works on the marks of smart shapes."));
}

tbool SmartShapeMarks(FinPIEntryDetailVisit& visit, tbool same) {
    return ShapeMarks(TheShapeMarkKinds().marks, FinPISmartShapeAssignSimple::kMarkTag, visit, same);
}

tbool LyricShapeMarks(FinPIEntryDetailVisit& visit, tbool same) {
    return ShapeMarks(TheShapeMarkKinds().lyricMarks, FinPISmartShapeAssignSimple::kLyricMarkTag, visit,
                      same);
}

using FrozenUp = FinPINullEntryDetail<FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP, 0,
                                      FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP, 0>;
using FrozenDown = FinPINullEntryDetail<FX_ENTRY_STEM_FROZEN, 0, FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP, 0>;
using Flag10 = FinPINullEntryDetail<0x10, 0, 0, 0>;
using Flag08 = FinPINullEntryDetail<0x08, 0, 0, 0>;

constexpr FinPIEntryKindBuilder kFrozenUp = FlagsOnly<FrozenUp>;
constexpr FinPIEntryKindBuilder kFrozenDown = FlagsOnly<FrozenDown>;
constexpr FinPIEntryKindBuilder kFlag10 = FlagsOnly<Flag10>;
constexpr FinPIEntryKindBuilder kFlag08 = FlagsOnly<Flag08>;
constexpr FinPIEntryKindBuilder kTuplets = Plain<FinPITuplet>;
constexpr FinPIEntryKindBuilder kArticulations = Plain<FinPIArticulation>;
constexpr FinPIEntryKindBuilder kExpressions = Plain<FinPIStaffExpr>;
constexpr FinPIEntryKindBuilder kVerses = Tagged<FinPILyricAssign, FinPILyricAssign::kVerseTag>;
constexpr FinPIEntryKindBuilder kChoruses = Tagged<FinPILyricAssign, FinPILyricAssign::kChorusTag>;
constexpr FinPIEntryKindBuilder kSections = Tagged<FinPILyricAssign, FinPILyricAssign::kSectionTag>;
constexpr FinPIEntryKindBuilder kCrossStaff = OnNotes<FinPICrossStaff>;
constexpr FinPIEntryKindBuilder kPrimaryBeamDown = Tagged<FinPIBeamAlt, PrimaryBeamDown_TAG>;
constexpr FinPIEntryKindBuilder kPrimaryBeamUp = Tagged<FinPIBeamAlt, PrimaryBeamUp_TAG>;
constexpr FinPIEntryKindBuilder kSecondaryBeamDown = Tagged<FinPIBeamAlt, SecondaryBeamDown_TAG>;
constexpr FinPIEntryKindBuilder kSecondaryBeamUp = Tagged<FinPIBeamAlt, SecondaryBeamUp_TAG>;
constexpr FinPIEntryKindBuilder kBeamBreaks = Plain<FinPISecondaryBeamBreak>;
constexpr FinPIEntryKindBuilder kBeamExtensions = Plain<FinPIBeamExtension>;
constexpr FinPIEntryKindBuilder kStemAlts = Tagged<FinPIStemAlt, UnbeamedStem_TAG>;
constexpr FinPIEntryKindBuilder kBeamedStemAlts = Tagged<FinPIStemAlt, BeamedStem_TAG>;
constexpr FinPIEntryKindBuilder kCustomStems = Plain<FinPICustomStem>;
constexpr FinPIEntryKindBuilder kBeamStubs = Plain<FinPIBeamStubDirection>;
constexpr FinPIEntryKindBuilder kAccidentals = OnNotes<FinPIAccidentalMods>;
constexpr FinPIEntryKindBuilder kNoteheads = OnNotes<FinPINoteheadMods>;
constexpr FinPIEntryKindBuilder kTieStarts = OnTiedNotes<FinPITieStartRaw>;
constexpr FinPIEntryKindBuilder kTieEnds = OnTiedNotes<FinPITieEndRaw>;
constexpr FinPIEntryKindBuilder kDots = OnNotes<FinPIDotAlts>;

using Row = FinPIEntryDetailRow;

// Groups of rows that every operation walks in the same order. A copy goes only note to note and rest to
// rest, except for the tuplets, the cross-staff notes and the secondary beam breaks.
constexpr std::array kFrozenStem{Row{kDetailFrozenStem, kFrozenUp, 1},
                                 Row{kDetailFrozenStem, kFrozenDown, 1}};
constexpr std::array kTupletsToStubs{
    Row{kDetailTuplets, kTuplets, 0},
    Row{kDetailArticulations, kArticulations, 1},
    Row{kDetailExpressions, kExpressions, 1},
    Row{kDetailLyrics, kVerses, 1},
    Row{kDetailLyrics, kChoruses, 1},
    Row{kDetailLyrics, kSections, 1},
    Row{kDetailLyrics | kDetailLyricSmartShapes, LyricShapeMarks, 1},
    Row{kDetailCrossStaff, kCrossStaff, 0},
    Row{kDetailPrimaryBeamAlts, kPrimaryBeamDown, 1},
    Row{kDetailPrimaryBeamAlts, kPrimaryBeamUp, 1},
    Row{kDetailSecondaryBeamAlts, kSecondaryBeamDown, 1},
    Row{kDetailSecondaryBeamAlts, kSecondaryBeamUp, 1},
    Row{kDetailSecondaryBeamBreaks, kBeamBreaks, 0},
    Row{kDetailBeamExtensions, kBeamExtensions, 1},
    Row{kDetailStemAlts, kStemAlts, 1},
    Row{kDetailBeamedStemAlts, kBeamedStemAlts, 1},
    Row{kDetailCustomStems, kCustomStems, 1},
    Row{kDetailBeamStubDirection, kBeamStubs, 1},
};
constexpr std::array kFlagPair{Row{kDetailFlags10And08, kFlag10, 1}, Row{kDetailFlags10And08, kFlag08, 1}};
constexpr std::array kNoteKinds{
    Row{kDetailAccidentalMods, kAccidentals, 1},
    Row{kDetailNoteheadMods, kNoteheads, 1},
    Row{kDetailSmartShapeMarks, SmartShapeMarks, 1},
    Row{kDetailTieStarts, kTieStarts, 1},
    Row{kDetailTieEnds, kTieEnds, 1},
    Row{kDetailDotAlts, kDots, 1},
};
constexpr std::array kOffset{Row{kDetailPositionOffset, PositionOffset, 1}};

template <std::size_t... N>
constexpr auto Join(const std::array<Row, N>&... groups) {
    std::array<Row, (N + ...)> rows{};
    auto next = rows.begin();
    ((next = std::copy(groups.begin(), groups.end(), next)), ...);
    return rows;
}

// A copy fixes the stem direction first, so that the two-tag kinds after it use the source's direction;
// a clear frees it last, after the kinds kept under the entry's direction are gone.
constexpr auto kCopyRows = Join(kFrozenStem, kTupletsToStubs, kFlagPair, kNoteKinds, kOffset);
constexpr auto kClearRows = Join(kTupletsToStubs, kFlagPair, kNoteKinds, kOffset, kFrozenStem);
// The offset travels with the entry itself: no record of it is cached.
constexpr auto kCacheRows = Join(kTupletsToStubs, kFrozenStem, kFlagPair, kNoteKinds);

}  // namespace

FinPIEntryDetailVisit::FinPIEntryDetailVisit(const FinPIEntryPtr& entry, const FinPIEntryPtr* source,
                                             FLAG_32 mask)
    : m_entry(entry.BorrowedCursor()),
      m_sourceEntry(source ? source->BorrowedCursor() : FinPIEntryPtr()),
      m_source(source != nullptr),
      m_mask(mask) {
    m_entry.SetCache(entry.Cache());
    m_entry.SetRegion(entry.Region());
    if (source) {
        m_sourceEntry.SetCache(source->Cache());
        m_sourceEntry.SetRegion(source->Region());
    }
}

short FinPIEntryDetailVisit::TaggedNotesOnly() const {
    return (m_mask & kDetailTaggedTiesOnly) ? 1 : 0;
}

void FinPIEntryDetailVisit::SourceBuilt(bool emptyByFlagWords) {
    ++m_sourcesBuilt;
    m_emptyByFlagWords = emptyByFlagWords;
}

tbool FinPIEntryDetailVisit::Walk(std::span<const FinPIEntryDetailRow> rows, tbool* tupletChanged,
                                  tbool* entryChanged) {
    tbool result = 1;
    // The rows known to have nothing to copy under the source's flag words are read once for the walk, and
    // again after each row that ran: only a running row can change the flag words (or, through a walk of
    // its own, the kept answers), and a row passed over changes nothing.
    EmptyRows::Key walkKey = m_source ? EmptyRows::KeyOf(rows, m_mask, m_sourceEntry) : EmptyRows::Key{};
    std::size_t walkPlace = m_source ? EmptyRows::PlaceOf(walkKey) : 0;
    std::uint64_t emptyRows = m_source ? TheEmptyRows().Rows(walkPlace, walkKey) : 0;
    const auto run = [&](std::size_t index) {
        const FinPIEntryDetailRow& row = rows[index];
        m_changed = 0;
        m_sourcesBuilt = 0;
        m_emptyByFlagWords = false;
        if (!row.build(*this, row.sameEntryType)) {
            result = 0;
        }
        if (m_source) {
            // Only a row that built one source detail, which had nothing to copy, is known by its key: the
            // flag words the row was passed under.
            if (m_sourcesBuilt == 1 && m_emptyByFlagWords) {
                TheEmptyRows().Add(walkPlace, walkKey, index);
            }
            const EmptyRows::Key key = EmptyRows::KeyOf(rows, m_mask, m_sourceEntry);
            if (!(key == walkKey)) {
                walkKey = key;
                walkPlace = EmptyRows::PlaceOf(key);
            }
            emptyRows = TheEmptyRows().Rows(walkPlace, walkKey);
        }
        if (m_changed && entryChanged) {
            *entryChanged = 1;
        }
        if (m_changed && row.bits == kDetailTuplets && tupletChanged) {
            *tupletChanged = 1;
        }
    };
    // The rows the mask selects and not known as empty, in their order, found a bit at a time.
    const std::uint64_t selected = SelectedRows(rows, m_mask);
    for (std::uint64_t left = selected & ~emptyRows; left != 0;) {
        const auto index = static_cast<std::size_t>(std::countr_zero(left));
        run(index);
        const std::uint64_t after = index + 1 < EmptyRows::kRowsKept ? ~std::uint64_t{0} << (index + 1) : 0;
        left = selected & ~emptyRows & after;
    }
    for (std::size_t index = EmptyRows::kRowsKept; index < rows.size(); ++index) {
        if ((m_mask & rows[index].bits) == rows[index].bits) {
            run(index);
        }
    }
    return result;
}

std::span<const FinPIEntryDetailRow> FinPIEntryDetailRows::Copy() {
    return kCopyRows;
}

std::span<const FinPIEntryDetailRow> FinPIEntryDetailRows::Clear() {
    return kClearRows;
}

std::span<const FinPIEntryDetailRow> FinPIEntryDetailRows::Cache() {
    return kCacheRows;
}

void FinPIEntryDetailRows::SetShapeMarkKinds(const FinPIShapeMarkKinds& kinds) {
    TheShapeMarkKinds() = kinds;
    // The shape-mark rows build through these builders: what was told of them may no longer hold.
    TheEmptyRows().Forget();
}
