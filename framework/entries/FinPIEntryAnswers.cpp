#include "FinPIEntryAnswers.h"

#include <cstring>

#include "FinPIException.h"
#include "FinPIHostAnswers.h"

namespace {

bool SameFrame(const EXTGF2005a& a, const EXTGF2005a& b) {
    return a.instrumentList == b.instrumentList && a.slot == b.slot && a.staff == b.staff &&
           a.measure == b.measure && a.layer == b.layer && a.entryCount == b.entryCount;
}

bool InFrame(const EXTGF2005a& frame, short slot) {
    return frame.entries && slot >= 0 && slot < frame.entryCount;
}

bool IsNoteSlot(short noteSlot) {
    return noteSlot >= -1 && noteSlot < 12;
}

std::size_t NoteIndex(short noteSlot) {
    return static_cast<std::size_t>(noteSlot + 1);
}

}  // namespace

std::uint64_t FinPIEntryAnswers::Era() {
    return FinPIHostAnswers::EntryEra();
}

bool FinPIEntryAnswers::Keepable(std::uint64_t era) {
    return FinPIPendingError::Peek() == nullptr && FinPIHostAnswers::EntryEra() == era;
}

bool FinPIEntryAnswers::Matches(utwobyte document, const EXTGF2005a& frame, std::uint64_t era) const {
    return !m_kept.empty() && era == m_era && document == m_document && SameFrame(frame, m_frame) &&
           std::memcmp(frame.entries, m_entries.data(), m_entries.size() * sizeof(EXENTRY)) == 0;
}

const FinPIEntryAnswers::Kept* FinPIEntryAnswers::Serving(utwobyte document, const EXTGF2005a& frame,
                                                          short slot) const {
    if (!FinPIHostAnswers::InStep() || !InFrame(frame, slot) || !Matches(document, frame, Era())) {
        return nullptr;
    }
    return &m_kept[static_cast<std::size_t>(slot)];
}

FinPIEntryAnswers::Kept* FinPIEntryAnswers::Keeping(utwobyte document, const EXTGF2005a& frame, short slot,
                                                    std::uint64_t era) {
    if (!FinPIHostAnswers::InStep() || !InFrame(frame, slot)) {
        return nullptr;
    }
    if (!Matches(document, frame, era)) {
        m_era = era;
        m_document = document;
        m_frame = frame;
        m_entries.assign(frame.entries, frame.entries + frame.entryCount);
        m_kept.assign(m_entries.size(), Kept{});
    }
    return &m_kept[static_cast<std::size_t>(slot)];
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
    if (Kept* kept = Keeping(document, frame, slot, era)) {
        kept->direction = static_cast<unsigned char>(direction);
    }
}

bool FinPIEntryAnswers::FindGroupDirection(utwobyte document, const EXTGF2005a& frame, short first,
                                           short last, Direction& direction) const {
    const Kept* kept = Serving(document, frame, first);
    if (!kept || kept->groupDirection == 0 || kept->groupLast != last) {
        return false;
    }
    direction = static_cast<Direction>(kept->groupDirection);
    return true;
}

void FinPIEntryAnswers::KeepGroupDirection(utwobyte document, const EXTGF2005a& frame, short first,
                                           short last, std::uint64_t era, Direction direction) {
    if (Kept* kept = Keeping(document, frame, first, era)) {
        kept->groupDirection = static_cast<unsigned char>(direction);
        kept->groupLast = last;
    }
}

bool FinPIEntryAnswers::FindStaffInfo(utwobyte document, const EXTGF2005a& frame, short slot, short noteSlot,
                                      StaffInfo& info) const {
    const Kept* kept = IsNoteSlot(noteSlot) ? Serving(document, frame, slot) : nullptr;
    if (!kept || !kept->placed[NoteIndex(noteSlot)]) {
        return false;
    }
    info = kept->places[NoteIndex(noteSlot)];
    return true;
}

void FinPIEntryAnswers::KeepStaffInfo(utwobyte document, const EXTGF2005a& frame, short slot, short noteSlot,
                                      std::uint64_t era, const StaffInfo& info) {
    Kept* kept = IsNoteSlot(noteSlot) ? Keeping(document, frame, slot, era) : nullptr;
    if (kept) {
        kept->placed[NoteIndex(noteSlot)] = true;
        kept->places[NoteIndex(noteSlot)] = info;
    }
}
