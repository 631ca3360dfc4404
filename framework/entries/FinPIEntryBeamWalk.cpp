// Entry cursors: the search for the beam group that holds an entry, walked over slots of the frame's entry
// records rather than with a cursor per entry. The neighbours are read as a copy of the cursor would read
// them (for a cursor that owns its frame, the document's frame anew), the entry itself as the cursor holds
// it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "FinPIDocSwitch.h"
#include "FinPIEntryPtr.h"
#include "FinPIStaff.h"

class FinPIEntryPtr::BeamWalk {
public:
    // One entry as a cursor on it sees it; a null one has no record and stands at slot -1.
    struct Ref {
        short slot = -1;
        const EXENTRY* entry = nullptr;
        long globalPos = 0;
        short count = 0;  // the entries of the frame the cursor holds

        bool IsNull() const { return entry == nullptr; }
        bool Has(FLAG_32 flag) const { return entry && (entry->flags & flag) != 0; }
        bool Beamable() const { return entry->duration < kBeamableBelow; }
    };

    // A walk from the entry of cursor.
    explicit BeamWalk(const FinPIEntryPtr& cursor)
        : m_cursor(cursor), m_self{cursor.m_slot, cursor.Entry(), cursor.m_globalPos, cursor.EntryCount()} {
        if (cursor.OwnsTGF()) {
            m_loaded.emplace(cursor);
        }
    }

    const Ref& Self() const { return m_self; }
    // The entry at slot of the neighbours' frame, as a cursor made there sees it.
    Ref At(short slot) const {
        const EXTGF2005a* frame = Neighbours().TGF();
        if (!frame || slot < 0 || slot >= frame->entryCount) {
            return {};
        }
        const EXENTRY& entry = frame->entries[slot];
        return {slot, &entry, Neighbours().GlobalEdu(entry.elapsed), frame->entryCount};
    }
    // The entry at the cursor's slot as a copy of the cursor holds it: the neighbours' record at the
    // cursor's slot and place in time, even where entries taken out of the frame since have left the slot
    // past its last.
    Ref SelfCopy() const {
        const EXTGF2005a* frame = Neighbours().TGF();
        if (!frame) {
            return {m_self.slot};
        }
        return {m_self.slot, &frame->entries[m_self.slot], m_self.globalPos, frame->entryCount};
    }
    // NextSameVEntry and PrevSameVEntry inside the frame.
    Ref Next(const Ref& from) const {
        if (from.IsNull()) {
            return {};
        }
        Ref next = Following(from);
        if (from.Has(FX_ENTRY_VOICE2)) {
            return next.Has(FX_ENTRY_VOICE2) ? next : Ref{};
        }
        if (from.Has(FX_ENTRY_LAUNCHES_VOICE2)) {
            while (next.Has(FX_ENTRY_VOICE2)) {
                next = Following(next);
            }
        }
        return next;
    }
    Ref Prev(const Ref& from) const {
        if (from.IsNull()) {
            return {};
        }
        Ref previous = At(static_cast<short>(from.slot - 1));
        if (from.Has(FX_ENTRY_VOICE2)) {
            return previous.Has(FX_ENTRY_VOICE2) ? previous : Ref{};
        }
        while (previous.Has(FX_ENTRY_VOICE2)) {
            previous = At(static_cast<short>(previous.slot - 1));
        }
        return previous;
    }

    // Whether rests count for beaming in the current document, read at the first need.
    bool RestsCount() const {
        if (m_rests < 0) {
            m_rests = RestsInBeams() ? 1 : 0;
        }
        return m_rests != 0;
    }
    bool Visible(const Ref& ref) const {
        return !ref.IsNull() && !ref.Has(FX_ENTRY_HIDDEN) && (StaffAt(ref.globalPos) & kLayerVisible) != 0;
    }
    bool JoinsBeams(const Ref& ref) const { return (StaffAt(ref.globalPos) & kJoinsBeams) != 0; }
    // IsBeamContinuable of a cursor on ref.
    bool Continuable(const Ref& ref, bool neighbourCall, bool forward) const {
        if (ref.IsNull()) {
            return false;
        }
        const bool startTest = forward || !neighbourCall;
        const bool startsBeam = ref.Has(FX_ENTRY_BEAM_START);
        if (startTest && startsBeam) {
            return false;
        }
        if ((ref.Has(FX_ENTRY_NOTE) || RestsCount()) && Visible(ref)) {
            return ref.Beamable();
        }
        // An excluded rest or an invisible entry can only stand inside a beam.
        if (startsBeam || ref.slot == 0 || ref.slot == ref.count - 1) {
            return false;
        }
        if (!(neighbourCall && forward) && !Continuable(Prev(ref), true, false)) {
            return false;
        }
        if (startTest && !Continuable(Next(ref), true, true)) {
            return false;
        }
        return ref.Beamable();
    }

private:
    // What the staff says at a place, as bits.
    static constexpr unsigned char kLayerVisible = 1;
    static constexpr unsigned char kJoinsBeams = 2;
    struct StaffPlace {
        long globalPos = 0;
        unsigned char bits = 0;
    };
    // A walk asks about the same few places again and again: the staff is asked once for each.
    unsigned char StaffAt(long globalPos) const {
        const auto end = m_places.begin() + static_cast<std::ptrdiff_t>(std::min(m_asked, m_places.size()));
        const auto known = std::find_if(m_places.begin(), end, [globalPos](const StaffPlace& place) {
            return place.globalPos == globalPos;
        });
        if (known != end) {
            return known->bits;
        }
        const FinPIStaff& staff = m_cursor.StaffInPlace(m_cursor.Inst(), globalPos);
        const auto bits =
            static_cast<unsigned char>((staff.IsLayerVisible(m_cursor.Layer()) ? kLayerVisible : 0) |
                                       (staff.JoinsBeams() ? kJoinsBeams : 0));
        m_places[m_asked++ % m_places.size()] = {globalPos, bits};
        return bits;
    }
    const FinPITGFPtr& Neighbours() const { return m_loaded ? *m_loaded : m_cursor; }
    // NextEntry inside the frame.
    Ref Following(const Ref& from) const {
        return from.slot < from.count - 1 ? At(static_cast<short>(from.slot + 1)) : Ref{};
    }

    const FinPIEntryPtr& m_cursor;
    // For a cursor that owns its frame, a copy of it, whose frame holds the neighbours; else the cursor's
    // frame holds them.
    std::optional<FinPITGFPtr> m_loaded;
    Ref m_self;
    mutable int m_rests = -1;
    mutable std::array<StaffPlace, 8> m_places{};
    mutable std::size_t m_asked = 0;
};

tbool FinPIEntryPtr::IsBeamContinuable(short neighbourCall, short forward) const {
    if (IsNull()) {
        return 0;
    }
    const BeamWalk walk(*this);
    return walk.Continuable(walk.Self(), neighbourCall != 0, forward != 0);
}

void FinPIEntryPtr::FindBeamSlots(short* first, short* last) const {
    const FinPIDocSwitch here(ID());
    const BeamWalk walk(*this);
    const BeamWalk::Ref& self = walk.Self();
    const bool grace = self.Has(FX_ENTRY_GRACE);

    // Back while the entries may be beamed; an entry that refuses only because it starts the beam
    // belongs to the group.
    BeamWalk::Ref scan = walk.SelfCopy();
    bool stopped = false;
    short start = m_slot;
    for (;;) {
        start = scan.IsNull() ? m_slot : scan.slot;
        if (!walk.Continuable(scan, false, false)) {
            stopped = true;
            break;
        }
        scan = walk.Prev(scan);
        if (scan.IsNull()) {
            break;
        }
    }
    if (stopped && !scan.IsNull() && scan.slot != m_slot) {
        const bool startsGroup =
            (scan.Has(FX_ENTRY_NOTE) || walk.RestsCount()) && walk.Visible(scan) && scan.Beamable();
        if (!startsGroup) {
            start = walk.Next(scan).slot;
        }
    }
    if (start < 0) {
        start = 0;
    }

    // Grace entries and main entries do not share a group.
    while (start < m_slot) {
        const BeamWalk::Ref candidate = walk.At(start);
        if (!candidate.IsNull() && candidate.Has(FX_ENTRY_GRACE) == grace && walk.JoinsBeams(candidate)) {
            break;
        }
        const BeamWalk::Ref next = walk.Next(candidate);
        start = next.IsNull() ? m_slot : next.slot;
    }
    *first = start;
    if (start == m_slot &&
        ((!self.Has(FX_ENTRY_NOTE) && !walk.RestsCount()) || !walk.Visible(self) || !walk.JoinsBeams(self))) {
        return;
    }

    short end = m_slot;
    for (BeamWalk::Ref next = walk.Next(self); walk.Continuable(next, false, false); next = walk.Next(next)) {
        end = next.slot;
    }
    while (end > m_slot) {
        const BeamWalk::Ref candidate = walk.At(end);
        if (candidate.Has(FX_ENTRY_GRACE) == grace) {
            break;
        }
        const BeamWalk::Ref previous = walk.Prev(candidate);
        end = previous.IsNull() ? m_slot : previous.slot;
    }
    *last = end;
}
