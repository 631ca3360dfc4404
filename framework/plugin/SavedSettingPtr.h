// An owning buffer for one saved setting: its header and the settings record after it. Saved settings
// are stored under code 'QLSC', number settings number + n and the name "Save Settings".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "SavedSettingData.h"

class SavedSettingPtr {
public:
    static constexpr ufourbyte kCode = 'QLSC';
    static constexpr const char* kStoreName = "Save Settings";
    // A stored name holds at most this many bytes of UTF-8 before its terminator.
    static constexpr std::size_t kMaxNameBytes = sizeof(SavedSettingData::name) - 1;

    // A zero-filled saved setting with room for a record of recordSize bytes and its header filled in;
    // empty for a negative size.
    explicit SavedSettingPtr(short recordSize);

    // Saved setting `number` (a store number) whole, as stored; empty when it is missing or unusable.
    // One written with another header layout shows the incompatibility error (through GetFromFile).
    static SavedSettingPtr Load(short number);

    // Reads saved setting `number` into the buffer: at most its size, the rest zero. Returns the stored
    // length; 0 when nothing is stored, or after showing the incompatibility error when the stored
    // header is not of this version's size. Nothing happens to an empty buffer.
    long GetFromFile(short number);

    // Writes the buffer under `number`; with setHeader the size, header size and host version first. A
    // failed write parks a settings-write error.
    void PutToFile(short number, short setHeader);
    void DeleteFromFile(short number) const;
    void DeleteSavedSetting();

    bool Empty() const { return m_buffer.empty(); }
    long Size() const { return static_cast<long>(m_buffer.size()); }
    // The length of the record after the header, as far as both the buffer and the header's total size
    // cover it.
    long RecordLength() const;
    // Whether the last write since ClearWritten succeeded.
    tbool Written() const { return m_written; }
    void ClearWritten() { m_written = 0; }
    SavedSettingData* Header();
    const SavedSettingData* Header() const;
    unsigned char* Record();
    const unsigned char* Record() const;

    // The name, read within its bytes even when no terminator is stored (UTF-8, else Mac Roman).
    std::u16string Name() const;
    // Stores the longest start of name whose UTF-8 fits the name field.
    void SetName(std::u16string_view name);
    // The number of leading units of name that SetName keeps.
    static std::size_t FittingNameUnits(std::u16string_view name);

private:
    explicit SavedSettingPtr(std::vector<unsigned char> bytes);

    std::vector<unsigned char> m_buffer;
    tbool m_written = 0;
};
