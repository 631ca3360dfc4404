// The music-character settings: the whole music-character preference record, carried as a member, and
// three distances of the distance preferences. The record's values that belong to the time-signature
// and notes-and-rests settings stay as the document has them when the member is written.
//
// Blocks: version 2, no earlier version; field 1 T, field 2 the member's block.
#pragma once

#include "FXTypes.h"
#include "FinPIPrefRecords.h"
#include "FinPIPseudoPref.h"

struct FinPIPseudoMusicCharsPrefs {
    twobyte distances[3];  // 'pfDP' +8 .. +12
};
static_assert(sizeof(FinPIPseudoMusicCharsPrefs) == 6, "serialized as field 1");

class FinPIMusicCharsPrefs : public FinPIPseudoPref<FinPIPseudoMusicCharsPrefs> {
public:
    FinPIMusicCharsPrefs() = default;

    utwobyte GetSerializationVersion() const override { return 2; }
    tbool SupportsEarlierSerializationVersion() const override { return 0; }
    tbool Load() override;
    // Writes into the document the values were loaded from (the current one for values never loaded).
    tbool Commit() override;

    FinPIMusicCharsPrefsRecord& Characters() { return m_characters; }
    const FinPIMusicCharsPrefsRecord& Characters() const { return m_characters; }

protected:
    const FinPIViriziData* Member(short index) const override { return index == 0 ? &m_characters : nullptr; }
    FinPIViriziData* Member(short index) override { return index == 0 ? &m_characters : nullptr; }

private:
    FinPIMusicCharsPrefsRecord m_characters;
};
