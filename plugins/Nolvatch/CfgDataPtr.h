// The owner of Nolvatch's settings record, whose length depends on its count of staves: a header
// (NolvatchConfig) followed by the staff records, in one buffer. A buffer that could not be made has size
// 0; every buffer made here holds a whole header and exactly count records.
#pragma once

#include "FXFrames.h"
#include "FXTypes.h"
#include "NolvatchConfig.h"

class CfgDataPtr {
public:
    static constexpr ufourbyte kHeaderSize = sizeof(NolvatchConfig);
    static constexpr ufourbyte kOldHeaderSize = sizeof(NolvatchConfig_V350);
    static constexpr ufourbyte kRecordSize = sizeof(NolvatchStaffUsed);
    // The largest record the settings store and the saved settings keep (their sizes are signed 16-bit).
    static constexpr ufourbyte kMaxSize = 0x7FFF;
    static constexpr twobyte kMaxCount = static_cast<twobyte>((kMaxSize - kHeaderSize) / kRecordSize);

    // No buffer.
    CfgDataPtr() = default;
    // A zeroed buffer for count records, its header filled in: total size, header size, the host version
    // value, count and record size. No buffer for a count below 0 or above kMaxCount.
    explicit CfgDataPtr(twobyte count);
    CfgDataPtr(const CfgDataPtr& other);
    CfgDataPtr& operator=(const CfgDataPtr& other);
    ~CfgDataPtr();

    // Copies the other buffer (none when it has none).
    void CopyCfgData(const CfgDataPtr& other);
    void DeleteCfgData();
    // A new buffer for count zeroed records with this buffer's header (its count and total size set
    // anew); false, leaving this buffer as it was, when it could not be made.
    tbool Reallocate(twobyte count);
    // The index of the first record of staff, -1 when none.
    twobyte IndexOfInst(twobyte staff) const;
    // Brings the buffer to the current layout: a current record stays, an older one is converted, and
    // anything else becomes an empty record (CfgDataPtr(0)), as does a record whose record size is not
    // 12 or whose count does not fit its length. The name is terminated at its field's last unit. False
    // when the buffer held no record of either layout.
    tbool Upgrade();
    // Takes length bytes as read from the settings store and upgrades them; false (an empty record) when
    // they are no record.
    tbool Load(const void* bytes, ufourbyte length);
    // Fills the records (count already set) from the slots of the region's list from its first slot: each
    // its slot's staff and distance from the slot above, the first its list's top distance. False when a
    // slot's row did not load (the error pending).
    tbool PopulateFromRegion(const EREGION& region);

    ufourbyte Size() const { return m_size; }
    void* Data() const { return m_data; }
    // The header and the records; null, and a count of 0, without a buffer.
    NolvatchConfig* Header() const;
    twobyte Count() const;
    NolvatchStaffUsed* Staff(twobyte index) const;

private:
    unsigned char* m_data = nullptr;
    ufourbyte m_size = 0;
};
