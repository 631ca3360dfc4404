// The page format of the score (preference number 0) or of parts (1) as one unit: the page-format
// record and the page values kept in the distance and document preferences. Also moves the format
// into and out of a page record.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"
#include "FinPIPrefRecords.h"
#include "FinPIPseudoPref.h"

struct FinPIPseudoPageFormatPrefs {
    twobyte distanceValue;  // 'pfDP' +72 for parts, +74 for the score
    twobyte miscValue1;     // 'pfMS' +70 for parts, +74 for the score
    twobyte miscValue2;     // 'pfMS' +72 for parts, +76 for the score
};
static_assert(sizeof(FinPIPseudoPageFormatPrefs) == 6, "serialized as field 1");

// A page record ('SOPS'); FinPIPage is one.
using FinPIPageRecord = FinPIOtherTemplate<EDTPageSpec, EDTPageSpec_TAG, EDTPageSpec_VERSION>;

class FinPIPageFormatPrefs : public FinPIPseudoPref<FinPIPseudoPageFormatPrefs> {
public:
    static constexpr short kScoreFormat = 0;
    static constexpr short kPartsFormat = 1;

    explicit FinPIPageFormatPrefs(short number) : m_format(static_cast<CMPER>(number)) {}

    utwobyte GetSerializationVersion() const override { return 1; }
    tbool Load() override;
    tbool Commit() override;
    // Loads the format of preference number (kScoreFormat or kPartsFormat) anew; the load's result.
    tbool LoadPageFormatFor(short number);

    // Size, scaling and margins of the format into the page (the even-page margins for an even page of
    // facing pages); the page holds its margins exactly when the format's scaling is not 100 %.
    void UpdateToPage(FinPIPageRecord& page) const;
    // The page's size, scaling and margins into the format; value (when not 0) becomes the third value.
    void UpdateFromPage(const FinPIPageRecord& page, short facingPages, short value);

    FinPIPageFormatPrefsRecord& Format() { return m_format; }

protected:
    // The member at index, const when the wrapper is.
    template <class Self>
    static auto* MemberIn(Self& self, short index) {
        return index == 0 ? &self.m_format : nullptr;
    }
    const FinPIViriziData* Member(short index) const override { return MemberIn(*this, index); }
    FinPIViriziData* Member(short index) override { return MemberIn(*this, index); }

private:
    FinPIPageFormatPrefsRecord m_format;
};
