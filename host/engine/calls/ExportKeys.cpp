// Host calls on keys and pitches: the key of a measure, concert or as a staff writes it, and the MIDI
// number of a note.
#include "Engine.h"
#include "Export.h"
#include "FXFunctions.h"
#include "MeasureFacts.h"
#include "Pitch.h"
#include "RecordFields.h"
#include "RecordLayouts.h"
#include "StaffRecordLayouts.h"
#include "VersionCheck.h"

using namespace fxengine;

namespace {

constexpr fourbyte kKeyCallVersion = 0;

std::uint16_t TranspositionWord(const RecordStore& records, twobyte staff) {
    const RecordBytes* spec = records.Find(staffspec::kTag, {.number = static_cast<std::uint16_t>(staff)});
    return spec ? ReadField<std::uint16_t>(*spec, staffnotation::kTransposition) : 0;
}

}  // namespace

// flag 0 gives the measure's concert key; flag 1 the key the staff shows, which a key-signature
// transposition moves by its interval. Callers pass version 0.
FX_EXPORT twobyte FX_GetKeySig(twobyte measure, twobyte staff, twobyte flag, fourbyte version) {
    CheckVersion("FX_GetKeySig", version, kKeyCallVersion);
    const Document* document = TheEngine().documents.Current();
    if (!document) {
        return kCMajor;
    }
    const twobyte concert = document->Content().facts.Key(measure);
    return flag == 1 ? WrittenKey(concert, TranspositionWord(document->Records(), staff)) : concert;
}

FX_EXPORT twobyte FX_NoteToMidi(const EXNOTE* note, twobyte key, fourbyte version) {
    CheckVersion("FX_NoteToMidi", version);
    return note ? MidiNumber(*note, key) : -1;
}
