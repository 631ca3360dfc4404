// An owning buffer for one saved setting: its header and the settings record after it.
#pragma once

#include <vector>

#include "SavedSettingData.h"

class SavedSettingPtr {
public:
    // A zero-filled saved setting with room for a record of recordSize bytes and its header filled in.
    explicit SavedSettingPtr(short recordSize);

    // Reads saved setting `number` (a store number) into the buffer; returns the stored length, 0 when
    // nothing usable is stored. A stored header of another size is shown as an incompatibility error.
    long GetFromFile(short number);
    // Writes the buffer under `number`; with setHeader the size, header size and host version first.
    void PutToFile(short number, short setHeader);
    void DeleteFromFile(short number) const;
    void DeleteSavedSetting();

    short Size() const { return static_cast<short>(m_buffer.size()); }
    tbool Written() const { return m_written; }
    SavedSettingData* Header();
    const SavedSettingData* Header() const;
    unsigned char* Record();

private:
    std::vector<unsigned char> m_buffer;
    tbool m_written = 0;
};
