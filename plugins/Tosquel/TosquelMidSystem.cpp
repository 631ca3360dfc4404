// The join inside a system: the right measure's first beam group is copied after the left measure's end,
// beamed on from the left measure's last group, and hidden where it stands.
#include <utility>
#include <vector>

#include "FXBinding.h"
#include "FinPIBeam.h"
#include "FinPIMetricsCache.h"
#include "Tosquel.h"
#include "TosquelEngine.h"

using namespace tosquel;

namespace {

constexpr const char* kMidSystem = "Tosquel::ProcessMidSystem";
// Detail kinds a copy takes from the entry it copies.
constexpr FLAG_32 kCopiedDetails = kMovedDetails | kDetailTieEnds;
// Missing entry metrics: the layout has not placed the entry, which is no reason to stop.
constexpr long kNoEntryMetrics = 29992;

}  // namespace

tbool Tosquel::ProcessMidSystem(FinPITGFPtr& right, FinPITGFPtr& left, const BarlineEnds& ends) const {
    const FinPIEntryPtr& first = ends.first;
    const FinPIEntryPtr& effectiveFirst = ends.firstHalf;
    const FinPIEntryPtr& last = ends.lastLeft;
    if (first.IsNull() || effectiveFirst.IsNull() || last.IsNull()) {
        return 0;
    }
    const FinPIBeam rightBeam = effectiveFirst.Beam();
    FinPIEntryPtr leftStart = ends.lastLeftGroup ? *ends.lastLeftGroup : last.Beam().Start();
    if (!leftStart.HasBeamExtension(FinPIUtil::STEMDIR_UNKNOWN) &&
        !leftStart.CopyEntryDetails(kDetailBeamExtensions, 0, rightBeam.Start(), 1, 1, nullptr, nullptr)) {
        return Fail(kMidSystem, "Unable to copy entry details.");
    }
    const long count = effectiveFirst.Slot() - first.Slot() + rightBeam.GetNumberOfNotes();
    if (count < 1 || !FXBinding::InsertEXENTRY(left.TGF(), static_cast<twobyte>(last.Slot() + 1),
                                               static_cast<twobyte>(count))) {
        return Fail(kMidSystem, "Unable to insert new entries.");
    }
    // The pairs of a right entry and its copy, by entry number: the left frame is reloaded on the way.
    std::vector<std::pair<ufourbyte, ufourbyte>> pairs;
    const bool voice2 = last.IsVoice2() != 0;
    FinPIEntryPtr source = first;
    for (FinPIEntryPtr copy(static_cast<short>(last.Slot() + 1), left.Borrowed());
         !source.IsNull() && !copy.IsNull();
         source = source.NextSameVEntry(kThisFrame), copy = copy.NextEntry(kThisFrame)) {
        if (!copy.CopyEntry(source)) {
            return Fail(kMidSystem, "Unable to copy entries.");
        }
        if (copy.IsNote()) {
            for (twobyte k = 0; k < copy.Entry()->noteCount && k < 12; ++k) {
                copy.Entry()->notes[k].flags |= kAccidentalFrozen;
            }
        }
        ChangeFlags(copy, FX_ENTRY_VOICE2 | FX_ENTRY_LAUNCHES_VOICE2 | FX_ENTRY_HIDDEN | FX_ENTRY_BEAM_START,
                    voice2 ? FX_ENTRY_VOICE2 : 0);
        if (KeepsSecondFlags()) {
            ChangeSecondFlags(copy, 0, FX_ENTRY2_JOIN_COPY);
        }
        pairs.emplace_back(source.EntryNumber(), copy.EntryNumber());
    }
    if (!left.RebuildMetrics(1)) {
        return 0;
    }
    for (const auto& [sourceNumber, copyNumber] : pairs) {
        FinPIEntryPtr original = Retake(right, sourceNumber);
        FinPIEntryPtr copy = Retake(left, copyNumber);
        if (!copy.CopyEntryDetails(kCopiedDetails, 0, original, 1, 1, nullptr, nullptr) ||
            !copy.MoveSmartShapeEndpoints(original)) {
            return Fail(kMidSystem, "Unable to copy entry details.");
        }
    }
    if (!left.RebuildMetrics(1)) {
        return 0;
    }
    for (const auto& [sourceNumber, copyNumber] : pairs) {
        FinPIEntryPtr original = Retake(right, sourceNumber);
        FinPIEntryPtr copy = Retake(left, copyNumber);
        if (!copy.VerticalAlignTo(original) && !FinPIPendingError::DiscardIf(kNoEntryMetrics)) {
            return 0;
        }
        ChangeFlags(original, 0, FX_ENTRY_HIDDEN);
        if (KeepsSecondFlags()) {
            ChangeSecondFlags(original, 0, FX_ENTRY2_BEAM_JOINED);
        }
        original.ClearEntryDetails(kDetailLyrics, 0, nullptr, nullptr);
    }
    if (!ProcessClefChange(right, left)) {
        return Fail(kMidSystem, "Unable to convert clef change to mid-measure.");
    }
    return 1;
}
