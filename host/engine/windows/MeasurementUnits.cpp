/*
 * Converts measurement units to EVPU through a fixed table and reads the current document's unit
 * from its general preferences record, falling back to EVPU.
 */
#include "MeasurementUnits.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "DocumentStore.h"
#include "FXRecords.h"

namespace fxengine {
namespace {

struct Unit {
    twobyte value;
    double evpu;
};

constexpr twobyte kEvpuUnit = 1;
// Centimetres come from inches: 288 / 2.54, about 113.39 EVPU per centimetre.
constexpr std::array kUnits{
    Unit{kEvpuUnit, 1.0}, Unit{2, 288.0}, Unit{3, 288.0 / 2.54}, Unit{4, 4.0}, Unit{5, 48.0}, Unit{6, 24.0},
};

}  // namespace

double EvpuPerUnit(twobyte unit) {
    const auto* found = std::ranges::find(kUnits, unit, &Unit::value);
    return found == kUnits.end() ? 1.0 : found->evpu;
}

twobyte CurrentMeasurementUnit() {
    const Document* document = TheStore().documents.Current();
    const RecordBytes* prefs =
        document ? document->Records().Find(EDTGeneralPrefs2008_TAG, RecordKey{}) : nullptr;
    constexpr std::size_t kOffset = offsetof(EDTGeneralPrefs2008, measurementUnit);
    // A missing record, or one too short to reach the field's two bytes, gives EVPU instead of a
    // read past its end.
    if (!prefs || prefs->size() < kOffset + sizeof(twobyte)) {
        return kEvpuUnit;
    }
    twobyte unit = 0;
    // memcpy reads the field without assuming the record's bytes are aligned for a twobyte.
    std::memcpy(&unit, prefs->data() + kOffset, sizeof unit);
    return unit;
}

}  // namespace fxengine
