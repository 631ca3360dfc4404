// The tie preferences as one unit: the three tie preference records and the tie value kept in the size
// preferences.
#pragma once

#include <type_traits>

#include "FinPIPrefRecords.h"
#include "FinPIPseudoPref.h"

struct FinPIPseudoTiePrefs {
    twobyte sizeValue;  // 'pfSI' +48
    twobyte reserved;   // carried in blocks, never read from or written to the document
};
static_assert(sizeof(FinPIPseudoTiePrefs) == 4, "serialized as field 1");

class FinPITiePrefs : public FinPIPseudoPref<FinPIPseudoTiePrefs> {
public:
    FinPITiePrefs() = default;

    utwobyte GetSerializationVersion() const override { return 1; }
    tbool Load() override;
    tbool Commit() override;

    FinPITiePrefsRecord& Ties() { return m_ties; }
    FinPITiePlacementPrefs& Placements() { return m_placements; }
    FinPITieContourPrefs& Contours() { return m_contours; }

protected:
    // The member at index, const when the wrapper is.
    template <class Self>
    static auto* MemberIn(Self& self, short index) {
        using Record = std::conditional_t<std::is_const_v<Self>, const FinPIViriziData, FinPIViriziData>;
        Record* members[] = {&self.m_ties, &self.m_placements, &self.m_contours};
        return index >= 0 && index < 3 ? members[index] : nullptr;
    }
    const FinPIViriziData* Member(short index) const override { return MemberIn(*this, index); }
    FinPIViriziData* Member(short index) override { return MemberIn(*this, index); }

private:
    FinPITiePrefsRecord m_ties;
    FinPITiePlacementPrefs m_placements;
    FinPITieContourPrefs m_contours;
};
