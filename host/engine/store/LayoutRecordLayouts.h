// Tags, sizes and field offsets of the records the layout decides or reads: staff systems, pages and the
// page-format preferences new pages are made from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "FXRecords.h"
#include "FXTypes.h"

namespace fxengine {

// A staff system, {system, 0}; it holds the measures from kFirstMeasure up to kEndMeasure (exclusive,
// unsigned: 32768 after the last measure there can be).
namespace staffsystem {
inline constexpr EXTAG kTag = EDTStaffSystemSpec2005_TAG;
inline constexpr std::size_t kSize = sizeof(EDTStaffSystemSpec2005);
inline constexpr std::size_t kLeftMargin = offsetof(EDTStaffSystemSpec2005, leftMargin);
inline constexpr std::size_t kFirstMeasure = offsetof(EDTStaffSystemSpec2005, firstMeasure);
inline constexpr std::size_t kEndMeasure = offsetof(EDTStaffSystemSpec2005, endMeasure);
inline constexpr std::size_t kStaffPercent = offsetof(EDTStaffSystemSpec2005, staffPercent);  // 100 when new
inline constexpr std::size_t kStaffHeight =
    offsetof(EDTStaffSystemSpec2005, staffHeight);  // 6144 EFIX when new
}  // namespace staffsystem

// A staff's reduction in one system, {system, staff, 0}.
namespace staffreduction {
inline constexpr EXTAG kTag = EDTStaffEnduction_TAG;
}  // namespace staffreduction

// A page, {page, 0}.
namespace pagespec {
inline constexpr EXTAG kTag = EDTPageSpec_TAG;
inline constexpr std::size_t kSize = sizeof(EDTPageSpec);
inline constexpr std::size_t kHeight = offsetof(EDTPageSpec, height);
inline constexpr std::size_t kWidth = offsetof(EDTPageSpec, width);
inline constexpr std::size_t kFirstSystem = offsetof(EDTPageSpec, firstSystem);  // kBlankPage without music
inline constexpr std::size_t kFlags = offsetof(EDTPageSpec, flags);
inline constexpr std::size_t kMargins = offsetof(EDTPageSpec, topMargin);  // top, left, bottom, right
inline constexpr std::size_t kLeftMargin = offsetof(EDTPageSpec, leftMargin);
inline constexpr std::size_t kReduction = offsetof(EDTPageSpec, percent);
inline constexpr twobyte kBlankPage = -1;
inline constexpr std::uint16_t kHoldMargins = 0x0002;
}  // namespace pagespec

// The page-format preferences, {n}.
namespace pageformat {
inline constexpr EXTAG kTag = EDTPageFormatPrefs_TAG;
inline constexpr std::size_t kHeight = offsetof(EDTPageFormatPrefs, pageHeight);
inline constexpr std::size_t kWidth = offsetof(EDTPageFormatPrefs, pageWidth);
inline constexpr std::size_t kScaling = offsetof(EDTPageFormatPrefs, pageScaling);
inline constexpr std::size_t kMargins = offsetof(EDTPageFormatPrefs, topMargin);  // as the page's
inline constexpr std::size_t kEvenMargins = offsetof(EDTPageFormatPrefs, evenTopMargin);
inline constexpr std::size_t kFacingPages = offsetof(EDTPageFormatPrefs, facingPages);
}  // namespace pageformat

}  // namespace fxengine
