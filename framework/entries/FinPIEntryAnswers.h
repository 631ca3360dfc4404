// Answers about the entries of one frame that the handles on it share (FinPITGFPtr): each entry's stem
// direction, which takes a walk over its beam group, the layout's metrics and the preferences to work out;
// whether the layout has metrics for it, which takes the host's layout and the staff's visibility to
// find; and each note's place on the staff, which takes the clef, the staff, the key and the preferences. The
// answers are kept with the entry era they were worked out in (FinPIHostAnswers) and a copy of the
// frame's entries; they serve only inside a step, while no write since that era can have changed them,
// and to a handle whose frame holds the same entries as those they were worked out from, so that neither
// such a write nor an edit of the loaded frame leaves one standing. A plug-in may edit the loaded frame
// through any pointer it holds, so an answer compares the entries it rests on each time it serves: a
// note's place rests on its own entry alone, a stem direction on the whole frame. Other
// answers about the frame's entries (a tuplet's, the layout last made) rest on the same copy through its
// mark, and one question with the questions asked on the way to its answer (a round) compares a frame once.
#pragma once

#include <cstdint>
#include <vector>

#include "FXFrames.h"
#include "FinPITupletAnswers.h"
#include "FinPIUtil.h"

class FinPIEntryAnswers {
public:
    using Direction = FinPIUtil::enumSTEM_DIRECTION;

    // One question about the entries of frames and those asked on the way to its answer. While one is open
    // the framework only reads the loaded frames, so a frame found to hold the entries its answers rest on
    // holds them until the round closes. Rounds nest; the outermost counts.
    class Round {
    public:
        Round();
        ~Round();
        Round(const Round&) = delete;
        Round& operator=(const Round&) = delete;
    };

    // A note's place on the staff as FinPINotePtr::GetStaffInfo tells it.
    struct StaffInfo {
        tbool found = 0;
        short position = 0;
        short onLine = 0;
        short middleLine = 0;
    };

    // The direction kept for the entry at slot of frame in document; false when none serves.
    bool FindStemDirection(utwobyte document, const EXTGF2005a& frame, short slot,
                           Direction& direction) const;
    // Keeps a direction worked out in era for the entry at slot of frame, inside a step only; the answers
    // kept for another frame or era go, and those that rest on entries that differ in frame.
    void KeepStemDirection(utwobyte document, const EXTGF2005a& frame, short slot, std::uint64_t era,
                           Direction direction);
    // The same for the direction of the beam group from slot first to slot last, which every entry of the
    // group shares: an entry whose group is found to be one already worked out needs no more.
    bool FindGroupDirection(utwobyte document, const EXTGF2005a& frame, short first, short last,
                            Direction& direction) const;
    void KeepGroupDirection(utwobyte document, const EXTGF2005a& frame, short first, short last,
                            std::uint64_t era, Direction direction);
    // Whether the layout has metrics for the entry at slot (and, with withMeasure, for its measure), as
    // found; only an entry found to have them is kept.
    bool FindMetrics(utwobyte document, const EXTGF2005a& frame, short slot, bool withMeasure) const;
    void KeepMetrics(utwobyte document, const EXTGF2005a& frame, short slot, std::uint64_t era,
                     bool withMeasure);
    // The same for the place of the note at noteSlot (-1 for none) of the entry at slot.
    bool FindStaffInfo(utwobyte document, const EXTGF2005a& frame, short slot, short noteSlot,
                       StaffInfo& info) const;
    void KeepStaffInfo(utwobyte document, const EXTGF2005a& frame, short slot, short noteSlot,
                       std::uint64_t era, const StaffInfo& info);

    // The mark of the entries the kept answers rest on, when they still hold and are about the frame of
    // frame in document, and frame holds those entries; 0 when not, and outside a step. Marks are never
    // given twice: an answer kept with a mark rests on exactly the entries that had it.
    std::uint64_t Mark(utwobyte document, const EXTGF2005a& frame) const;
    // Takes the entries of frame in, as keeping an answer worked out in era does (the answers that rest on
    // entries that differ go), and gives their mark; 0 outside a step.
    std::uint64_t TakeFrame(utwobyte document, const EXTGF2005a& frame, std::uint64_t era);

    // Drops every answer, keeping the room they took for the answers about another frame.
    void DropAll();

    // What is kept about the tuplets of the frame; it rests on the entries through their mark.
    FinPITupletAnswers& Tuplets() { return m_tuplets; }

    // The era to give an answer about to be worked out.
    static std::uint64_t Era();
    // Whether an answer worked out from era on may be kept: no error is pending (one that parked an error
    // must park it again when asked again) and the host's answers have not moved meanwhile.
    static bool Keepable(std::uint64_t era);

private:
    struct Kept {
        unsigned char direction = 0;  // 0 while none is kept
        // The direction of the beam group that starts at this entry and ends at slot groupLast.
        unsigned char groupDirection = 0;
        short groupLast = -1;
        // The layout's metrics found for the entry: kMetrics alone, kMeasureMetrics with its measure's.
        unsigned char metrics = 0;
    };
    static constexpr unsigned char kMetrics = 1;
    static constexpr unsigned char kMeasureMetrics = 2;
    // The place of the note at noteSlot of the entry at slot: an entry holds few notes, and few of them
    // are asked about, so they are kept apart from the entries and found by a search.
    struct Place {
        short slot = 0;
        short noteSlot = 0;
        StaffInfo info;
    };

    // The frame last found in a round to hold the entries of the copy that had the mark, in document, with
    // the kept answers standing at the host's era then.
    struct Checked {
        std::uint64_t round = 0;
        std::uint64_t mark = 0;
        std::uint64_t era = 0;
        utwobyte document = 0;
        const EXTGF2005a* frame = nullptr;
        const EXENTRY* entries = nullptr;
    };

    // The answers kept for the entry at slot, when they still hold and the whole frame's entries are
    // those they were worked out from.
    const Kept* Serving(utwobyte document, const EXTGF2005a& frame, short slot) const;
    // Whether frame holds the entries of the copy, compared once in a round.
    bool SameEntries(const EXTGF2005a& frame) const;
    // Whether frame has been found in this round to hold the entries of the copy as it is.
    bool CheckedInRound(const EXTGF2005a& frame) const;
    // Whether, besides, the kept answers still stand for the frame of frame in document: nothing the host
    // answers has moved since it was found (every write and change of context moves the host's era), so
    // the checks need not be made again.
    bool StandingInRound(utwobyte document, const EXTGF2005a& frame) const;
    // Whether the kept answers serve frame in document: standing in this round, or checked again in a step.
    bool Stands(utwobyte document, const EXTGF2005a& frame) const;
    // Takes frame in as Keeping does, comparing its entries from first to last; inside a step only.
    void Take(utwobyte document, const EXTGF2005a& frame, short first, short last, std::uint64_t era);
    // The answers of the entry at slot, null outside a step or for a slot outside the frame. The kept
    // answers first take in frame: all of them go when it is another frame or the era no longer stands;
    // otherwise the entries from first to last (slots) that differ from the copy are taken into it, and
    // the answers that rest on them go.
    Kept* Keeping(utwobyte document, const EXTGF2005a& frame, short slot, short first, short last,
                  std::uint64_t era);
    // Whether the answers kept still hold and are about the frame of frame in document.
    bool SameFrameAndEra(utwobyte document, const EXTGF2005a& frame) const;
    // Whether the entry at slot of frame is the one the copy holds.
    bool SameEntry(const EXTGF2005a& frame, short slot) const;
    // Takes the entry at slot of frame into the copy; the answers resting on it go.
    void TakeEntry(const EXTGF2005a& frame, short slot);
    // The index in m_places of the note at noteSlot of the entry at slot; m_places.size() for none.
    std::size_t PlaceIndex(short slot, short noteSlot) const;

    std::uint64_t m_mark = 0;  // 0 while no entries are taken
    std::uint64_t m_era = 0;
    // The entry era at which the kept answers were last found to hold: they hold while it stands.
    mutable std::uint64_t m_heldAt = 0;
    utwobyte m_document = 0;
    EXTGF2005a m_frame{};
    std::vector<EXENTRY> m_entries;
    std::vector<Kept> m_kept;  // one per entry of the copy
    std::vector<Place> m_places;
    FinPITupletAnswers m_tuplets;
    mutable Checked m_checked;
};
