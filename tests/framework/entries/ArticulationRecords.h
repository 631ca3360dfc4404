// The entry-detail kind the detail tests work with: articulations through the generic detail template (one
// tag, several records per entry, a flag in the first flag word), and their records.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPIEntDetTemplate.h"

constexpr FLAG_32 kArticulationFlag = FX_ENTRY_ARTICULATIONS;

// A kind that is a detail template as it stands.
template <class Template>
class PlainKind final : public Template {
public:
    using Template::Template;
};

// Tests that change what a kind does derive their own kinds from the template.
using ArticulationTemplate = FinPIEntDetTemplate<EDTArticulation, EDTArticulation_TAG, 0, kArticulationFlag,
                                                 0, EDTArticulation_VERSION>;
using Articulation = PlainKind<ArticulationTemplate>;

// An articulation record that uses a definition, with its second word.
inline EDTArticulation ArticulationOf(twobyte definition, twobyte word2 = 0) {
    EDTArticulation record{};
    record.definition = definition;
    record.words2[0] = word2;
    return record;
}
