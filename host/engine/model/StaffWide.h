// What every frame of a staff's layer reads alike: the staff's record, the layer's preferences, whether
// the document shows concert pitch and the beam preferences. They are read once for the frames of a staff,
// through reads of their own, and kept while those reads would find the same.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Document.h"
#include "FXFrames.h"
#include "RecordReads.h"

namespace fxengine {

// The fields read, 0 for a record or a field that is missing.
struct StaffWideFields {
    std::uint16_t altNotation = 0;
    std::uint16_t stemFlags = 0;
    std::uint16_t flags = 0;
    std::uint16_t transposition = 0;
    twobyte middleLine = 0;
    std::uint8_t transposedClef = 0;
    std::array<std::int8_t, 4> restPositions{};  // by duration, longest first
    std::uint16_t layerFlags = 0;
    twobyte layerRestOffset = 0;
    bool concertPitch = false;
    twobyte beamStyle = 0;
    std::uint16_t beamOptions = 0;
};

class StaffWide {
public:
    // The fields of the staff and layer of key in records, which must outlive this object, for a host of
    // the version.
    StaffWide(const RecordStore& records, const FrameKey& key, ufourbyte hostVersion);
    StaffWide(const StaffWide&) = delete;
    StaffWide& operator=(const StaffWide&) = delete;

    const StaffWideFields& Fields() const { return m_fields; }
    // Whether reading the records again would find the same.
    bool Unchanged() { return m_reads.Unchanged(); }

private:
    RecordReads m_reads;
    StaffWideFields m_fields;
};

// The fields of the staff and layer of key in the document, kept for the frames asked next: read again
// when a record they were read from has changed, or for another document or host version.
std::shared_ptr<StaffWide> SharedStaffWide(const Document& document, const FrameKey& key,
                                           ufourbyte hostVersion);
// Forgets what SharedStaffWide keeps; those still holding one keep it.
void ForgetStaffWide();

}  // namespace fxengine
