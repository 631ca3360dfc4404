// Nolvatch's settings record, stored with any bytes and any length: it is read within its stored length,
// taken only as a header of one of its two layouts with 12-byte staff records that all lie within what
// was stored, and otherwise read as no record at all.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "CfgDataPtr.h"
#include "FinPIException.h"
#include "FrameworkHost.h"
#include "FuzzSupport.h"

namespace {

twobyte StoredWord(const std::uint8_t* data, std::size_t size, std::size_t offset) {
    twobyte word = 0;
    if (offset + sizeof word <= size) {
        std::memcpy(&word, data + offset, sizeof word);
    }
    return word;
}

// Where the stored staff records begin, for a header of either layout; 0 for neither.
std::size_t StoredHeaderSize(const std::uint8_t* data, std::size_t size) {
    const auto header = static_cast<utwobyte>(StoredWord(data, size, 2));
    return header == CfgDataPtr::kHeaderSize || header == CfgDataPtr::kOldHeaderSize ? header : 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartFrameworkHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetFrameworkState();
    CfgDataPtr config;
    const tbool accepted = config.Load(data, static_cast<ufourbyte>(size));
    const NolvatchConfig* header = config.Header();
    fuzz::Require(header != nullptr, "a record read is always a whole header");
    fuzz::Require(
        header->headerSize == CfgDataPtr::kHeaderSize && header->recordSize == CfgDataPtr::kRecordSize,
        "a record read has the current layout");
    fuzz::Require(config.Size() == CfgDataPtr::kHeaderSize +
                                       CfgDataPtr::kRecordSize * static_cast<ufourbyte>(config.Count()) &&
                      header->totalSize == config.Size(),
                  "a record read holds exactly its count of staves");
    fuzz::Require(header->name[NolvatchConfig::kNameUnits - 1] == 0, "the name ends within its field");
    const std::size_t stored = StoredHeaderSize(data, size);
    if (!accepted) {
        fuzz::Require(config.Count() == 0, "what is no record reads as an empty one");
    } else {
        fuzz::Require(stored != 0, "only a header of a known layout is taken");
        const std::size_t count = static_cast<std::size_t>(config.Count());
        fuzz::Require(stored + CfgDataPtr::kRecordSize * count <= size, "every staff taken was stored");
        fuzz::Require(StoredWord(data, size, stored == CfgDataPtr::kHeaderSize ? 1060 : 164) == 12,
                      "only 12-byte staff records are taken");
        fuzz::Require(
            count == 0 || std::memcmp(config.Staff(0), data + stored, CfgDataPtr::kRecordSize * count) == 0,
            "the staves are the stored ones");
    }
    // A copy is the same record; a new count keeps the header and has room for its staves.
    const CfgDataPtr copy(config);
    fuzz::Require(copy.Size() == config.Size() && std::memcmp(copy.Data(), config.Data(), config.Size()) == 0,
                  "a copy holds the same bytes");
    CfgDataPtr resized(config);
    const twobyte count = static_cast<twobyte>(size % 7);
    fuzz::Require(resized.Reallocate(count) && resized.Count() == count &&
                      resized.Header()->setNumber == header->setNumber &&
                      resized.Size() ==
                          CfgDataPtr::kHeaderSize + CfgDataPtr::kRecordSize * static_cast<ufourbyte>(count),
                  "a new count keeps the header");
    if (config.Count() > 0) {
        const twobyte first = static_cast<twobyte>(config.Staff(0)->staff);
        fuzz::Require(config.IndexOfInst(first) == 0, "the first staff is found first");
    }
    FinPIPendingError::Discard();
    return 0;
}
