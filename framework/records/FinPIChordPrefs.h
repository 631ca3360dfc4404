// The chord preferences as one unit: the chord preference record and the chord values kept in the
// document preferences.
#pragma once

#include "FinPIPrefRecords.h"
#include "FinPIPseudoPref.h"

struct FinPIPseudoChordPrefs {
    twobyte misc92;    // 'pfMS' +92
    twobyte misc94;    // 'pfMS' +94
    twobyte misc96;    // 'pfMS' +96
    twobyte reserved;  // carried in blocks, never read from or written to the document
    twobyte misc100;   // 'pfMS' +100
};
static_assert(sizeof(FinPIPseudoChordPrefs) == 10, "serialized as field 1");

class FinPIChordPrefs : public FinPIPseudoPref<FinPIPseudoChordPrefs> {
public:
    FinPIChordPrefs() = default;

    utwobyte GetSerializationVersion() const override { return 1; }
    tbool Load() override;
    tbool Commit() override;

    FinPIChordPrefsRecord& Chords() { return m_chords; }

protected:
    // The member at index, const when the wrapper is.
    template <class Self>
    static auto* MemberIn(Self& self, short index) {
        return index == 0 ? &self.m_chords : nullptr;
    }
    const FinPIViriziData* Member(short index) const override { return MemberIn(*this, index); }
    FinPIViriziData* Member(short index) override { return MemberIn(*this, index); }

private:
    FinPIChordPrefsRecord m_chords;
};
