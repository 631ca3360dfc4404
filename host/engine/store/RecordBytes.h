// The bytes of one record, as the document stores them.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace fxengine {

using RecordBytes = std::vector<std::uint8_t>;

// Bytes that many records hold as one copy, saved with each of their keys: they stay as they are, and a
// record given other bytes then holds its own.
class SharedRecordBytes {
public:
    explicit SharedRecordBytes(RecordBytes bytes)
        : m_bytes(std::make_shared<RecordBytes>(std::move(bytes))) {}
    const RecordBytes& Bytes() const { return *m_bytes; }

private:
    friend class TagRecords;
    std::shared_ptr<RecordBytes> m_bytes;
};

}  // namespace fxengine
