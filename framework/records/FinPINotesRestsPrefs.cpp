/*
 * Copies the notes-and-rests values between three preference records and the pseudo record. Load
 * reads the distance, document and music-character records whole, then copies fixed runs of 16-bit
 * words at byte offsets into distances, switches and characters. Commit switches to the document
 * the values were read from. It reloads the three records so that their other words stay current,
 * overlays the same runs and commits all three.
 */
#include "FinPINotesRestsPrefs.h"

#include <cstddef>
#include <cstring>

#include "FinPIDocSwitch.h"
#include "FinPIMiscDocPrefs.h"
#include "FinPIPrefRecords.h"

namespace {

// Byte offsets into the host structs. Each run then takes as many words as its array holds, so
// distances take +50 and +52.
constexpr std::size_t kDistancesOffset = 50;    // 'pfDP'
constexpr std::size_t kSwitchesOffset = 64;     // 'pfMS'
constexpr std::size_t kCharactersOffset = 264;  // 'pfmc'

// Consecutive 16-bit words of a host struct from byte offset kOffset on, to or from the category.
template <std::size_t kOffset, class EDT, std::size_t kCount>
void ReadWords(const EDT& record, twobyte (&words)[kCount]) {
    // Fails the build when a run passes the struct's end. For example, five characters from +264
    // need at least 274 bytes.
    static_assert(kOffset + sizeof words <= sizeof(EDT), "the words lie inside the struct");
    // memcpy reads the words at any alignment without going through a typed pointer.
    std::memcpy(words, reinterpret_cast<const unsigned char*>(&record) + kOffset, sizeof words);
}

template <std::size_t kOffset, class EDT, std::size_t kCount>
void WriteWords(EDT& record, const twobyte (&words)[kCount]) {
    static_assert(kOffset + sizeof words <= sizeof(EDT), "the words lie inside the struct");
    std::memcpy(reinterpret_cast<unsigned char*>(&record) + kOffset, words, sizeof words);
}

}  // namespace

tbool FinPINotesRestsPrefs::Load() {
    FinPIDistancePrefs distancePrefs;
    FinPIMiscDocPrefs miscPrefs;
    FinPIMusicCharsPrefsRecord charPrefs;
    // A failed load returns 0 before any value or the document is taken.
    if (!distancePrefs.Load() || !miscPrefs.Load() || !charPrefs.Load()) {
        return 0;
    }
    TakeCurrentDocument();
    ReadWords<kDistancesOffset>(static_cast<const EDTDistancePrefs&>(distancePrefs), distances);
    ReadWords<kSwitchesOffset>(static_cast<const EDTMiscDocPrefs&>(miscPrefs), switches);
    ReadWords<kCharactersOffset>(static_cast<const EDTMusicCharsPrefs2012&>(charPrefs), characters);
    return 1;
}

tbool FinPINotesRestsPrefs::Commit() {
    // When the switch is not reached, nothing is loaded or written.
    const FinPIDocSwitch here(DocumentID());
    FinPIDistancePrefs distancePrefs;
    FinPIMiscDocPrefs miscPrefs;
    FinPIMusicCharsPrefsRecord charPrefs;
    if (!here.Reached() || !distancePrefs.Load() || !miscPrefs.Load() || !charPrefs.Load()) {
        return 0;
    }
    WriteWords<kDistancesOffset>(static_cast<EDTDistancePrefs&>(distancePrefs), distances);
    WriteWords<kSwitchesOffset>(static_cast<EDTMiscDocPrefs&>(miscPrefs), switches);
    WriteWords<kCharactersOffset>(static_cast<EDTMusicCharsPrefs2012&>(charPrefs), characters);
    // && stops at the first failed commit; the records committed before it stay written.
    return distancePrefs.Commit() && miscPrefs.Commit() && charPrefs.Commit() ? 1 : 0;
}
