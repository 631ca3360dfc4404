/*
 * Maps each bit of an entry's flags, its second flags and a note's flags to the word or character
 * a music line writes for it, listed in the order a line writes them. Entry marks are found by
 * comparing whole words along a table. Note marks are found by one lookup per character in a
 * 256-slot index built at compile time from kNoteMarks.
 */
#include "MusicMarks.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace fxengine {
namespace {

constexpr MusicMark kEntryMarks[] = {
    {FX_ENTRY_REST_WITHOUT_NOTE, "floating"},
    {FX_ENTRY_NOTE_DETAILS, "notedetails"},
    {FX_ENTRY_ARTICULATIONS, "articulations"},
    {FX_ENTRY_LYRICS, "lyrics"},
    {FX_ENTRY_HIDDEN, "hidden"},
    {FX_ENTRY_BEAM_EXTENSION, "beamextension"},
    {FX_ENTRY_SPECIAL_ALTS, "tiedot"},
    {FX_ENTRY_BEAM_BREAKS, "beambreaks"},
    {FX_ENTRY_STEM_FROZEN, "frozenstem"},
    {FX_ENTRY_STEM_DETAILS, "stemdetails"},
    {FX_ENTRY_CROSS_STAFF, "crossstaff"},
    {FX_ENTRY_STEM_UP, "stemup"},
};

constexpr MusicMark kSecondMarks[] = {
    {FX_ENTRY2_EXPRESSIONS, "expressions"},  {FX_ENTRY2_SMART_SHAPES, "smartshapes"},
    {FX_ENTRY2_JOIN_COMPANION, "companion"}, {FX_ENTRY2_FLAT_BEAM, "flatbeam"},
    {FX_ENTRY2_BEAM_JOINED, "joined"},       {FX_ENTRY2_JOIN_COPY, "copy"},
};

constexpr MusicMark kNoteMarks[] = {
    {FX_NOTE_ACCIDENTAL_SHOWN, "!"},
    {FX_NOTE_ACCIDENTAL_PARENTHESIZED, "?"},
    {FX_NOTE_ACCIDENTAL_FROZEN, "*"},
    {FX_NOTE_CROSS_STAFF, "^"},
};

// The index in kNoteMarks of each character's note mark; -1 for none.
constexpr auto kNoteMarkIndex = [] {
    std::array<int, 256> index{};
    index.fill(-1);
    // The loop counts down with mark > 0, so the unsigned index never wraps. Filling from the last
    // mark to the first means that if two marks shared a character, the earlier one in kNoteMarks
    // would keep the slot. Only the first character of each mark's text is indexed.
    for (std::size_t mark = std::size(kNoteMarks); mark > 0; --mark) {
        index[static_cast<unsigned char>(kNoteMarks[mark - 1].text.front())] = static_cast<int>(mark - 1);
    }
    return index;
}();

}  // namespace

std::span<const MusicMark> EntryFlagMarks() {
    return kEntryMarks;
}

std::span<const MusicMark> SecondFlagMarks() {
    return kSecondMarks;
}

std::span<const MusicMark> NoteFlagMarks() {
    return kNoteMarks;
}

const MusicMark* NoteMarkOf(char c) {
    const int index = kNoteMarkIndex[static_cast<unsigned char>(c)];
    return index < 0 ? nullptr : &kNoteMarks[index];
}

// Compares whole texts and returns the first mark in the span that matches, or nullptr. It works
// on any of the three tables; a note mark matches only as a one-character string.
const MusicMark* MarkNamed(std::span<const MusicMark> marks, std::string_view text) {
    const auto found =
        std::find_if(marks.begin(), marks.end(), [text](const MusicMark& mark) { return mark.text == text; });
    return found == marks.end() ? nullptr : &*found;
}

}  // namespace fxengine
