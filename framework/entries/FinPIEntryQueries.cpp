// Entry cursors: comparison, durations and grace notes, voices and stems, visibility and the records
// attached to an entry.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "FXRecords.h"

#include "FXBinding.h"
#include "FinPIBeam.h"
#include "FinPIDocSwitch.h"
#include "FinPIEntryAnswers.h"
#include "FinPIEntryPtr.h"
#include "FinPIException.h"
#include "FinPILayer.h"
#include "FinPINotePtr.h"
#include "FinPIPreferenceAnswer.h"
#include "FinPIStaff.h"
#include "FinPIViriziCache.h"

namespace {

// An entry with neither bit set is in voice 1 and does not launch voice 2. V1V2StemDirection and
// StemDirectionOverride answer from the stem-up flag only when one of these bits is set.
constexpr FLAG_32 kVoiceFlags = FX_ENTRY_VOICE2 | FX_ENTRY_LAUNCHES_VOICE2;
// Entry flags and second flags that two equal entries share.
constexpr FLAG_32 kComparedFlags =
    FX_ENTRY_BIT31 | FX_ENTRY_NOTE | FX_ENTRY_GRACE | FX_ENTRY_TUPLET_START | FX_ENTRY_HIDDEN;
// The layer preferences' flag that keeps a layer out of the other-layers test.
constexpr utwobyte kLayerIgnoredFlag = 0x0002;

// Tags of attached records. Control characters are written as three-digit octal escapes, so that a
// following letter is never read as part of the escape.
constexpr EXTAG kStemDetailTags[] = {PrimaryBeamDown_TAG, PrimaryBeamUp_TAG, 'E\002bL',
                                     'E\002bH',           UnbeamedStem_TAG,  BeamedStem_TAG,
                                     CustomStemDown_TAG,  CustomStemUp_TAG,  BEAMSTUB_TAG};
// HasSpecialAlts reports an alteration when any one of these tags has a record at inci 0.
constexpr EXTAG kSpecialAltTags[] = {'E\003Ts', 'E\003Te', EDTDotMods_TAG};
// Every kind the note-details flag announces, percussion note codes included: the flag stays while any
// of them is left.
constexpr EXTAG kNoteDetailTags[] = {EDTAccidentalMods2012_TAG, EDTNoteheadMods2012_TAG, EDTEntrySize_TAG,
                                     EDTPercNoteCode_TAG};
// The layout value that HasDetail and HasPercentAlteration pass when they probe or read a record.
constexpr ufourbyte kProbeLayout = 0x11000000;

// The preferences of the first layers, kept inside a step while no preference is written: a pass asks for
// them at every entry whose stem direction it works out. A read that parked an error is not kept, so that
// asking again parks it again.
constexpr short kKeptLayers = 4;
// One slot per layer number 0 to 3. Each answer is found and kept under the document ID of the
// entry that asked.
FinPIPreferenceAnswer<std::optional<FinPILayer>> gLayers[kKeptLayers];

// The stem direction the entry's layer fixes: 1 up, 2 down, 0 none.
short LayerDirection(const FinPIEntryPtr& entry) {
    const short layer = entry.Layer();
    // Layers outside the kept range are read fresh on every call.
    if (layer < 0 || layer >= kKeptLayers) {
        return FinPILayer(layer).LayerStemDirection(entry);
    }
    FinPIPreferenceAnswer<std::optional<FinPILayer>>& kept = gLayers[layer];
    // This reuses an answer kept for this document only when it holds a layer.
    if (const std::optional<FinPILayer>* found = kept.Find(entry.ID()); found && *found) {
        return (*found)->LayerStemDirection(entry);
    }
    const FinPILayer prefs(layer);
    // Nothing is kept while any error is pending, including one parked before this call.
    if (FinPIPendingError::Peek() == nullptr) {
        kept.Keep(entry.ID(), prefs);
    }
    return prefs.LayerStemDirection(entry);
}

}  // namespace

// Answers the first slot, of at most 12, whose concert step and alteration both match note's. With
// a nonzero noteFlagMask, that note must also have at least one of the mask's bits set. A null
// cursor, a rest or no match gives -1.
short FinPIEntryPtr::EqualNoteSlot(const FinPINotePtr& note, unsigned long noteFlagMask) const {
    if (IsNull() || !IsNote()) {
        return -1;
    }
    // The pitch reads run in this entry's document.
    const FinPIDocSwitch here(ID());
    short alter = 0;
    const short step = note.TCDNormalConcert(&alter);
    const short count = std::min<short>(Entry()->noteCount, 12);
    for (short slot = 0; slot < count; ++slot) {
        const FinPINotePtr candidate(slot, *this);
        short candidateAlter = 0;
        if (candidate.TCDNormalConcert(&candidateAlter) != step || candidateAlter != alter) {
            continue;
        }
        // A zero mask accepts the first pitch match.
        if (!noteFlagMask || (Entry()->notes[slot].flags & noteFlagMask) != 0) {
            return slot;
        }
    }
    return -1;
}

// Null on either side is unequal. The full test compares duration, the shared flags, one
// second-flag bit, elapsed and actual duration, and alternate notation. After that it compares the
// notes.
tbool FinPIEntryPtr::IsEqual(const FinPIEntryPtr& other, short notesOnly) const {
    if (IsNull() || other.IsNull()) {
        return 0;
    }
    const EXENTRY& a = *Entry();
    const EXENTRY& b = *other.Entry();
    if (!notesOnly) {
        if (a.duration != b.duration || (a.flags & kComparedFlags) != (b.flags & kComparedFlags) ||
            (a.secondFlags & FX_ENTRY2_BIT7) != (b.secondFlags & FX_ENTRY2_BIT7) || a.elapsed != b.elapsed ||
            a.actualDuration != b.actualDuration) {
            return 0;
        }
        const short type = AltNotationType();
        if (type != other.AltNotationType()) {
            return 0;
        }
        // Rhythmic slash entries that agree so far are equal without comparing notes.
        if (type == FinPIStaff::kRhythmicSlashNotation) {
            return 1;
        }
    }
    // Note counts must match; the notes are then compared slot by slot, at most 12 of them.
    if (a.noteCount != b.noteCount) {
        return 0;
    }
    const short count = std::min<short>(a.noteCount, 12);
    for (short slot = 0; slot < count; ++slot) {
        if (!FinPINotePtr(slot, *this).IsEqual(FinPINotePtr(slot, other), 0)) {
            return 0;
        }
    }
    return 1;
}

// The smallest k with 2^k − 1 ≥ duration gives 11 − k flags. For 512: k = 9 gives 511, too small,
// so k = 10 and the answer is 1 flag. For 256: k = 9 fits, so 2 flags. Durations of 1024 or more
// give 0.
short FinPIEntryPtr::NumFlags() const {
    if (IsNull()) {
        return 0;
    }
    const long duration = Entry()->duration;
    for (short k = 1; k <= 10; ++k) {
        if ((1L << k) - 1 >= duration) {
            return static_cast<short>(11 - k);
        }
    }
    return 0;
}

// The largest n whose 2^n − 1 divides the duration gives n − 1 dots. For 768 = 3·256, only 3
// divides, so 1 dot. For 1792 = 7·256, 7 divides, so 2 dots. For 1024, nothing divides, so 0. The
// 64-bit arithmetic keeps 2^31 − 1 from overflowing.
short FinPIEntryPtr::NumAugDots() const {
    if (IsNull()) {
        return 0;
    }
    const long long duration = Entry()->duration;
    for (int n = 31; n >= 2; --n) {
        const long long divisor = (1LL << n) - 1;
        if (divisor <= duration && duration % divisor == 0) {
            return static_cast<short>(n - 1);
        }
    }
    return 0;
}

// Counts this entry plus the unbroken run of grace entries before it in the same frame. The third
// of three graces answers 3. Non-grace and null cursors answer 0.
short FinPIEntryPtr::GraceNumber() const {
    if (!IsGrace()) {
        return 0;
    }
    short number = 1;
    for (FinPIEntryPtr previous = PrevEntry(1); previous.IsGrace(); previous.ToPrevEntry(1)) {
        ++number;
    }
    return number;
}

// Sums this grace's duration and those of the grace entries that follow it in the frame, then
// negates the sum. Two graces of 256 each, seen from the first, give −512.
long FinPIEntryPtr::GraceEllDur() const {
    if (!IsGrace()) {
        return 0;
    }
    long total = Entry()->duration;
    for (FinPIEntryPtr next = NextEntry(1); next.IsGrace(); next.ToNextEntry(1)) {
        total += next.Entry()->duration;
    }
    return -total;
}

// A null cursor answers unknown. A voice 1 entry that launches nothing answers 0.
short FinPIEntryPtr::V1V2StemDirection() const {
    if (IsNull()) {
        return FinPIUtil::STEMDIR_UNKNOWN;
    }
    if (!(Entry()->flags & kVoiceFlags)) {
        return 0;
    }
    return (Entry()->flags & FX_ENTRY_STEM_UP) ? FinPIUtil::STEMDIR_UP : FinPIUtil::STEMDIR_DOWN;
}

// Rests answer unknown unless forced. A cache answer is used only when it knows a direction.
FinPIUtil::enumSTEM_DIRECTION FinPIEntryPtr::StemDirection(short forced) const {
    if (IsNull() || (!forced && !IsNote())) {
        return FinPIUtil::STEMDIR_UNKNOWN;
    }
    if (m_cache) {
        const auto cached = m_cache->LoadCachedStemDirection(ID(), static_cast<long>(EntryNumber()));
        if (cached != FinPIUtil::STEMDIR_UNKNOWN) {
            return cached;
        }
    }
    const FinPIEntryAnswers::Round round;
    FinPIEntryAnswers& answers = EntryAnswers();
    FinPIUtil::enumSTEM_DIRECTION direction = FinPIUtil::STEMDIR_UNKNOWN;
    // An answer kept for this frame and slot skips the group search.
    if (!answers.FindStemDirection(ID(), *TGF(), m_slot, direction)) {
        // The era is taken before the group is worked out. The result is kept only if Keepable
        // still accepts that era afterwards.
        const std::uint64_t era = FinPIEntryAnswers::Era();
        {
            const FinPIDocSwitch here(ID());
            // The group is formed on this cursor's frame.
            direction = BorrowedCursor().GroupStemDirection(answers, era);
        }
        if (FinPIEntryAnswers::Keepable(era)) {
            answers.KeepStemDirection(ID(), *TGF(), m_slot, era, direction);
        }
    }
    // The direction is written back only to a cache of this cursor's own document.
    if (m_cache && m_cache->DocumentID() == ID()) {
        m_cache->CacheStemDirection(static_cast<long>(EntryNumber()), direction);
    }
    return direction;
}

// Checks in order: rhythmic slash notation, a frozen stem, the layer's direction, the staff's
// stems-up bit, then its stems-down bit. Last come entries of either voice-2 kind. The first check
// that applies decides.
short FinPIEntryPtr::StemDirectionOverride() const {
    if (IsNull()) {
        return FinPIUtil::STEMDIR_UNKNOWN;
    }
    const FinPIDocSwitch here(ID());
    // Read in place before anything else asks about the staff.
    const FinPIStaff& staff = StaffInPlace(Inst(), GlobalPos());
    if (staff.AltNotationType() == FinPIStaff::kRhythmicSlashNotation) {
        return (staff.altNotation & FinPIStaff::kRhythmicSlashStemsUpBit) ? FinPIUtil::STEMDIR_UP
                                                                          : FinPIUtil::STEMDIR_DOWN;
    }
    // The staff word is copied now, while the in-place staff is still the one read above;
    // LayerDirection runs before it is tested.
    const auto staffFlags = staff.flags3;
    const FLAG_32 flags = Entry()->flags;
    if (flags & FX_ENTRY_STEM_FROZEN) {
        return (flags & FX_ENTRY_STEM_UP) ? FinPIUtil::STEMDIR_UP : FinPIUtil::STEMDIR_DOWN;
    }
    const short layerDirection = LayerDirection(*this);
    if (layerDirection == FinPIUtil::STEMDIR_UP || layerDirection == FinPIUtil::STEMDIR_DOWN) {
        return layerDirection;
    }
    if (staffFlags & FinPIStaff::kStemsUpFlag) {
        return FinPIUtil::STEMDIR_UP;
    }
    if (staffFlags & FinPIStaff::kStemsDownFlag) {
        return FinPIUtil::STEMDIR_DOWN;
    }
    // An entry in neither voice-2 role has no forced direction.
    if (!(flags & kVoiceFlags)) {
        return 0;
    }
    return static_cast<short>(2 - (flags & FX_ENTRY_STEM_UP));
}

FinPIUtil::enumSTEM_DIRECTION FinPIEntryPtr::Known(FinPIUtil::enumSTEM_DIRECTION dir, short forced) const {
    return dir == FinPIUtil::STEMDIR_UNKNOWN ? StemDirection(forced) : dir;
}

// A direction still unknown after resolving counts as down, giving −1. Forcing lets rests resolve
// through StemDirection as well.
short FinPIEntryPtr::StemSign(FinPIUtil::enumSTEM_DIRECTION dir) const {
    return Known(dir, 1) == FinPIUtil::STEMDIR_UP ? 1 : -1;
}

// An up stem leaves from the top note; any other direction leaves from the bottom note.
short FinPIEntryPtr::StemSideNoteSlot(FinPIUtil::enumSTEM_DIRECTION dir) const {
    return Known(dir, 1) == FinPIUtil::STEMDIR_UP ? TopNoteSlot() : BottomNoteSlot();
}

short FinPIEntryPtr::NoteSideNoteSlot(FinPIUtil::enumSTEM_DIRECTION dir) const {
    return Known(dir, 1) == FinPIUtil::STEMDIR_UP ? BottomNoteSlot() : TopNoteSlot();
}

// second receives the second position that GetStaffPos reports for the stem-side note.
short FinPIEntryPtr::StemSideStaffPos(FinPIUtil::enumSTEM_DIRECTION dir, short* second) const {
    return FinPINotePtr(StemSideNoteSlot(dir), *this).GetStaffPos(second);
}

short FinPIEntryPtr::NoteSideStaffPos(FinPIUtil::enumSTEM_DIRECTION dir, short* second) const {
    return FinPINotePtr(NoteSideNoteSlot(dir), *this).GetStaffPos(second);
}

// For an up stem, the stem is reversed when the second position lies below the stem-side note's
// position. For a down stem, it is reversed when the second lies above. Unknown answers 0.
tbool FinPIEntryPtr::IsReverseStem(FinPIUtil::enumSTEM_DIRECTION dir, short* second) const {
    dir = Known(dir, 1);
    short middle = 0;
    const short position = StemSideStaffPos(dir, &middle);
    if (second) {
        *second = middle;
    }
    switch (dir) {
        case FinPIUtil::STEMDIR_UP:
            return middle < position;
        case FinPIUtil::STEMDIR_DOWN:
            return middle > position;
        case FinPIUtil::STEMDIR_UNKNOWN:
            break;
    }
    return 0;
}

// The direction is resolved unforced, so for a rest an unknown direction reaches each note's test.
tbool FinPIEntryPtr::HasNonAligned2nd(FinPIUtil::enumSTEM_DIRECTION dir) const {
    if (IsNull()) {
        return 0;
    }
    dir = Known(dir, 0);
    const short count = std::min<short>(Entry()->noteCount, 12);
    for (short slot = 0; slot < count; ++slot) {
        if (FinPINotePtr(slot, *this).IsNonAligned2nd(dir)) {
            return 1;
        }
    }
    return 0;
}

// Both the entry's cross-staff flag and the stem-side note's own cross-staff flag are needed. The
// range check turns a −1 slot into 0.
tbool FinPIEntryPtr::HasStemSideCrossStaff() const {
    if (!HasFlag(FX_ENTRY_CROSS_STAFF, 0, 0)) {
        return 0;
    }
    const short slot = StemSideNoteSlot(FinPIUtil::STEMDIR_UNKNOWN);
    return slot >= 0 && slot < Entry()->noteCount && (Entry()->notes[slot].flags & FX_NOTE_CROSS_STAFF) != 0;
}

// A hidden entry is invisible whatever its layer's visibility on the staff.
tbool FinPIEntryPtr::IsVisible() const {
    if (IsNull() || HasFlag(FX_ENTRY_HIDDEN, 0, 0)) {
        return 0;
    }
    return StaffInPlace(Inst(), GlobalPos()).IsLayerVisible(Layer());
}

// Another layer counts when it is visible on this staff and its preferences load without the
// ignored flag. It must also hold at least one unhidden entry in this measure, whose frame is
// loaded from the cursor's document. A single-layer cursor answers 0.
tbool FinPIEntryPtr::AreOtherLayersVisible() const {
    if (!IsMultiLayer()) {
        return 0;
    }
    const FinPIStaff staff = Staff();
    const twobyte layers = FXBinding::GetMaxLayers();
    for (short layer = 0; layer < layers; ++layer) {
        if (layer == Layer() || !staff.IsLayerVisible(layer)) {
            continue;
        }
        const FinPILayer prefs(layer);
        if (!prefs.IsLoaded() || (prefs.flags & kLayerIgnoredFlag)) {
            continue;
        }
        const FinPITGFPtr frame(Inst(), Meas(), layer, static_cast<short>(ID()));
        for (short slot = 0; slot < frame.EntryCount(); ++slot) {
            if (!(frame.TGF()->entries[slot].flags & FX_ENTRY_HIDDEN)) {
                return 1;
            }
        }
    }
    return 0;
}

FinPIStaff FinPIEntryPtr::Staff() const {
    return FinPITGFPtr::Staff(GlobalPos());
}

FinPIEntryPtr::StaffLines FinPIEntryPtr::StaffLinesHere() const {
    const FinPIStaff& staff = StaffInPlace(Inst(), GlobalPos());
    return {staff.GetTopStaffLine(), staff.GetBotStaffLine()};
}

// The staff is looked up at the entry's elapsed time. The answer is nonzero only when the staff's
// alternate notation applies to this entry's layer.
short FinPIEntryPtr::AltNotationType() const {
    if (IsNull()) {
        return 0;
    }
    const FinPIStaff staff = FinPITGFPtr::Staff(Entry()->elapsed);
    return staff.AltNotationLayer() == Layer() ? staff.AltNotationType() : 0;
}

tbool FinPIEntryPtr::HasDetail(unsigned long tag) const {
    return LoadEntryDetail(tag, 0, nullptr, 0, kProbeLayout);
}

tbool FinPIEntryPtr::HasStemDetails() const {
    return std::any_of(std::begin(kStemDetailTags), std::end(kStemDetailTags),
                       [this](EXTAG tag) { return HasDetail(tag); });
}

tbool FinPIEntryPtr::HasSpecialAlts() const {
    return std::any_of(std::begin(kSpecialAltTags), std::end(kSpecialAltTags),
                       [this](EXTAG tag) { return HasDetail(tag); });
}

tbool FinPIEntryPtr::HasNoteDetails() const {
    return std::any_of(std::begin(kNoteDetailTags), std::end(kNoteDetailTags),
                       [this](EXTAG tag) { return HasDetail(tag); });
}

// The size record is read only when the note-details flag is set. Both 0 and 100 mean unaltered,
// so 75 reports an alteration.
tbool FinPIEntryPtr::HasPercentAlteration() const {
    if (!HasFlag(FX_ENTRY_NOTE_DETAILS, 0, 0)) {
        return 0;
    }
    EDTEntrySize size{};
    if (!LoadEntryDetail(EDTEntrySize_TAG, 0, &size, sizeof size, kProbeLayout)) {
        return 0;
    }
    return size.sizePercent != 0 && size.sizePercent != 100;
}

// The flag test avoids probing when no extension is marked. An unresolved direction probes the
// down tag.
tbool FinPIEntryPtr::HasBeamExtension(FinPIUtil::enumSTEM_DIRECTION dir) const {
    if (!HasFlag(FX_ENTRY_BEAM_EXTENSION, 0, 0)) {
        return 0;
    }
    return HasDetail(Known(dir, 0) == FinPIUtil::STEMDIR_UP ? BeamExtensionUp_TAG : BeamExtensionDown_TAG);
}

// As with beam extensions, an unknown direction, such as a rest's, checks the down-stem record.
tbool FinPIEntryPtr::HasCustomStem(FinPIUtil::enumSTEM_DIRECTION dir) const {
    if (!HasFlag(FX_ENTRY_STEM_DETAILS, 0, 0)) {
        return 0;
    }
    return HasDetail(Known(dir, 0) == FinPIUtil::STEMDIR_UP ? CustomStemUp_TAG : CustomStemDown_TAG);
}
