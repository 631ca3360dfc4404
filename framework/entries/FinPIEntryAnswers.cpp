/*
 * Keeps answers about one frame's entries (stem and group directions, metrics flags, note staff
 * places) with a copy of the frame header and its entries, and serves them only while that copy
 * still matches. Keep calls go through Keeping and Take, which start over for another frame or a
 * moved era and, for a changed entry, clear every slot's answers. Find calls go through Serving
 * and Stands, which compare the copy with the frame. Inside an open Round, one successful
 * comparison stands for the rest of the outermost round.
 */
#include "FinPIEntryAnswers.h"

#include <algorithm>
#include <cstring>

#include "FinPIException.h"
#include "FinPIHostAnswers.h"

namespace {

// Compares header fields only; SameEntries and SameEntry index and compare by the copy's size, so
// they rely on the equal entryCount checked here.
bool SameFrame(const EXTGF2005a& a, const EXTGF2005a& b) {
    return a.instrumentList == b.instrumentList && a.slot == b.slot && a.staff == b.staff &&
           a.measure == b.measure && a.layer == b.layer && a.entryCount == b.entryCount;
}

bool InFrame(const EXTGF2005a& frame, short slot) {
    return frame.entries && slot >= 0 && slot < frame.entryCount;
}

short LastSlot(const EXTGF2005a& frame) {
    return static_cast<short>(frame.entryCount - 1);
}

bool IsNoteSlot(short noteSlot) {
    return noteSlot >= -1 && noteSlot < 12;
}

// The rounds open, and the count of outermost ones.
int gRoundDepth = 0;
// gRound only grows, so a check recorded in an earlier round never matches again. gMark is raised
// before each use, so no mark given is 0 and an m_mark of 0 means nothing is kept.
std::uint64_t gRound = 0;
// The last mark given.
std::uint64_t gMark = 0;

}  // namespace

// Only the outermost of nested rounds starts a new round number.
FinPIEntryAnswers::Round::Round() {
    if (gRoundDepth++ == 0) {
        ++gRound;
    }
}

FinPIEntryAnswers::Round::~Round() {
    --gRoundDepth;
}

std::uint64_t FinPIEntryAnswers::Era() {
    return FinPIHostAnswers::EntryEra();
}

// Keeping needs no pending error and a host entry era still equal to the one read before the
// answer was worked out, as WorkOutGroupDirection does.
bool FinPIEntryAnswers::Keepable(std::uint64_t era) {
    return FinPIPendingError::Peek() == nullptr && FinPIHostAnswers::EntryEra() == era;
}

bool FinPIEntryAnswers::SameFrameAndEra(utwobyte document, const EXTGF2005a& frame) const {
    if (m_mark == 0 || document != m_document || !SameFrame(frame, m_frame)) {
        return false;
    }
    // No write since they were last found to hold can have reached them.
    const std::uint64_t now = FinPIHostAnswers::EntryEra();
    // When the entry era has moved since the last confirmation, the host is asked whether this
    // staff and measure are untouched since m_era; a yes is remembered, so later calls in the same
    // era skip the question.
    if (m_heldAt != now) {
        if (!FinPIHostAnswers::EntryAnswersStand(m_era, m_document, m_frame.staff, m_frame.measure)) {
            return false;
        }
        m_heldAt = now;
    }
    return true;
}

// Valid only inside an open round, and only for the mark, frame object and entries pointer that a
// full comparison recorded.
bool FinPIEntryAnswers::CheckedInRound(const EXTGF2005a& frame) const {
    return gRoundDepth > 0 && m_checked.round == gRound && m_checked.mark == m_mark &&
           m_checked.frame == &frame && m_checked.entries == frame.entries;
}

bool FinPIEntryAnswers::StandingInRound(utwobyte document, const EXTGF2005a& frame) const {
    return CheckedInRound(frame) && m_checked.document == document &&
           m_checked.era == FinPIHostAnswers::Era();
}

bool FinPIEntryAnswers::Stands(utwobyte document, const EXTGF2005a& frame) const {
    return StandingInRound(document, frame) ||
           (FinPIHostAnswers::InStep() && SameFrameAndEra(document, frame) && SameEntries(frame));
}

bool FinPIEntryAnswers::SameEntries(const EXTGF2005a& frame) const {
    if (CheckedInRound(frame)) {
        return true;
    }
    // An empty copy matches, since the caller has already found the entry counts equal.
    if (!m_entries.empty() &&
        std::memcmp(frame.entries, m_entries.data(), m_entries.size() * sizeof(EXENTRY)) != 0) {
        return false;
    }
    if (gRoundDepth > 0) {
        m_checked = {gRound, m_mark, FinPIHostAnswers::Era(), m_document, &frame, frame.entries};
    }
    return true;
}

bool FinPIEntryAnswers::SameEntry(const EXTGF2005a& frame, short slot) const {
    const auto at = static_cast<std::size_t>(slot);
    return std::memcmp(&frame.entries[at], &m_entries[at], sizeof(EXENTRY)) == 0;
}

const FinPIEntryAnswers::Kept* FinPIEntryAnswers::Serving(utwobyte document, const EXTGF2005a& frame,
                                                          short slot) const {
    if (!InFrame(frame, slot) || !Stands(document, frame)) {
        return nullptr;
    }
    return &m_kept[static_cast<std::size_t>(slot)];
}

// Replaces one slot's copied entry and drops only that slot's note places.
void FinPIEntryAnswers::TakeEntry(const EXTGF2005a& frame, short slot) {
    m_entries[static_cast<std::size_t>(slot)] = frame.entries[slot];
    std::erase_if(m_places, [slot](const Place& place) { return place.slot == slot; });
    // Beam groups and stem directions rest on every entry of the frame, and so does what rests on the mark.
    std::ranges::fill(m_kept, Kept{});
    // The new mark also keeps any check recorded in this round from standing.
    m_mark = ++gMark;
}

// Answers that still hold stay with the era they were first kept in: the new one, kept only when nothing
// moved while it was worked out, holds as long as they do.
void FinPIEntryAnswers::Take(utwobyte document, const EXTGF2005a& frame, short first, short last,
                             std::uint64_t era) {
    if (StandingInRound(document, frame)) {
        return;
    }
    // Another frame or document, or a moved era, starts over: the frame is copied whole, every
    // slot's answers start empty, and the era given becomes the one later checks use.
    if (!SameFrameAndEra(document, frame)) {
        m_mark = ++gMark;
        m_era = era;
        m_heldAt = 0;
        m_document = document;
        m_frame = frame;
        m_entries.assign(frame.entries, frame.entries + std::max<twobyte>(frame.entryCount, 0));
        m_kept.assign(m_entries.size(), Kept{});
        m_places.clear();
        return;
    }
    // A whole-frame take with matching entries changes nothing. Otherwise only differing slots
    // within first..last are replaced, and differing slots outside that range stay as they were,
    // so whole-frame answers stop standing until a wider take.
    if (first == 0 && last == LastSlot(frame) && SameEntries(frame)) {
        return;
    }
    for (short at = first; at <= last; ++at) {
        if (!SameEntry(frame, at)) {
            TakeEntry(frame, at);
        }
    }
}

FinPIEntryAnswers::Kept* FinPIEntryAnswers::Keeping(utwobyte document, const EXTGF2005a& frame, short slot,
                                                    short first, short last, std::uint64_t era) {
    // Null when the host is out of step or the slot is outside the frame; the frame is taken
    // first, which may empty the slot's answers.
    if (!FinPIHostAnswers::InStep() || !InFrame(frame, slot)) {
        return nullptr;
    }
    Take(document, frame, first, last, era);
    return &m_kept[static_cast<std::size_t>(slot)];
}

void FinPIEntryAnswers::DropAll() {
    m_mark = 0;
    m_era = 0;
    m_heldAt = 0;
    m_document = 0;
    m_frame = {};
    m_entries.clear();
    m_kept.clear();
    m_places.clear();
    m_tuplets = {};
    m_checked = {};
}

std::uint64_t FinPIEntryAnswers::Mark(utwobyte document, const EXTGF2005a& frame) const {
    if (!Stands(document, frame)) {
        return 0;
    }
    return m_mark;
}

std::uint64_t FinPIEntryAnswers::TakeFrame(utwobyte document, const EXTGF2005a& frame, std::uint64_t era) {
    if (!FinPIHostAnswers::InStep()) {
        return 0;
    }
    Take(document, frame, 0, LastSlot(frame), era);
    return m_mark;
}

bool FinPIEntryAnswers::FindStemDirection(utwobyte document, const EXTGF2005a& frame, short slot,
                                          Direction& direction) const {
    const Kept* kept = Serving(document, frame, slot);
    if (!kept || kept->direction == 0) {
        return false;
    }
    direction = static_cast<Direction>(kept->direction);
    return true;
}

void FinPIEntryAnswers::KeepStemDirection(utwobyte document, const EXTGF2005a& frame, short slot,
                                          std::uint64_t era, Direction direction) {
    if (Kept* kept = Keeping(document, frame, slot, 0, LastSlot(frame), era)) {
        kept->direction = static_cast<unsigned char>(direction);
    }
}

bool FinPIEntryAnswers::FindGroupDirection(utwobyte document, const EXTGF2005a& frame, short first,
                                           short last, Direction& direction) const {
    const Kept* kept = Serving(document, frame, first);
    // A group direction is kept at its first slot and answers only a group with the same last
    // slot: one kept for slots 2..5 does not answer 2..4.
    if (!kept || kept->groupDirection == 0 || kept->groupLast != last) {
        return false;
    }
    direction = static_cast<Direction>(kept->groupDirection);
    return true;
}

void FinPIEntryAnswers::KeepGroupDirection(utwobyte document, const EXTGF2005a& frame, short first,
                                           short last, std::uint64_t era, Direction direction) {
    if (Kept* kept = Keeping(document, frame, first, 0, LastSlot(frame), era)) {
        kept->groupDirection = static_cast<unsigned char>(direction);
        kept->groupLast = last;
    }
}

bool FinPIEntryAnswers::FindMetrics(utwobyte document, const EXTGF2005a& frame, short slot,
                                    bool withMeasure) const {
    const Kept* kept = Serving(document, frame, slot);
    // The two flags are separate: metrics kept with the measure do not answer a request without
    // it, nor the reverse.
    return kept && (kept->metrics & (withMeasure ? kMeasureMetrics : kMetrics)) != 0;
}

void FinPIEntryAnswers::KeepMetrics(utwobyte document, const EXTGF2005a& frame, short slot, std::uint64_t era,
                                    bool withMeasure) {
    if (Kept* kept = Keeping(document, frame, slot, 0, LastSlot(frame), era)) {
        kept->metrics |= withMeasure ? kMeasureMetrics : kMetrics;
    }
}

std::size_t FinPIEntryAnswers::PlaceIndex(short slot, short noteSlot) const {
    const auto found = std::ranges::find_if(
        m_places, [&](const Place& place) { return place.slot == slot && place.noteSlot == noteSlot; });
    return static_cast<std::size_t>(found - m_places.begin());
}

// Standing in the round suffices. Otherwise the host must be in step and the frame and era must
// match, and then only this slot's entry must match, so a change elsewhere in the frame does not
// hide the place.
bool FinPIEntryAnswers::FindStaffInfo(utwobyte document, const EXTGF2005a& frame, short slot, short noteSlot,
                                      StaffInfo& info) const {
    // A note's place rests on its entry alone.
    if (!IsNoteSlot(noteSlot) || !InFrame(frame, slot) ||
        (!StandingInRound(document, frame) &&
         (!FinPIHostAnswers::InStep() || !SameFrameAndEra(document, frame) ||
          !(CheckedInRound(frame) || SameEntry(frame, slot))))) {
        return false;
    }
    const std::size_t index = PlaceIndex(slot, noteSlot);
    // PlaceIndex returns the size when no place is kept for this slot and note slot.
    if (index == m_places.size()) {
        return false;
    }
    info = m_places[index].info;
    return true;
}

void FinPIEntryAnswers::KeepStaffInfo(utwobyte document, const EXTGF2005a& frame, short slot, short noteSlot,
                                      std::uint64_t era, const StaffInfo& info) {
    // Takes only this slot, so differing entries elsewhere are not replaced and other slots'
    // answers survive, unless the frame or era differs.
    if (!IsNoteSlot(noteSlot) || !Keeping(document, frame, slot, slot, slot, era)) {
        return;
    }
    const std::size_t index = PlaceIndex(slot, noteSlot);
    if (index == m_places.size()) {
        m_places.push_back({slot, noteSlot, info});
    } else {
        m_places[index].info = info;
    }
}
