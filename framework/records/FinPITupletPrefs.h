// The tuplet preferences as one unit: the tuplet preference record and the tuplet values kept in the
// distance and size preferences and in the 12-byte records 'ot56' and 'ot23'.
#pragma once

#include "FXRecords.h"
#include "FinPIGenericPrefItem.h"
#include "FinPIPrefTemplate.h"
#include "FinPIPseudoPref.h"

struct FinPIPseudoTupletPrefs {
    twobyte distance68;  // 'pfDP' +68
    twobyte distance70;  // 'pfDP' +70
    twobyte size52;      // 'pfSI' +52
    twobyte misc23;      // 'ot23' word 5
};
static_assert(sizeof(FinPIPseudoTupletPrefs) == 8, "serialized as field 1");

class FinPITupletPrefs : public FinPIPseudoPref<FinPIPseudoTupletPrefs> {
public:
    // The tuplet preference record, in the layout of hosts up to 0x09FF on those hosts.
    class FinPIDefTupletPrefsTemplate
        : public FinPIPrefTemplate<EDTTupletPrefs2005, EDTTupletPrefs2005_TAG, 0x0A000000> {
    public:
        FinPIDefTupletPrefsTemplate();
    };
    // The words of 'ot56' and 'ot23' that hold tuplet values on hosts from 0x0A00.
    using EndSlotItem = FinPIGenericPrefItem<56, 0, 4, 0x09000000>;
    using Misc23Item = FinPIGenericPrefItem<23, 0, 5, 0x09000000>;

    FinPITupletPrefs() = default;

    utwobyte GetSerializationVersion() const override { return 1; }
    tbool Load() override;
    tbool Commit() override;

    FinPIDefTupletPrefsTemplate& Tuplets() { return m_tuplets; }

protected:
    // The member at index, const when the wrapper is.
    template <class Self>
    static auto* MemberIn(Self& self, short index) {
        return index == 0 ? &self.m_tuplets : nullptr;
    }
    const FinPIViriziData* Member(short index) const override { return MemberIn(*this, index); }
    FinPIViriziData* Member(short index) override { return MemberIn(*this, index); }
    // The tuplet record's block, with its layout brought to the host's (below).
    tbool PutField(short field, utwobyte version, const void* data, long size) override;

private:
    FinPIDefTupletPrefsTemplate m_tuplets;
};
