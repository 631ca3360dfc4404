// A beam extended to the left and right of an entry, kept under the tag of the entry's stem direction
// ('edUE' up, 'edDE' down). One record per entry; any two compare the same. The flag word has a bit per
// beam level (0x200 for level 0, 0x100 for level 1 ...) and 0x0800 when the extension breaks beams.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPIEntDetTemplate.h"

class FinPIBeamExtension final
    : public FinPIEntDetTemplate<EDTBeamExtension, BeamExtensionUp_TAG, BeamExtensionDown_TAG,
                                 FX_ENTRY_BEAM_EXTENSION, 0, EDTBeamExtension_VERSION> {
public:
    FinPIBeamExtension(const FinPIEntryPtr& entry, short inci) : FinPIEntDetTemplate(entry, inci) {}

    tbool IsSame(const FinPIEntryDetail&) const override { return 1; }
    tbool HasOnlyOneInci() const override { return 1; }
    // Empty when no level is extended, or when it extends by nothing on either side.
    tbool IsEmpty() const override { return flags == 0 || (left == 0 && right == 0); }

    // How many beams run unbroken through the extension: dflt, unless the extension reaches out on both
    // sides and breaks beams; then the first level whose bit is set, or dflt when none is.
    short MaxUnbrokenBeam(short dflt) const;
};
