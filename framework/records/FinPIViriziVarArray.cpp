/*
 * Moves an array record between its buffer and the host, which keeps it as consecutive 12-byte
 * elements of one number, through QLFX_MiscOtherDataIO. Writes and deletes first make the record's
 * document current through FinPIDocSwitch, and they do nothing in the host when that switch is not
 * reached.
 */
#include "FinPIViriziVarArray.h"

#include <algorithm>

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIUtil.h"

namespace {

constexpr long kLargestArray = 0x7FFFFFFF;

}  // namespace

long FinPIViriziVarArray::GetSize() const {
    EDataID id{};
    SetEDataID(id);
    // A load with no buffer and the largest limit; its result is taken as the array's byte count.
    return FinPIUtil::QLFX_MiscOtherDataIO(FinPIUtil::IO_LOAD, Tag(), id, nullptr, kLargestArray);
}

tbool FinPIViriziVarArray::SetArrayAllocation(ufourbyte bytes) {
    // Rounds up to whole elements: 25 bytes are 2 + 1 = 3 elements, a 36-byte buffer.
    const ufourbyte elements = bytes / kElementSize + (bytes % kElementSize != 0 ? 1 : 0);
    return AllocPtr(elements * kElementSize);
}

short FinPIViriziVarArray::MaxActualInci() const {
    // A 24-byte buffer gives (24 - 1) / 12 = 1; a 12-byte buffer gives 0.
    return Size() == 0 ? 0 : static_cast<short>((Size() - 1) / kElementSize);
}

ufourbyte FinPIViriziVarArray::BytesToCommit() const {
    return std::min(Size(), m_commitLimit);
}

twobyte FinPIViriziVarArray::ElementsToCommit() const {
    return static_cast<twobyte>((BytesToCommit() + kElementSize - 1) / kElementSize);
}

tbool FinPIViriziVarArray::Load() {
    if (IsLoaded()) {
        return 1;
    }
    const long size = GetSize();
    // An empty array or a failed allocation loads nothing.
    if (size == 0 || !AllocPtr(static_cast<ufourbyte>(size))) {
        return 0;
    }
    EDataID id{};
    SetEDataID(id);
    // Only a nonzero result marks the buffer loaded and ties it to the current document.
    if (FinPIUtil::QLFX_MiscOtherDataIO(FinPIUtil::IO_LOAD, Tag(), id, Ptr(), DataSize()) != 0) {
        SetLoaded(1);
        TakeCurrentDocument();
    }
    return IsLoaded();
}

// A loaded array steps from its last element, which lies MaxActualInci elements after its first.
tbool FinPIViriziVarArray::LoadNext() {
    if (IsLoaded()) {
        Init(static_cast<short>(Inci() + MaxActualInci()));
    }
    EDataID id{};
    SetEDataID(id);
    if (FinPIUtil::QLFX_MiscOtherDataIO(FinPIUtil::IO_LOADNEXT, Tag(), id, nullptr, kElementSize) == 0) {
        return 0;
    }
    GetFromEDataID(id);
    // Init frees the old buffer, so Load sizes a new one for the next array.
    Init(Inci());
    return Load();
}

void FinPIViriziVarArray::DeleteFrom(EDataID id) const {
    while (FXBinding::DeleteEData(Tag(), &id, static_cast<fourbyte>(LayoutVersion()))) {
    }
}

// The old tail starts after the saved elements, counted from the array's own first instance.
tbool FinPIViriziVarArray::Save() {
    const FinPIDocSwitch here(DocumentID());
    EDataID id{};
    SetEDataID(id);
    if (!here.Reached() ||
        FinPIUtil::QLFX_MiscOtherDataIO(FinPIUtil::IO_SAVE, Tag(), id, Ptr(), BytesToCommit()) == 0) {
        return 0;
    }
    SetEDataID(id);
    // The save may rewrite id, so it is rebuilt. With Inci 5 and 3 elements written, deletion
    // starts at instance 8.
    id.other.inci = static_cast<twobyte>(Inci() + ElementsToCommit());
    DeleteFrom(id);
    return 1;
}

tbool FinPIViriziVarArray::Create() {
    const FinPIDocSwitch here(DocumentID());
    EDataID id{};
    SetEDataID(id);
    if (!here.Reached() ||
        FinPIUtil::QLFX_MiscOtherDataIO(FinPIUtil::IO_CREATE, Tag(), id, Ptr(), BytesToCommit()) == 0) {
        return 0;
    }
    // The host leaves id past the new elements: an answer of 10 after 3 elements steps back to
    // first instance 7.
    id.other.inci = static_cast<twobyte>(id.other.inci - ElementsToCommit());
    GetFromEDataID(id);
    return Load();
}

tbool FinPIViriziVarArray::Delete() {
    const FinPIDocSwitch here(DocumentID());
    EDataID id{};
    SetEDataID(id);
    if (here.Reached()) {
        DeleteFrom(id);
    }
    // The wrapper becomes a new record even when the switch was not reached, and Delete reports
    // success.
    InitNew(0);
    return 1;
}
