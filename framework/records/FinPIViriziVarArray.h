// A variable-length record that the host keeps as consecutive 12-byte records of one record number,
// instances counting up from the wrapper's own; the buffer holds them end to end.
#pragma once

#include "FinPIViriziVarLen.h"

class FinPIViriziVarArray : public FinPIViriziVarLen {
public:
    static constexpr ufourbyte kElementSize = 12;

    using FinPIViriziVarLen::FinPIViriziVarLen;

    // Bytes the host holds for this array.
    long GetSize() const;
    // Resizes the buffer to bytes rounded up to whole elements.
    tbool SetArrayAllocation(ufourbyte bytes);
    // Index of the last element in the buffer, counted from the array's first; 0 when empty.
    short MaxActualInci() const;
    // The bytes that Save and Create write: the buffer, at most the commit limit.
    ufourbyte BytesToCommit() const;
    void SetCommitLimit(ufourbyte bytes) { m_commitLimit = bytes; }

    tbool Load() override;
    // Steps to the array after this one.
    tbool LoadNext() override;
    // Writes the elements and deletes the ones that an array that was longer had after them.
    tbool Save() override;
    tbool Create() override;
    // Deletes every element from the array's first on.
    tbool Delete() override;

private:
    // Elements that BytesToCommit bytes take.
    twobyte ElementsToCommit() const;
    // Deletes the records from id on; they close up, so the same id is deleted until none is left.
    void DeleteFrom(EDataID id) const;

    ufourbyte m_commitLimit = 0xFFFFFFFF;
};

template <class T>
class FinPIViriziVarArrayTemplate : public FinPIViriziVarArray {
public:
    using FinPIViriziVarArray::FinPIViriziVarArray;
};
