/*
 * Reads the staff-wide and layer-wide fields a frame needs, and keeps one StaffWide per staff and
 * layer in a single process-wide cache. The cache belongs to one record store, document ID and
 * host version at a time, and a change of any of them empties it. Each StaffWide makes its lookups
 * through its own RecordReads, so SharedStaffWide can tell when a kept object has gone stale and
 * build a fresh one in its place.
 */
#include "StaffWide.h"

#include <cstddef>
#include <unordered_map>
#include <utility>

#include "RecordFields.h"
#include "RecordLayouts.h"
#include "StaffRecordLayouts.h"

namespace fxengine {
namespace {

// The preference tag depends on the high word of the host version. Concert pitch counts as shown
// only when the record exists and its first word is 0; a missing record gives false.
bool ShowsConcertPitch(RecordReads& records, ufourbyte hostVersion) {
    const EXTAG tag =
        (hostVersion >> 16) <= concertpitch::kLastOldHostWord ? concertpitch::kOldTag : concertpitch::kTag;
    const RecordBytes* prefs = records.Find(tag, {.number = kDocumentRecordNumber});
    return prefs && ReadField<twobyte>(*prefs, 0) == 0;
}

// The kept fields by staff and layer, for one store and host version at a time.
struct KeptStaffWide {
    const RecordStore* records = nullptr;
    utwobyte document = 0;
    ufourbyte hostVersion = 0;
    std::unordered_map<std::uint32_t, std::shared_ptr<StaffWide>> byStaff;
};

KeptStaffWide& Kept() {
    static KeptStaffWide kept;
    return kept;
}

// Puts the staff in the high 16 bits and the layer in the low 16: staff 3, layer 2 gives
// 0x00030002. Both pass through utwobyte first, so a negative value fills only its own half.
std::uint32_t StaffLayer(const FrameKey& key) {
    return static_cast<std::uint32_t>(static_cast<utwobyte>(key.staff)) << 16 |
           static_cast<utwobyte>(key.layer);
}

}  // namespace

StaffWide::StaffWide(const RecordStore& records, const FrameKey& key, ufourbyte hostVersion)
    : m_reads(records) {
    // An empty record used when a lookup finds nothing, so every ReadField below reads 0 without a
    // null check. All lookups go through m_reads, which lets Unchanged see every record read here,
    // including the concert-pitch preference.
    static const RecordBytes kMissing;
    const auto stored = [this](EXTAG tag, const RecordKey& recordKey) -> const RecordBytes& {
        const RecordBytes* bytes = m_reads.Find(tag, recordKey);
        return bytes ? *bytes : kMissing;
    };
    const RecordBytes& staff = stored(staffspec::kTag, {.number = static_cast<std::uint16_t>(key.staff)});
    m_fields.altNotation = ReadField<std::uint16_t>(staff, staffnotation::kAltNotation);
    m_fields.stemFlags = ReadField<std::uint16_t>(staff, staffnotation::kStemFlags);
    m_fields.flags = ReadField<std::uint16_t>(staff, staffnotation::kFlags);
    m_fields.transposition = ReadField<std::uint16_t>(staff, staffnotation::kTransposition);
    m_fields.middleLine = ReadField<twobyte>(staff, staffnotation::kMiddleLine);
    m_fields.transposedClef = ReadField<std::uint8_t>(staff, staffnotation::kTransposedClef);
    for (std::size_t byte = 0; byte < m_fields.restPositions.size(); ++byte) {
        m_fields.restPositions[byte] = ReadField<std::int8_t>(staff, staffnotation::kRestPositions + byte);
    }
    const RecordBytes& layer = stored(layerprefs::kTag, {.number = static_cast<std::uint16_t>(key.layer)});
    m_fields.layerFlags = ReadField<std::uint16_t>(layer, layerprefs::kFlags);
    m_fields.layerRestOffset = ReadField<twobyte>(layer, layerprefs::kRestOffset);
    m_fields.concertPitch = ShowsConcertPitch(m_reads, hostVersion);
    const RecordBytes& beams = stored(beamprefs::kTag, {.number = kDocumentRecordNumber});
    m_fields.beamStyle = ReadField<twobyte>(beams, beamprefs::kStyle);
    m_fields.beamOptions = ReadField<std::uint16_t>(beams, beamprefs::kOptions);
}

std::shared_ptr<StaffWide> SharedStaffWide(const Document& document, const FrameKey& key,
                                           ufourbyte hostVersion) {
    KeptStaffWide& kept = Kept();
    const RecordStore& records = document.Records();
    if (kept.records != &records || kept.document != document.Id() || kept.hostVersion != hostVersion) {
        kept.byStaff.clear();
        kept.records = &records;
        kept.document = document.Id();
        kept.hostVersion = hostVersion;
    }
    // operator[] inserts an empty pointer on first use, and the next check fills it. A stale entry
    // is replaced rather than changed, so callers still holding the old object keep what it read.
    std::shared_ptr<StaffWide>& wide = kept.byStaff[StaffLayer(key)];
    if (!wide || !wide->Unchanged()) {
        wide = std::make_shared<StaffWide>(records, key, hostVersion);
    }
    return wide;
}

void ForgetStaffWide() {
    KeptStaffWide& kept = Kept();
    kept.byStaff.clear();
    // Clearing records as well sends the next SharedStaffWide call down the reset path.
    kept.records = nullptr;
}

}  // namespace fxengine
