// A staff as a record together with the records that hang off it: loading, writing, creating and
// deleting them as one.
#include <algorithm>
#include <cstring>

#include "FinPIException.h"
#include "FinPIStaff.h"
#include "FinPIStaffRaw.h"

namespace {

// The whole staff struct: CopyButSaveIDs clears and copies no more than this.
constexpr long kRecordSize = sizeof(EDTStaffSpec2012);

}  // namespace

// createRaw chooses, in Create, between the full record and the short raw form.
FinPIStaff::FinPIStaff(CMPER staff, short createRaw)
    : FinPIOtherTemplate(staff, 0),
      m_createRaw(createRaw),
      m_dependents(FinPIStaffDependents::kStaffTags, staff) {
    UpdateTags();
}

// Points each dependent record at the tag and number that FinPIStaffRedirect::Of picks from the
// staff's redirect field, so it must run again whenever those fields may have changed (after a
// load or a commit).
void FinPIStaff::UpdateTags() {
    const CMPER staff = Cmper1();
    const auto full =
        FinPIStaffRedirect::Of(fullNamePositionRedirect, FinPIStaffDependents::kStaffTags.fullNamePos,
                               FinPIDrumStaff::kTagHigh, staff);
    m_dependents.fullNamePos.Rekey(full.tag, full.number);
    const auto abbr =
        FinPIStaffRedirect::Of(abbrNamePositionRedirect, FinPIStaffDependents::kStaffTags.abbrNamePos,
                               FinPIDrumStaff::kTagHigh, staff);
    m_dependents.abbrNamePos.Rekey(abbr.tag, abbr.number);
    const auto shapes = FinPIStaffRedirect::Of(shapeNoteRedirect, FinPIShapeNotes::kStaffTag,
                                               FinPIShapeNotes::kTagHigh, staff);
    // Every duration class of shape notes shares the one key.
    for (int durationClass = 0; durationClass < FinPIShapeNotes::kDurationClasses; ++durationClass) {
        m_dependents.ShapeNotes(durationClass).Rekey(shapes.tag, shapes.number);
    }
    const auto drum =
        FinPIStaffRedirect::Of(drumStaffRedirect, EDTDrumStaff2010_TAG, FinPIDrumStaff::kTagHigh, staff);
    m_dependents.drumStaff.Rekey(drum.tag, drum.number);
}

// Brings the dependents in line with the staff just read; their own results are ignored and it
// always gives 1.
tbool FinPIStaff::OnLoadSuccessful() {
    UpdateTags();
    for (FinPINamePos* pos : {&m_dependents.fullNamePos, &m_dependents.abbrNamePos}) {
        pos->Init(0);
        pos->Load();
    }
    FinPIFretInstrument& instrument = m_dependents.fretInstrument;
    // The fret instrument is reset to a new record first, so a staff without tablature keeps no
    // instrument of the staff read before.
    instrument.SetCmper1(kNewCmper);
    instrument.Init(0);
    if ((flags & kTablatureFlag) && fretInstrument != 0) {
        instrument.SetCmper1(static_cast<CMPER>(fretInstrument));
        instrument.Load();
    }
    m_dependents.drumStaff.Init(0);
    LoadDrumStaff();
    return 1;
}

tbool FinPIStaff::Load() {
    return FinPIOtherTemplate::Load() && OnLoadSuccessful();
}

tbool FinPIStaff::LoadNext() {
    if (!FinPIOtherTemplate::LoadNext()) {
        return 0;
    }
    // Names and shape notes read before belong to the staff before.
    m_namesLoaded = 0;
    m_shapeNotesLoaded = 0;
    return OnLoadSuccessful();
}

tbool FinPIStaff::LoadCheckCachePtr(FinPIViriziCache* cache) {
    return cache ? LoadCheckCache(*cache) : Load();
}

// Names and the tablature instrument are written before the staff record, since saving them can
// change the ids the record stores; the tags are then redone because the committed redirect fields
// key the name positions and shape notes.
tbool FinPIStaff::Commit() {
    if (!m_writable) {
        return Raise(FinPIAppError("FinPIStaff::Commit", "Cannot modify a virtual staff."));
    }
    if (!SaveNames() || !SaveTabInstrument() || !FinPIOtherTemplate::Commit()) {
        return 0;
    }
    UpdateTags();
    if (!SaveNamePoss() || !SaveNoteShapes()) {
        return 0;
    }
    // A drum staff put into the staff is written with it; one never given is left alone.
    return m_dependents.drumStaff.IsEmpty() ? 1 : SaveDrumStaff();
}

tbool FinPIStaff::Create() {
    if (!m_createRaw) {
        return FinPIOtherTemplate::Create();
    }
    // The raw form takes at most its own share of this staff's data; when the host then holds it,
    // the full record is read back.
    FinPIStaffRaw raw(Cmper1());
    raw.CopyViriziData(DataBuffer(), static_cast<ufourbyte>(std::min<long>(raw.DataSize(), DataSize())));
    if (!raw.Commit()) {
        return 0;
    }
    return raw.IsLoaded() ? Load() : 1;
}

tbool FinPIStaff::Delete() {
    // Names are read first so that DeleteNames finds them loaded; dependents never loaded are left
    // as they are, and the staff record goes last.
    if (fullNameText != 0 || abbrNameText != 0) {
        LoadNames();
    }
    if (!DeleteNames()) {
        return 0;
    }
    for (FinPIViriziData* dependent : {static_cast<FinPIViriziData*>(&m_dependents.fullNamePos),
                                       static_cast<FinPIViriziData*>(&m_dependents.abbrNamePos),
                                       static_cast<FinPIViriziData*>(&m_dependents.fretInstrument)}) {
        if (dependent->IsLoaded() && !dependent->Delete()) {
            return 0;
        }
    }
    if (!DeleteNoteShapes() || !DeleteDrumStaff()) {
        return 0;
    }
    return FinPIOtherTemplate::Delete();
}

// The argument is ignored; clearing the loaded marks makes the next LoadNames and LoadNoteShapes
// ask the host again.
void FinPIStaff::Init(short) {
    FinPIOtherTemplate::Init(0);
    m_dependents.fullName.Init(0);
    m_dependents.abbrName.Init(0);
    m_namesLoaded = 0;
    m_shapeNotesLoaded = 0;
}

tbool FinPIStaff::CopyButSaveIDs(const void* data, long size) {
    if (size < 0) {
        return 0;
    }
    // Kept across the copy: the name text ids, the fret instrument id and bytes 84 to 100.
    // Example: 40 bytes of data fill bytes 0 to 39 and leave the rest zero, except what is kept.
    const twobyte full = fullNameText;
    const twobyte abbr = abbrNameText;
    const twobyte instrument = fretInstrument;
    // Offsets 84 to 100: the word kept beside the redirections and the redirections themselves.
    constexpr std::size_t kKeptFirst = offsetof(EDTStaffSpec2012, word84);
    constexpr std::size_t kKeptEnd =
        offsetof(EDTStaffSpec2012, abbrNamePositionRedirect) + 2 * sizeof(utwobyte);
    auto* bytes = static_cast<unsigned char*>(DataBuffer());
    unsigned char kept[kKeptEnd - kKeptFirst];
    std::memcpy(kept, bytes + kKeptFirst, sizeof kept);
    std::memset(bytes, 0, kRecordSize);
    if (data) {
        std::memcpy(bytes, data, static_cast<std::size_t>(std::min(size, kRecordSize)));
    }
    fullNameText = full;
    abbrNameText = abbr;
    fretInstrument = instrument;
    std::memcpy(bytes + kKeptFirst, kept, sizeof kept);
    return 1;
}

void FinPIStaff::InitForPutSerialized() {
    // Null data: the record is cleared down to the kept ids.
    CopyButSaveIDs(nullptr, kRecordSize);
}

tbool FinPIStaff::LoadNames() const {
    if (m_namesLoaded) {
        return 1;
    }
    // A failure leaves m_namesLoaded 0, so the next call tries again.
    if (!FinPIStaffDependents::LoadName(m_dependents.fullName, fullNameText) ||
        !FinPIStaffDependents::LoadName(m_dependents.abbrName, abbrNameText)) {
        return 0;
    }
    m_namesLoaded = 1;
    return 1;
}

tbool FinPIStaff::SaveOneName(FinPIText& text, short& id) {
    return FinPIStaffDependents::SaveName(text, id);
}

tbool FinPIStaff::SaveNames() {
    // Names never read are not written, so their ids stay as stored.
    if (!m_namesLoaded) {
        return 1;
    }
    // The id is passed by reference, so the record field takes whatever id SaveName leaves in it.
    return SaveOneName(m_dependents.fullName, fullNameText) &&
           SaveOneName(m_dependents.abbrName, abbrNameText);
}

tbool FinPIStaff::DeleteNames() {
    for (FinPIText* text : {&m_dependents.fullName, &m_dependents.abbrName}) {
        if (text->IsLoaded() && !text->Delete()) {
            return 0;
        }
    }
    return 1;
}

tbool FinPIStaff::GetNamePosInfo(FinPINamePos& pos) {
    return pos.Load();
}

tbool FinPIStaff::SaveOneNamePos(FinPINamePos& pos) {
    return pos.Commit();
}

tbool FinPIStaff::SaveNamePoss() {
    return SaveOneNamePos(m_dependents.fullNamePos) && SaveOneNamePos(m_dependents.abbrNamePos);
}

tbool FinPIStaff::SaveTabInstrument() {
    FinPIFretInstrument& instrument = m_dependents.fretInstrument;
    // Without the tablature flag the instrument id is cleared and nothing is written.
    if (!(flags & kTablatureFlag)) {
        fretInstrument = 0;
        return 1;
    }
    if (!instrument.Commit()) {
        return 0;
    }
    // An instrument the host does not hold after committing turns tablature off.
    if (instrument.IsLoaded()) {
        fretInstrument = static_cast<twobyte>(instrument.Cmper1());
    } else {
        flags &= static_cast<utwobyte>(~kTablatureFlag);
        fretInstrument = 0;
    }
    return 1;
}

tbool FinPIStaff::LoadNoteShapes() const {
    // Without the flag it gives 0 but counts as read, so SaveNoteShapes will not skip it.
    if (!(flags & kShapeNotesFlag)) {
        m_shapeNotesLoaded = 1;
        return 0;
    }
    if (m_shapeNotesLoaded) {
        // A later call reports whether every duration class was read.
        return m_dependents.ShapeNotesLoaded() == FinPIShapeNotes::kDurationClasses;
    }
    m_shapeNotesLoaded = 1;
    return m_dependents.LoadShapeNotes();
}

tbool FinPIStaff::SaveNoteShapes() {
    if (!m_shapeNotesLoaded) {
        return 1;
    }
    // A flag cleared since reading removes the details.
    if (!(flags & kShapeNotesFlag)) {
        return DeleteNoteShapes();
    }
    if (!m_dependents.CommitShapeNotes()) {
        return 0;
    }
    // When no class ends up stored, the flag is cleared and the staff record written again.
    if (m_dependents.ShapeNotesLoaded() == 0) {
        flags &= static_cast<utwobyte>(~kShapeNotesFlag);
        return Save();
    }
    return 1;
}

tbool FinPIStaff::DeleteNoteShapes() {
    // Details the staff has not read (a staff without the flag reads none) are found first.
    m_dependents.LoadShapeNotes();
    m_shapeNotesLoaded = 1;
    return m_dependents.DeleteShapeNotes();
}

tbool FinPIStaff::PutShapeNoteField(FinPIShapeNotes& notes, const void* data, long size) {
    // Nothing is copied, yet 1 is given, when the flag is off, data is null, or data is shorter
    // than one class.
    if (!(flags & kShapeNotesFlag) || !data || size < notes.DataSize()) {
        return 1;
    }
    m_shapeNotesLoaded = 1;
    return notes.CopyViriziData(data, static_cast<ufourbyte>(notes.DataSize()));
}

tbool FinPIStaff::LoadDrumStaff() {
    // Without the percussion flag no drum staff is read and it gives 0.
    return (flags & kPercussionFlag) ? m_dependents.drumStaff.Load() : 0;
}

tbool FinPIStaff::SaveDrumStaff() {
    FinPIDrumStaff& drum = m_dependents.drumStaff;
    if (!(flags & kPercussionFlag)) {
        // Percussion turned off deletes a drum staff that was read.
        return drum.IsLoaded() ? drum.Delete() : 1;
    }
    if (!drum.Commit()) {
        return 0;
    }
    // A drum staff the host does not hold after committing turns percussion off, and the staff
    // record is written again.
    if (!drum.IsLoaded()) {
        flags &= static_cast<utwobyte>(~kPercussionFlag);
        return Save();
    }
    return 1;
}

tbool FinPIStaff::DeleteDrumStaff() {
    FinPIDrumStaff& drum = m_dependents.drumStaff;
    // Only a drum staff that was read is deleted; otherwise it gives 1.
    return drum.IsLoaded() ? drum.Delete() : 1;
}
