// Tags, sizes and field offsets of the records the layout decides or reads: staff systems, pages and the
// page-format preferences new pages are made from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "FXTypes.h"

namespace fxengine {

// A staff system, {system, 0}; it holds the measures from kFirstMeasure up to kEndMeasure (exclusive).
namespace staffsystem {
inline constexpr EXTAG kTag = 'SOSS';
inline constexpr std::size_t kSize = 28;
inline constexpr std::size_t kLeftMargin = 2;     // i16
inline constexpr std::size_t kFirstMeasure = 8;   // i16
inline constexpr std::size_t kEndMeasure = 12;    // i16
inline constexpr std::size_t kStaffPercent = 18;  // i16, 100 in a new system
inline constexpr std::size_t kStaffHeight = 22;   // i16 EFIX, 6144 in a new system
}  // namespace staffsystem

// A staff's reduction in one system, {system, staff, 0}.
namespace staffreduction {
inline constexpr EXTAG kTag = 'dtLP';
}  // namespace staffreduction

// A page, {page, 0}.
namespace pagespec {
inline constexpr EXTAG kTag = 'SOPS';
inline constexpr std::size_t kSize = 22;
inline constexpr std::size_t kHeight = 0;       // i32
inline constexpr std::size_t kWidth = 4;        // i32
inline constexpr std::size_t kFirstSystem = 8;  // i16, kBlankPage on a page without music
inline constexpr std::size_t kFlags = 10;       // u16
inline constexpr std::size_t kMargins = 12;     // four i16: top, left, bottom, right
inline constexpr std::size_t kLeftMargin = 14;  // i16
inline constexpr std::size_t kReduction = 20;   // i16, percent
inline constexpr twobyte kBlankPage = -1;
inline constexpr std::uint16_t kHoldMargins = 0x0002;
}  // namespace pagespec

// The page-format preferences, {n}.
namespace pageformat {
inline constexpr EXTAG kTag = 'pfPF';
inline constexpr std::size_t kHeight = 0;        // u32
inline constexpr std::size_t kWidth = 4;         // u32
inline constexpr std::size_t kScaling = 8;       // i16, percent
inline constexpr std::size_t kMargins = 10;      // four i16, as the page's
inline constexpr std::size_t kEvenMargins = 18;  // four i16, for even pages of facing pages
inline constexpr std::size_t kFacingPages = 36;  // i16
}  // namespace pageformat

}  // namespace fxengine
