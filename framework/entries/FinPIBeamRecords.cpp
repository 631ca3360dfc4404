// The primary beam alteration record of a group, on its start entry: loading, writing and the edits of
// its width and end adjustments.
#include <cstring>

#include "FinPIBeam.h"
#include "FinPIException.h"
#include "FinPIHostVersion.h"

namespace {
// Hosts before this version word keep beam widths in EVPU, later ones in EFIX.
constexpr utwobyte kEfixWidthsFrom = 0x0700;
// The stored width that stands for the document's default width, the same value FinPIBeamAlt uses.
constexpr twobyte kDefaultWidth = -1;

bool EfixWidths() {
    return FinPIHostVersion::Word() >= kEfixWidthsFrom;
}
}  // namespace

void FinPIBeam::RevertToDefault(EDTBeamAltRecord* rec, long key) const {
    *rec = EDTBeamAltRecord{};
    rec->key = static_cast<twobyte>(key);
    rec->styleStamp = BeamStyle();
    rec->width = kDefaultWidth;
}

void FinPIBeam::InitBeamAlt() {
    RevertToDefault(&m_record, kPrimaryKey);
    m_tag = 0;
}

tbool FinPIBeam::IsAltRecordEmpty(const EDTBeamAltRecord* rec) const {
    EDTBeamAltRecord empty{};
    RevertToDefault(&empty, rec->key);
    empty.styleStamp = rec->styleStamp;
    return std::memcmp(&empty, rec, sizeof empty) == 0;
}

// A stored width counts only when it is non-negative; older hosts store EVPU, which is scaled, so
// 3 becomes 192 EFIX.
long FinPIBeam::BeamWidth() const {
    if (m_record.width >= 0) {
        return EfixWidths() ? m_record.width : m_record.width * 64L;
    }
    return DefaultWidth();
}

void FinPIBeam::SetBeamWidth(long efix) {
    // A width equal to the default is stored as -1 so the record keeps following the preference;
    // older hosts round to EVPU, so 100 EFIX stores (100 + 32) / 64 = 2.
    if (efix == DefaultWidth()) {
        m_record.width = kDefaultWidth;
    } else {
        m_record.width = static_cast<twobyte>(EfixWidths() ? efix : (efix + 32) / 64);
    }
}

tbool FinPIBeam::LoadAltRecord() {
    // The tag is looked up once and kept; a failed load clears it so AltTag reports no stored
    // record.
    if (!m_tag) {
        m_tag = GetExTag(FinPIUtil::STEMDIR_UNKNOWN, 0);
    }
    if (!m_start.LoadEntryDetail(m_tag, 0, &m_record, sizeof m_record, kAltVersion)) {
        m_tag = 0;
        return 0;
    }
    // A record written under another beam style no longer describes this beam.
    if (!IsCurrentStamp(m_record)) {
        RevertToDefault(&m_record, kPrimaryKey);
    }
    // A stale stamp leaves the tag set, so the next commit overwrites or deletes that stored
    // record.
    return 1;
}

tbool FinPIBeam::CreateAltRecord() {
    if (m_tag) {
        return 1;
    }
    m_tag = GetExTag(FinPIUtil::STEMDIR_UNKNOWN, 0);
    if (!m_start.CreateEntryDetail(m_tag, &m_record, sizeof m_record, kAltVersion)) {
        const unsigned long tag = m_tag;
        m_tag = 0;
        return Raise(FinPISaveEDataFailed("FinPIBeam::CreateAltRecord", tag));
    }
    return 1;
}

tbool FinPIBeam::SaveAltRecord() {
    if (m_tag && !m_start.SaveEntryDetail(m_tag, 0, &m_record, sizeof m_record, kAltVersion)) {
        return Raise(FinPISaveEDataFailed("FinPIBeam::SaveAltRecord", m_tag));
    }
    return 1;
}

tbool FinPIBeam::DeleteAltRecord() {
    if (!m_tag) {
        return 1;
    }
    bool deleted = false;
    // Deleting inci 0 until none is left removes every record under the tag; it fails only when
    // there was none.
    while (m_start.DeleteEntryDetail(m_tag, 0, kAltVersion)) {
        deleted = true;
    }
    if (!deleted) {
        return Raise(FinPIDeleteEDataFailed("FinPIBeam::DeleteAltRecord", m_tag));
    }
    InitBeamAlt();
    return 1;
}

tbool FinPIBeam::CommitAltRecord(FinPIEntryPtr& entry) {
    if (IsAltRecordEmpty(&m_record)) {
        if (!DeleteAltRecord()) {
            return 0;
        }
        // The flag lives on the caller's entry and is cleared only when the start holds no other
        // stem details.
        if (!m_start.HasStemDetails()) {
            SetStemDetailsFlag(entry, false);
        }
        return 1;
    }
    // Restamping makes the host count the adjustments under the current style.
    m_record.styleStamp = BeamStyle();
    if (!(m_tag ? SaveAltRecord() : CreateAltRecord())) {
        return 0;
    }
    SetStemDetailsFlag(entry, true);
    return 1;
}
