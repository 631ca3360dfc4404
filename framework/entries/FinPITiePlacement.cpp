// Which way a tie bends and which placement type applies at each of its ends.
#include "FinPILayer.h"
#include "FinPITie.h"

namespace {

constexpr unsigned long kEntryFlipTie = 0x00000002;  // the note flags decide the direction
constexpr unsigned long kEntryTieFollowsStem = 0x00002000;
constexpr unsigned long kNoteFlipTieUp = 0x02000000;
constexpr unsigned long kNoteStemSideUp = 0x08000000;    // read only
constexpr unsigned long kNoteStemSideDown = 0x04000000;  // read only
// Entries at least this long take the outer placement, never stem side.
constexpr long kNoStemDuration = 4096;
// Tie preferences by byte offset.
constexpr int kPrefStemSide = 20;
constexpr int kPrefChordMode = 24;
constexpr int kPrefSeconds = 26;
constexpr int kPrefMixedStems = 28;

// Any value but kOver, kUnknown included, gives kOver.
short Opposite(short stem) {
    return stem == FinPITie::kOver ? FinPITie::kUnder : FinPITie::kOver;
}

short InnerType(short direction) {
    return direction == FinPITie::kUnder ? FinPITie::INNER_UNDER : FinPITie::INNER_OVER;
}

short OuterType(short direction) {
    return direction == FinPITie::kUnder ? FinPITie::OUTER_UNDER : FinPITie::OUTER_OVER;
}

// Stem values 1 and 2 are compared directly with kOver and kUnder, which share those values.
short StemOf(const FinPIEntryPtr& entry) {
    return static_cast<short>(entry.StemDirection(0));
}

}  // namespace

// The first source that decides wins, in this order: frozen direction word, entry flip flag with
// the note's flag, layer, voice stem direction, tie-follows-stem flag, then the default.
short FinPITie::Direction() const {
    if (!m_note.IsValidNote()) {
        return kUnknown;
    }
    if (direction & kDirectionFrozen) {
        return (direction & kDirectionUnder) ? kUnder : kOver;
    }
    if (m_note.FinPIEntryPtr::HasFlag(kEntryFlipTie, 0, 0)) {
        return m_note.HasFlag(kNoteFlipTieUp, 0) ? kOver : kUnder;
    }
    // A nonzero layer value is returned as it is, so it must already be kOver or kUnder.
    const twobyte layerDirection = FinPILayer(m_note.Layer()).LayerTieDirection(m_note);
    if (layerDirection != 0) {
        return layerDirection;
    }
    const short voiceDirection = m_note.V1V2StemDirection();
    if (voiceDirection != 0) {
        return voiceDirection == 1 ? kOver : kUnder;
    }
    if (m_note.FinPIEntryPtr::HasFlag(kEntryTieFollowsStem, 0, 0)) {
        return StemOf(m_note) == 1 ? kOver : kUnder;
    }
    return DefaultDirection();
}

// A tie end uses the previous entry's stem. A tie start uses its tied-to note's stem, else the
// next entry's if that is a note; a rest gives kUnknown. When that entry launches voice 2 with an
// unfrozen stem matching ours, the entry after it decides, falling back to stem.
short FinPITie::OtherStemDirection(short stem) const {
    if (m_isEnd) {
        return StemOf(m_note.PrevEntry(0));
    }
    const FinPINotePtr tiedTo = m_note.TiedToNote();
    short other = tiedTo.IsNull() ? kUnknown : StemOf(tiedTo);
    if (other != kUnknown) {
        return other;
    }
    const FinPIEntryPtr next = m_note.NextEntry(0);
    if (!next.IsNote()) {
        return other;
    }
    other = StemOf(next);
    if (!next.HasFlag(FX_ENTRY_STEM_FROZEN, 0, 0) && next.LaunchesVoice2() && other == stem) {
        const short after = StemOf(next.NextEntry(0));
        other = after == kUnknown ? stem : after;
    }
    return other;
}

// The bottom note bends under and the top over. For middle notes, mode 0 bends opposite the stem,
// mode 1 by staff position against the reference, and mode 2 by half. With 5 notes, slot 1 goes
// under, slot 3 over, and slot 2 falls through to mode 1. Unknown modes or missing staff info
// return early, skipping the seconds rule.
short FinPITie::ChordDirection(short stem) const {
    const short slot = m_note.NoteSlotIndex();
    const short count = m_note.Entry()->noteCount;
    if (slot == 0) {
        return kUnder;
    }
    if (slot == count - 1) {
        return kOver;
    }
    short result = Opposite(stem);
    switch (TiePref(kPrefChordMode)) {
        case 0:
            break;
        case 2:
            if (slot < count / 2) {
                result = kUnder;
                break;
            }
            if (slot >= (count + 1) / 2) {
                result = kOver;
                break;
            }
            [[fallthrough]];
        case 1: {
            short pos = 0;
            short onLine = 0;
            short reference = 0;
            if (!m_note.GetStaffInfo(&pos, &onLine, &reference)) {
                return Opposite(stem);
            }
            result = pos < reference ? kUnder : kOver;
            break;
        }
        default:
            return Opposite(stem);
    }
    // A note forming a second only below it turns from over to under, and one forming a second
    // only above it turns the other way.
    if (TiePref(kPrefSeconds) != 0) {
        if (result == kOver && !m_note.IsUpper2nd() && m_note.IsLower2nd()) {
            result = kUnder;
        } else if (result == kUnder && m_note.IsUpper2nd() && !m_note.IsLower2nd()) {
            result = kOver;
        }
    }
    return result;
}

// For a single note with a known, different neighbouring stem, mixed-stems value 0 forces over and
// 1 forces under. Any other value falls back to opposite the stem.
short FinPITie::DefaultDirection() const {
    if (!m_note.IsValidNote()) {
        return kUnknown;
    }
    const short stem = StemOf(m_note);
    if (m_note.Entry()->noteCount >= 2) {
        return ChordDirection(stem);
    }
    const short other = OtherStemDirection(stem);
    if (other != kUnknown && other != stem) {
        const twobyte mixed = TiePref(kPrefMixedStems);
        if (mixed == 0) {
            return kOver;
        }
        if (mixed == 1) {
            return kUnder;
        }
    }
    return Opposite(stem);
}

tbool FinPITie::IsDirectionSameAsStem() const {
    const short tieDirection = Direction();
    const short stem = StemOf(m_note);
    return (tieDirection == kOver && stem == 1) || (tieDirection == kUnder && stem == 2);
}

// A negative slot means slot, count and flags are read from this note. Only a bottom note bending
// under or a top note bending over can be outer or stem side. In a 3-note chord, slot 1 is always
// inner.
short FinPITie::GetStemTieOffsetType(short farEnd, short d, short s, short slot, short count,
                                     unsigned long flags) const {
    if (!m_note.IsValidNote()) {
        return PLACEMENT_NONE;
    }
    if (slot < 0) {
        slot = m_note.NoteSlotIndex();
        count = m_note.Entry()->noteCount;
        flags = m_note.Note()->flags;
    }
    if (!((slot == 0 && d == kUnder) || (slot == count - 1 && d == kOver))) {
        return InnerType(d);
    }
    // The local bits override the document preference only when kLocalStemSide is set.
    const bool stemSide =
        (localBits & kLocalStemSide) ? (localBits & kLocalStemSideOn) != 0 : TiePref(kPrefStemSide) != 0;
    // An outer note's tie without the stem-side option is outer.
    if (!stemSide) {
        return OuterType(d);
    }
    // A tie start's far end looks at the tied-to entry; without one, the placement is outer.
    const FinPIEntryPtr looked =
        farEnd && !m_isEnd ? FinPIEntryPtr(m_note.TiedToNote()) : FinPIEntryPtr(m_note);
    if (looked.IsNull() || looked.Entry()->duration >= kNoStemDuration) {
        return OuterType(d);
    }
    const bool f1 = (flags & kNoteStemSideUp) != 0;
    const bool f2 = (flags & kNoteStemSideDown) != 0;
    // The flag tests flip between ends: the near end takes over-stem-side when f1 is clear and
    // under-stem-side when f2 is set. The far end takes them the other way round.
    if (!farEnd) {
        if (s == 1 && d == kOver && !f1) {
            return OVER_STEM_SIDE;
        }
        if (d == kUnder && s == 2 && f2) {
            return UNDER_STEM_SIDE;
        }
        return OuterType(d);
    }
    if (d == kUnder && s == 2 && !f2) {
        return UNDER_STEM_SIDE;
    }
    if (s == 1 && d == kOver && f1) {
        return OVER_STEM_SIDE;
    }
    return OuterType(d);
}

// With no next entry, adding 4 turns INNER_OVER (0) into OVER_STEM_SIDE (4) and INNER_UNDER (1)
// into UNDER_STEM_SIDE (5) at a system end.
short FinPITie::EndTypeWithoutTiedNote(short d, short pageView) const {
    const FinPIEntryPtr next = m_note.NextEntry(0);
    const short slot = m_note.NoteSlotIndex();
    const short count = m_note.Entry()->noteCount;
    if (next.IsNull()) {
        return static_cast<short>(InnerType(d) + (IsEndOfSystem(pageView) ? 4 : 0));
    }
    if (!next.IsNote() || next.Entry()->noteCount == 0) {
        // A rest or empty next entry is treated as if its stem followed the tie direction.
        return GetStemTieOffsetType(1, d, d == kUnder ? 2 : 1, slot, count, 0);
    }
    const EXENTRY* nextEntry = next.Entry();
    const twobyte step = m_note.Note()->harmLevel;
    if (d == kUnder) {
        const EXNOTE& bottom = nextEntry->notes[0];
        return step <= bottom.harmLevel
                   ? GetStemTieOffsetType(1, kUnder, StemOf(next), 0, nextEntry->noteCount, bottom.flags)
                   : short{INNER_UNDER};
    }
    const short top = static_cast<short>(nextEntry->noteCount - 1);
    // A top note higher than this note keeps the tie inner. Otherwise, on an up stem, every note's
    // stem-side-up flag is merged into the top note's flags.
    if (nextEntry->notes[top].harmLevel > step) {
        return INNER_OVER;
    }
    const short nextStem = StemOf(next);
    unsigned long flags = nextEntry->notes[top].flags;
    if (nextStem == 1) {
        for (short n = 0; n < nextEntry->noteCount; ++n) {
            flags |= nextEntry->notes[n].flags & kNoteStemSideUp;
        }
    }
    return GetStemTieOffsetType(1, d, nextStem, top, nextEntry->noteCount, flags);
}

// Both ends stay PLACEMENT_NONE for an invalid note. An inner type at either end is copied to the
// other, the start checked first: start OUTER_OVER with end INNER_OVER gives both INNER_OVER.
void FinPITie::GetPlacement(short* start, short* end, short pageView) const {
    *start = PLACEMENT_NONE;
    *end = PLACEMENT_NONE;
    if (!m_note.IsValidNote()) {
        return;
    }
    const short d = Direction();
    const short s = StemOf(m_note);
    *start = GetStemTieOffsetType(0, d, s, -1, 0, 0);
    // A tie end record takes both ends from its own note, with the far-end rules for the end.
    if (m_isEnd) {
        *end = GetStemTieOffsetType(1, d, s, -1, 0, 0);
    } else {
        const FinPINotePtr tiedTo = m_note.TiedToNote();
        if (!tiedTo.IsNull()) {
            *end = GetStemTieOffsetType(1, d, StemOf(tiedTo), tiedTo.NoteSlotIndex(),
                                        tiedTo.Entry()->noteCount, tiedTo.Note()->flags);
        } else {
            *end = EndTypeWithoutTiedNote(d, pageView);
        }
    }
    if (*start == INNER_OVER || *start == INNER_UNDER) {
        *end = *start;
    } else if (*end == INNER_OVER || *end == INNER_UNDER) {
        *start = *end;
    }
}
