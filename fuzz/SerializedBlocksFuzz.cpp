// Serialized blocks read back with any bytes and any length: put into a record (PutSerialized) and into a
// loose record cache (PutSerializedToCache), for record classes with the default field list, their own
// field lists, a nested block and a nested record value. No read may leave the block, and a block that
// was put must serialize again into a block that puts the same record.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FXRecords.h"
#include "FinPIException.h"
#include "FinPIInstrumentUsed.h"
#include "FinPIMultiMeasRestPrefs.h"
#include "FinPIShape.h"
#include "FinPITiePrefs.h"
#include "FinPIViriziCache.h"
#include "FrameworkHost.h"
#include "FuzzSupport.h"
#include "NestingText.h"
#include "TestRecords.h"

namespace {

std::vector<std::uint8_t> BlockOf(const FinPISerializableObject& object) {
    std::vector<std::uint8_t> block(static_cast<std::size_t>(object.GetSerializedSize()));
    fuzz::Require(!block.empty() && object.GetSerialized(block.data(), static_cast<long>(block.size())),
                  "a record that took a block serializes again");
    return block;
}

// Puts the block into a fresh R and, when it was taken, checks that the record's own block puts the
// same record; then puts it into a cache.
template <class R, class Make>
void Receive(Make make, const std::vector<std::uint8_t>& block) {
    R record = make();
    if (record.PutSerialized(block.data(), static_cast<long>(block.size()))) {
        const auto again = BlockOf(record);
        R copy = make();
        fuzz::Require(copy.PutSerialized(again.data(), static_cast<long>(again.size())) != 0,
                      "a written block is taken back");
        fuzz::Require(BlockOf(copy) == again, "a written block puts the same record");
    }
    FinPIPendingError::Discard();
    FinPIViriziCache loose(FinPIViriziCache::kLooseDocument);
    R cached = make();
    cached.PutSerializedToCache(block.data(), static_cast<long>(block.size()), loose);
    FinPIPendingError::Discard();
}

using Receiver = void (*)(const std::vector<std::uint8_t>&);
constexpr Receiver kReceivers[] = {
    [](const std::vector<std::uint8_t>& b) { Receive<TextBlock>([] { return TextBlock(1, 0); }, b); },
    [](const std::vector<std::uint8_t>& b) { Receive<NestingText>([] { return NestingText(); }, b); },
    [](const std::vector<std::uint8_t>& b) {
        Receive<FinPIMultiMeasRestPrefs>([] { return FinPIMultiMeasRestPrefs(); }, b);
    },
    [](const std::vector<std::uint8_t>& b) { Receive<FinPIShape>([] { return FinPIShape(1); }, b); },
    [](const std::vector<std::uint8_t>& b) { Receive<FinPITiePrefs>([] { return FinPITiePrefs(); }, b); },
    [](const std::vector<std::uint8_t>& b) {
        Receive<FinPIInstrumentUsed>([] { return FinPIInstrumentUsed(1, 1, 0); }, b);
    },
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartFrameworkHost();
    return 0;
}

// The first byte picks the record class; the rest is the block, in a buffer of exactly its length.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetFrameworkState();
    fuzz::Input input(data, size);
    const Receiver receive = kReceivers[input.Byte() % std::size(kReceivers)];
    const std::string rest = input.Rest();
    receive(std::vector<std::uint8_t>(rest.begin(), rest.end()));
    return 0;
}
