// The life cycle of a record wrapper: addressing, loading, stepping, creating, saving and deleting.
#include "FinPIViriziData.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIException.h"

// The document is taken from the host at construction. m_classVersion keeps the version the class
// was built for, so KnowsLayoutVersion still refuses later layouts after ChangeToStruct has
// changed m_version.
FinPIViriziData::FinPIViriziData(EXTAG tag, CMPER cmper1, CMPER cmper2, twobyte inci, ufourbyte version,
                                 twobyte zeroOnInit)
    : FinPIDoc(FXBinding::GetCurrentViriziDocument()),
      m_tag(tag),
      m_cmper1(cmper1),
      m_cmper2(cmper2),
      m_inci(inci),
      m_version(version),
      m_classVersion(version),
      m_zeroOnInit(zeroOnInit) {}

void FinPIViriziData::TakeCurrentDocument() {
    SetID(FXBinding::GetCurrentViriziDocument());
}

// A negative DataSize clears nothing.
void FinPIViriziData::ClearData() {
    if (void* data = DataBuffer()) {
        std::memset(data, 0, static_cast<std::size_t>(std::max(DataSize(), 0L)));
    }
}

// Record numbers stay as they are; only classes built with zeroOnInit lose their struct, and the
// wrapper is marked unloaded so that the next Load reads again.
void FinPIViriziData::Init(short inci) {
    if (m_zeroOnInit) {
        ClearData();
    }
    m_loaded = 0;
    m_inci = inci;
    TakeCurrentDocument();
}

tbool FinPIViriziData::IsNew() const {
    return m_inci == kNewInci;
}

void FinPIViriziData::InitNew(short inci) {
    m_cmper1 = kNewCmper;
    m_cmper2 = kNewCmper;
    Init(inci);
}

void FinPIViriziData::InitZero() {
    m_cmper1 = 0;
    m_cmper2 = 0;
    Init(0);
}

// A loaded wrapper is not read again, so a second Load returns the old contents; Init or LoadInci
// forces a fresh read.
tbool FinPIViriziData::Load() {
    if (!m_loaded && DataBuffer()) {
        EDataID id{};
        SetEDataID(id);
        ufourbyte size = static_cast<ufourbyte>(DataSize());
        m_loaded =
            FXBinding::LoadEData(m_tag, &id, DataBuffer(), &size, static_cast<fourbyte>(m_version)) ? 1 : 0;
    }
    // Success retakes the current document, even when no read was needed.
    if (m_loaded) {
        TakeCurrentDocument();
    }
    return m_loaded;
}

// The struct is cleared before the step (in classes that clear), so that a shorter record found there
// does not keep the tail of the record read before it.
tbool FinPIViriziData::LoadNext() {
    if (!DataBuffer()) {
        return 0;
    }
    m_loaded = 0;
    if (m_zeroOnInit) {
        ClearData();
    }
    // The step starts from the id the wrapper addresses now.
    return Step(FXBinding::NextEData);
}

tbool FinPIViriziData::Step(StepFn step) {
    EDataID id{};
    SetEDataID(id);
    if (!step(m_tag, &id, DataBuffer(), static_cast<ufourbyte>(DataSize()),
              static_cast<fourbyte>(m_version))) {
        // A failed step leaves the wrapper unloaded at kNewInci with its record numbers, so a
        // following Commit creates rather than saves.
        Init(kNewInci);
        return 0;
    }
    // The id that was found replaces the record numbers and instance, so repeated LoadNext calls
    // walk the records in the host's order.
    GetFromEDataID(id);
    m_loaded = 1;
    TakeCurrentDocument();
    return m_loaded;
}

tbool FinPIViriziData::LoadInci(short inci) {
    Init(inci);
    return Load();
}

tbool FinPIViriziData::LoadNextInci() {
    // Example: at inci 2 this tries inci 3; when that does not load, the wrapper is left unloaded
    // at kNewInci and 0 is returned.
    Init(static_cast<short>(m_inci + 1));
    if (!Load()) {
        Init(kNewInci);
    }
    return m_loaded;
}

tbool FinPIViriziData::LoadBefore(CMPER cmper, const char* function) {
    if (!DataBuffer()) {
        return Raise(FinPIAppError(function, "No data buffer exists."));
    }
    m_cmper1 = cmper;
    // The address is {cmper, inci 0}, and the backward step finds the record just before it.
    Init(0);
    return Step(FXBinding::PreviousEData);
}

tbool FinPIViriziData::LoadPrevCmper1(CMPER cmper) {
    return LoadBefore(cmper, "FinPIViriziData::LoadPrevCmper1");
}

tbool FinPIViriziData::LoadLastInci() {
    // Stepping back from {cmper1 + 1, 0} finds the last instance of cmper1: with instances 0 to 2
    // of record 5 it gives {5, 2}.
    return LoadBefore(static_cast<CMPER>(m_cmper1 + 1), "FinPIViriziData::LoadLastInci");
}

tbool FinPIViriziData::LoadWithDocumentSwitch() {
    const FinPIDocSwitch here(DocumentID());
    return here.Reached() ? Load() : 0;
}

tbool FinPIViriziData::Commit() {
    if (IsEmpty()) {
        // An all-zero struct counts as no record: a loaded one is deleted, and an unloaded one is
        // not created and the call succeeds.
        return m_loaded ? Delete() : 1;
    }
    return m_loaded ? Save() : Create();
}

tbool FinPIViriziData::Create() {
    if (!DataBuffer()) {
        return Raise(FinPIAppError("FinPIViriziData::Create", "No data buffer exists."));
    }
    if (m_loaded) {
        return Raise(FinPIAppError("FinPIViriziData::Create", "Attempted to Create but already Loaded."));
    }
    const FinPIDocSwitch here(DocumentID());
    EDataID id{};
    SetEDataID(id);
    // The record is made in the wrapper's own document. The id the host assigns is adopted and the
    // record is read back, and only that read decides success.
    if (here.Reached() && FXBinding::CreateEData(m_tag, &id, DataBuffer(), static_cast<ufourbyte>(DataSize()),
                                                 static_cast<fourbyte>(m_version))) {
        GetFromEDataID(id);
        TestLoad();
    }
    if (!m_loaded) {
        return Raise(FinPICreateEDataFailed("FinPIViriziData::Create", m_tag));
    }
    return m_loaded;
}

tbool FinPIViriziData::Save() {
    if (!DataBuffer()) {
        return Raise(FinPIAppError("FinPIViriziData::Save", "No data buffer exists."));
    }
    if (!m_loaded) {
        return Raise(FinPIAppError("FinPIViriziData::Save", "Attempted to Save but never Loaded."));
    }
    // The instance is saved before the call because only a record addressed as kNewInci takes the
    // id the host returns.
    const twobyte inci = m_inci;
    const FinPIDocSwitch here(DocumentID());
    EDataID id{};
    SetEDataID(id);
    if (!here.Reached() || !FXBinding::SaveEData(m_tag, &id, DataBuffer(), static_cast<ufourbyte>(DataSize()),
                                                 static_cast<fourbyte>(m_version))) {
        return Raise(FinPISaveEDataFailed("FinPIViriziData::Save", m_tag));
    }
    if (inci == kNewInci) {
        GetFromEDataID(id);
    }
    return 1;
}

tbool FinPIViriziData::Delete() {
    const FinPIDocSwitch here(DocumentID());
    EDataID id{};
    SetEDataID(id);
    // Unlike Save and Create, a failed delete raises nothing. Success leaves the wrapper unloaded
    // at kNewInci.
    if (!here.Reached() || !FXBinding::DeleteEData(m_tag, &id, static_cast<fourbyte>(m_version))) {
        return 0;
    }
    Init(kNewInci);
    return 1;
}

tbool FinPIViriziData::CopyViriziData(const void* data, ufourbyte size) {
    void* buffer = DataBuffer();
    // At most DataSize bytes are copied; a shorter source leaves the tail of the struct unchanged,
    // and the call returns 1 even when nothing is copied.
    const auto count = std::min<long>(static_cast<long>(size), DataSize());
    if (buffer && data && count > 0) {
        std::memcpy(buffer, data, static_cast<std::size_t>(count));
    }
    return 1;
}

void FinPIViriziData::GetViriziData(void* buf, ufourbyte size) const {
    const void* buffer = DataBuffer();
    const auto count = std::min<long>(static_cast<long>(size), DataSize());
    if (buffer && buf && count > 0) {
        std::memcpy(buf, buffer, static_cast<std::size_t>(count));
    }
}

tbool FinPIViriziData::CopyAttributes(const FinPIViriziData& other) {
    return CopyViriziData(other.DataBuffer(), static_cast<ufourbyte>(std::max(other.DataSize(), 0L)));
}

tbool FinPIViriziData::CopyButSaveIDs(const void* data, long size) {
    if (!data) {
        ClearData();
        return 1;
    }
    // The size is clamped into the range of ufourbyte before it is narrowed.
    return CopyViriziData(data, static_cast<ufourbyte>(std::clamp<long>(size, 0, UINT32_MAX)));
}

tbool FinPIViriziData::IsEmpty() const {
    const auto* bytes = static_cast<const unsigned char*>(DataBuffer());
    const long size = DataSize();
    // A wrapper with no buffer or a size of 0 counts as empty, which Commit treats as nothing to
    // keep.
    return !bytes || size <= 0 ||
           std::all_of(bytes, bytes + size, [](unsigned char byte) { return byte == 0; });
}

tbool FinPIViriziData::IsSame(const FinPIViriziData& other, FinPIViriziCache&) const {
    const long size = DataSize();
    // Different sizes never match, even when one is a prefix of the other; two size-0 structs
    // match, and when a buffer is missing they match only if both are.
    if (size != other.DataSize()) {
        return 0;
    }
    const void* mine = DataBuffer();
    const void* theirs = other.DataBuffer();
    if (size <= 0) {
        return 1;
    }
    if (!mine || !theirs) {
        return mine == theirs;
    }
    return std::memcmp(mine, theirs, static_cast<std::size_t>(size)) == 0;
}

tbool FinPIViriziData::IsSameExact(const FinPIViriziData& other, FinPIViriziCache& cache) const {
    // This calls the virtual IsSame, so a subclass override of IsSame also decides exact matches
    // unless IsSameExact is overridden as well.
    return IsSame(other, cache);
}

// The base refers to no other records, so there is nothing to cache or copy, and both calls
// succeed.
tbool FinPIViriziData::CacheDependentStructs(FinPIViriziCache&) const {
    return 1;
}

tbool FinPIViriziData::CopyDependentStructs(const FinPIViriziData&, FinPIViriziCache&, short) {
    return 1;
}
