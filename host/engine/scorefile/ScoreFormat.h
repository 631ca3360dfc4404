// What a score file holds besides the document's content, and the names and limits both directions share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "DocumentContent.h"
#include "FXTypes.h"
#include "IdForm.h"

namespace fxengine {

inline constexpr const char* kScoreFormat = "fxscore";
// Version 1 holds every record and frame whole; version 2 (written) starts from a new document (its base)
// and holds what differs, with shorthands and lines of music notation.
inline constexpr int kScoreVersion = 2;

// How a version-2 file is written: compact from a base, or whole (every record and every frame in full,
// every number written) for comparing two states.
enum class ScoreForm { Compact, Whole };

// A document as a score file holds it.
struct Score {
    std::string name;
    std::optional<EREGION> selection;
    DocumentContent content;
};

// The names of an id's words in a file, by id form: {cmper1, inci}, {cmper1, cmper2, inci},
// {entryNumber, inci} or {number} (preferences and raw texts).
const char* IdNumberName(IdForm form);
inline constexpr const char* kIdSecondName = "cmper2";
inline constexpr const char* kIdInciName = "inci";

// A member name that numbers something from 1 to 32767 (a measure, a page): decimal digits without a
// leading 0.
std::optional<twobyte> NumberOfName(std::string_view name);

// The instance a record appended under the number gets (after the last one there, 0 for none); nothing
// when the number has no instance left.
std::optional<std::uint16_t> AppendedInci(const RecordStore& records, EXTAG tag, std::uint32_t number);

// The highest part number a file names.
inline constexpr std::int64_t kLastPart = 0x7FFF;

// Limits far above any real score; they keep a damaged file from asking for absurd amounts of memory.
namespace scorelimits {
inline constexpr std::size_t kName = 255;  // bytes of a name or a tag's text
inline constexpr std::size_t kRecords = 4'000'000;
inline constexpr std::size_t kFrames = 1'000'000;
inline constexpr std::size_t kListed = 0x8000;   // fonts, keys, times, staves
inline constexpr std::size_t kEntries = 0x7FFF;  // a frame's entry count is a twobyte
inline constexpr std::size_t kRecordBytes = 16u << 20;
// The UTF-8 bytes of a raw text: each becomes at most one UTF-16 unit, and the record stays within the
// record limit with its terminator.
inline constexpr std::size_t kTextBytes = kRecordBytes / 2 - 1;
inline constexpr std::size_t kBlankPages = 0x8000;  // the pages shorthands' blank pages, all views together
}  // namespace scorelimits

}  // namespace fxengine
