// A beam alteration as an entry detail: the primary beam's ('E\002BH' stem up, 'E\002BL' stem down), one per
// entry, or a secondary beam's ('E\002bH', 'E\002bL'), one per secondary beam and told apart by its key. A
// record is stamped with the document's beam style; the host ignores a record stamped with another one.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPIEntDetTemplateFloatExTag.h"

class FinPIBeamAlt final
    : public FinPIEntDetTemplateFloatExTag<EDTBeamAltRecord, FX_ENTRY_STEM_DETAILS, 0, 0x09000000,
                                           FinPIEntryDetail::FlagNeed::StemDetails> {
public:
    static constexpr unsigned long kSecondaryUpTag = 'E\002bH';
    static constexpr unsigned long kSecondaryDownTag = 'E\002bL';
    // The width that stands for the document's default beam width.
    static constexpr twobyte kDefaultWidth = -1;

    FinPIBeamAlt(const FinPIEntryPtr& entry, unsigned long tag, short inci);

    // The default record: zeros, the document's default width and the current beam style's stamp.
    void Init(short inci) override;
    // Empty when equal to the default record with its own key and stamp.
    tbool IsEmpty() const override;
    // Under the same tag: always for a primary beam, with the same key for a secondary one.
    tbool IsSame(const FinPIEntryDetail& other) const override;
    // Copies the whole record but keeps this record's stamp.
    tbool CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) override;
    tbool HasOnlyOneInci() const override { return 1; }

    tbool IsPrimary() const;
};
