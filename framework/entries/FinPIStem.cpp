/*
 * Keeps one entry's stem alteration record in memory and measures stem lengths from the host's
 * layout metrics. Construction reads the document's stem preferences and, when the entry flags
 * stem details, the stored record. The setters change only the copy held here; CommitAltRecord
 * then creates, saves or deletes the stored record and sets or clears the entry's flag. Lengths
 * come from the layout's stem rectangle, with the held offset taken out and put back when an
 * unbeamed stem is rounded to half-spaces.
 */
#include "FinPIStem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "FinPIDocSwitch.h"
#include "FinPIException.h"

namespace {

constexpr short kStemPrefsRecord = 20;
constexpr int kNormalStemWord = 4;   // +8
constexpr int kStemPrefsWord10 = 5;  // +10
constexpr ufourbyte kStemLayout = 0x11000000;
constexpr long kHalfSpace = 6;    // EVPU
constexpr long kStepHeight = 12;  // EVPU per staff step
constexpr double kFullScale = 10000.0;

// Clamps to the twobyte range, so an offset of 40000 is stored as the type's maximum instead of
// wrapping.
twobyte Saturated(long value) {
    return static_cast<twobyte>(
        std::clamp<long>(value, std::numeric_limits<twobyte>::min(), std::numeric_limits<twobyte>::max()));
}

// value rounded to the nearest multiple of step, halves away from zero.
long RoundToMultiple(long value, long step) {
    // The % operator truncates toward zero, so rest keeps the sign of value: with step 6, 8 gives
    // 6, 9 gives 12 and -9 gives -12.
    const long rest = value % step;
    if (2 * std::abs(rest) < step) {
        return value - rest;
    }
    return value - rest + (rest < 0 ? -step : step);
}

}  // namespace

FinPIStem::FinPIStem(const FinPIEntryPtr& entry, short beamed) : m_entry(entry), m_beamed(beamed ? 1 : 0) {
    Initialize();
}

void FinPIStem::Initialize() {
    m_loaded = 0;
    m_record = STHG{};
    {
        // The preferences are read in the entry's document, and this switch lives only for this
        // block, ending before the entry's own reads.
        const FinPIDocSwitch here(m_entry.ID());
        // On failure the record stays zero and unloaded, and the entry is not looked at.
        if (!here.Reached() || FinPIUtil::QLFX_MiscPrefDataIO(FinPIUtil::IO_LOAD, kStemPrefsRecord,
                                                              m_stemPrefs, sizeof m_stemPrefs) == 0) {
            Raise(FinPILoadEDataFailed("FinPIStem::InitPrefs", FinPIUtil::MiscPrefTag(kStemPrefsRecord)));
            return;
        }
    }
    if (m_entry.IsNull()) {
        Raise(FinPIAppError("FinPIStem::FinPIStem", "Attempted to create a stem with null entry."));
        return;
    }
    // Without the entry's stem-details flag no stored record is read, and the held one stays zero.
    if (m_entry.HasFlag(FX_ENTRY_STEM_DETAILS, 0, 0)) {
        LoadAltRecord();
    }
}

tbool FinPIStem::LoadAltRecord() {
    // A record already held is never overwritten by a read; a failed read leaves the held record
    // as it was and returns 0.
    if (!m_loaded) {
        STHG stored{};
        if (m_entry.LoadEntryDetail(Tag(), 0, &stored, sizeof stored, kStemLayout)) {
            m_record = stored;
            m_loaded = 1;
        }
    }
    return m_loaded;
}

void FinPIStem::InitAltRecord() {
    m_record = STHG{};
    m_loaded = 0;
}

void FinPIStem::RevertToDefault() {
    m_record = STHG{};
}

tbool FinPIStem::IsAltRecordEmpty() const {
    const STHG zero{};
    return std::memcmp(&m_record, &zero, sizeof zero) == 0;
}

FinPIUtil::enumSTEM_DIRECTION FinPIStem::Known(FinPIUtil::enumSTEM_DIRECTION dir) const {
    return dir == FinPIUtil::STEMDIR_UNKNOWN ? m_entry.StemDirection(1) : dir;
}

twobyte FinPIStem::Offset(FinPIUtil::enumSTEM_DIRECTION dir) const {
    return dir == FinPIUtil::STEMDIR_UP ? m_record.upOffset : m_record.downOffset;
}

void FinPIStem::SetOffsets(FinPIUtil::enumSTEM_DIRECTION dir, long offset) {
    const bool up = dir == FinPIUtil::STEMDIR_UP;
    m_record.upOffset = up ? Saturated(offset) : 0;
    m_record.downOffset = up ? 0 : Saturated(offset);
}

void FinPIStem::SetStemOffset(long offset, FinPIUtil::enumSTEM_DIRECTION dir) {
    SetOffsets(Known(dir), offset);
}

bool FinPIStem::LengthFromMetrics(FinPIUtil::enumSTEM_DIRECTION dir, long* length) const {
    EEntryMetrics em{};
    EMeasureMetrics mm{};
    if (!m_entry.GetEntryMetrics(&em, 0, &mm)) {
        return Raise(FinPINoEntryMetrics("FinPIStem::StemLength", m_entry.Slot(), m_entry.Inst(),
                                         m_entry.Meas(), m_entry.Layer()));
    }
    // A down stem measures to its rectangle's bottom, and any other direction to its top.
    const double tip = dir == FinPIUtil::STEMDIR_DOWN ? em.stemRect.bottom : em.stemRect.top;
    const double scale = mm.stretch / kFullScale;
    // The tip is unscaled by the measure's stretch, halved, rounded and doubled, so 2h is even.
    // With stretch 10000, a tip of 51 and staffTop 10, the half is 20.5, which rounds to 21 and
    // doubles to 42 before 12 EVPU per step of the stem-side note come off.
    const double half = (tip / scale - mm.staffTop) * 0.5;
    const long h = std::lround(half);
    *length = 2 * h - kStepHeight * m_entry.StemSideStaffPos(dir, nullptr);
    return true;
}

long FinPIStem::GetStemLengthFromMetrics(FinPIUtil::enumSTEM_DIRECTION dir) {
    long length = 0;
    return LengthFromMetrics(Known(dir), &length) ? length : 0;
}

bool FinPIStem::DrawnLength(FinPIUtil::enumSTEM_DIRECTION dir, long* length) const {
    long shown = 0;
    if (!LengthFromMetrics(dir, &shown)) {
        return false;
    }
    *length = shown;
    const long unaltered = shown - Offset(dir);
    // The unaltered part is left as drawn when it already sits on a half-space, when the entry is
    // in a beam, or when either preference word is itself off the half-space grid.
    if (unaltered % kHalfSpace == 0 || m_entry.IsInBeam() || m_stemPrefs[kNormalStemWord] % kHalfSpace != 0 ||
        m_stemPrefs[kStemPrefsWord10] % kHalfSpace != 0) {
        return true;
    }
    *length = shown - (unaltered - RoundToMultiple(unaltered, kHalfSpace));
    return true;
}

long FinPIStem::StemLength(FinPIUtil::enumSTEM_DIRECTION dir) {
    long length = 0;
    return DrawnLength(Known(dir), &length) ? length : 0;
}

long FinPIStem::SetStemLength(long length, FinPIUtil::enumSTEM_DIRECTION dir) {
    dir = Known(dir);
    long current = 0;
    if (DrawnLength(dir, &current)) {
        // The offset grows by the gap between the wanted and drawn lengths: drawn 42, offset 0 and
        // wanted 48 give offset 6, and the other direction's offset is cleared.
        SetOffsets(dir, Offset(dir) + (length - current));
    }
    return current;
}

long FinPIStem::DefaultStemLen(FinPIUtil::enumSTEM_DIRECTION dir) {
    dir = Known(dir);
    long length = 0;
    // The default length is the drawn length less the held offset.
    return DrawnLength(dir, &length) ? length - Offset(dir) : 0;
}

tbool FinPIStem::CreateAltRecord() {
    if (!m_loaded) {
        // The stored record is created from the held one; only an unloaded stem creates, so a
        // second call does nothing.
        m_loaded = m_entry.CreateEntryDetail(Tag(), &m_record, sizeof m_record, kStemLayout) ? 1 : 0;
        if (!m_loaded) {
            return Raise(FinPISaveEDataFailed("FinPIStem::CreateAltRecord", Tag()));
        }
    }
    return m_loaded;
}

tbool FinPIStem::SaveAltRecord() {
    // A stem with no loaded record writes nothing and still succeeds.
    if (m_loaded && !m_entry.SaveEntryDetail(Tag(), 0, &m_record, sizeof m_record, kStemLayout)) {
        return Raise(FinPISaveEDataFailed("FinPIStem::SaveAltRecord", Tag()));
    }
    return 1;
}

tbool FinPIStem::DeleteAltRecord() {
    if (!m_loaded) {
        return 1;
    }
    bool deleted = false;
    // Deleting repeats until the host refuses, so every stored record under this tag goes; the
    // call fails only when none was deleted.
    while (m_entry.DeleteEntryDetail(Tag(), 0, kStemLayout)) {
        deleted = true;
    }
    if (!deleted) {
        return Raise(FinPIDeleteEDataFailed("FinPIStem::DeleteAltRecord", Tag()));
    }
    InitAltRecord();
    return 1;
}

tbool FinPIStem::CommitAltRecord(FinPIEntryPtr& entry) {
    EXENTRY* record = entry.Entry();
    if (IsAltRecordEmpty()) {
        // An empty record that was never loaded deletes nothing and succeeds.
        if (!DeleteAltRecord()) {
            return 0;
        }
        // The flag is changed on the record of entry, not of m_entry, and only when m_entry no
        // longer reports stem details.
        if (record && !m_entry.HasStemDetails()) {
            record->flags &= ~FX_ENTRY_STEM_DETAILS;
        }
        return 1;
    }
    // A non-empty record is saved over the stored one when loaded and created otherwise, and only
    // after that does it set the entry's flag.
    if (!(m_loaded ? SaveAltRecord() : CreateAltRecord())) {
        return 0;
    }
    if (record) {
        record->flags |= FX_ENTRY_STEM_DETAILS;
    }
    return 1;
}
