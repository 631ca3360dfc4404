// Serialized blocks read back with any bytes and any length, for record classes with the default field
// list and with their own: text blocks with their raw texts, fonts, tuplet and tie preferences, staves,
// groups, staff styles (whose names travel as nested text blocks), file information, shapes, articulation
// definitions (with their shapes and font names) and metatools (with their definitions' blocks), a nested
// block and a nested record value. Each block is put into a record (PutSerialized), into a loose record
// cache (PutSerializedToCache) whose records are then read back, and into a document through the
// rebuild paths: PutAndCommitSerialized, which first looks for an equal record to reuse, and
// PutAndCommitValueForSerialization, with and without reuse. No read may leave the block, a record that
// was put or read back must serialize into a block that puts the same record, and the engine must see no
// call a plug-in may not make. Settings categories (the music characters with their member record, the
// lines put over the document's values, time signatures, beams) take blocks the same way.
//
// The last receiver takes the bytes as the document's stored file headers instead: header 1 and header 2
// of the file information, of any length, are loaded by hosts of both generations, saved and loaded
// again; the second load must give what was saved.
//
// Input: one byte picks the record class, one byte of options (bit 0 load first, bit 1 exact matches
// only, bit 2 no reuse of an equal record for a value), then the block, in a buffer of exactly its length.
// For the file headers: two bytes give the length of header 1, whose bytes follow; the rest is header 2.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FinPIArticulationDefinition.h"
#include "FinPIArticulationMetatool.h"
#include "FinPIBeamPrefs.h"
#include "FinPIException.h"
#include "FinPIFileInfo.h"
#include "FinPIFont.h"
#include "FinPIHostVersion.h"
#include "FinPIInstrumentUsed.h"
#include "FinPILinesPrefs.h"
#include "FinPIMultiMeasRestPrefs.h"
#include "FinPIMusicCharsPrefs.h"
#include "FinPIShape.h"
#include "FinPIStaff.h"
#include "FinPIStaffGroup.h"
#include "FinPIStaffStyle.h"
#include "FinPIText.h"
#include "FinPITiePrefs.h"
#include "FinPITimeSigPrefs.h"
#include "FinPITupletPrefs.h"
#include "FinPIViriziCache.h"
#include "FrameworkHost.h"
#include "FuzzSupport.h"
#include "NestingText.h"
#include "TestRecords.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Options {
    short loadFirst;
    short exactOnly;
    short noReuse;
};

Bytes BlockOf(const FinPISerializableObject& object) {
    Bytes block(static_cast<std::size_t>(object.GetSerializedSize()));
    fuzz::Require(!block.empty() && object.GetSerialized(block.data(), static_cast<long>(block.size())),
                  "a record that holds what a block gave serializes again");
    return block;
}

// The record's own block puts a record, and the blocks settle: the record put gives the same block, or
// one more round does. (A font number the document lacks travels by name and comes back as another
// number, or none, so only the second round is bound to repeat the first.)
// A staff style's put writes its names as new records of the document, whose numbers its next block
// carries: its blocks never repeat, and are only checked to be written.
template <class R>
constexpr bool kPutKeepsNumbers = !std::is_same_v<R, FinPIStaffStyle>;

template <class R, class Make>
void ExpectRoundTrip(Make make, const R& record) {
    Bytes again = BlockOf(record);
    if constexpr (!kPutKeepsNumbers<R>) {
        return;
    }
    for (int round = 0; round < 2; ++round) {
        R copy = make();
        fuzz::Require(copy.PutSerialized(again.data(), static_cast<long>(again.size())) != 0,
                      "a written block is taken back");
        Bytes next = BlockOf(copy);
        FinPIPendingError::Discard();
        if (next == again) {
            return;
        }
        again = std::move(next);
    }
    fuzz::Require(false, "a written block puts the same record after one round");
}

// Puts the block into a fresh R; a record that took it goes round again.
template <class R, class Make>
void PutIntoRecord(Make make, const Bytes& block) {
    R record = make();
    if (record.PutSerialized(block.data(), static_cast<long>(block.size()))) {
        FinPIPendingError::Discard();
        ExpectRoundTrip(make, record);
    }
    FinPIPendingError::Discard();
}

// Puts the block into a loose cache and reads the record back from it, as a copy into another document
// reads it.
template <class R, class Make>
void PutIntoCache(Make make, const Bytes& block) {
    FinPIViriziCache loose(FinPIViriziCache::kLooseDocument);
    R cached = make();
    const tbool put = cached.PutSerializedToCache(block.data(), static_cast<long>(block.size()), loose);
    FinPIPendingError::Discard();
    if (put && !loose.IsEmpty()) {
        R reader = make();
        EDataID target{};
        short hasTarget = 0;
        if (reader.LoadFromCache(loose, target, hasTarget) && reader.GetSerializedSize() > 0) {
            FinPIPendingError::Discard();
            ExpectRoundTrip(make, reader);
        }
    }
    FinPIPendingError::Discard();
}

// Rebuilds records of the current document from the block, twice: the second time may take what the
// first made.
template <class R, class Make>
void PutIntoDocument(Make make, const Bytes& block, const Options& options) {
    const auto length = static_cast<long>(block.size());
    for (int time = 0; time < 2; ++time) {
        R target = make();
        R scratch = make();
        target.PutAndCommitSerialized(block.data(), length, options.loadFirst, 1, 0, &scratch,
                                      options.exactOnly);
        FinPIPendingError::Discard();
    }
    for (int time = 0; time < 2; ++time) {
        R target = make();
        target.InitNew(FinPIViriziData::kNewInci);
        R scratch = make();
        const utwobyte number =
            target.PutAndCommitValueForSerialization(block.data(), length, scratch, options.noReuse);
        FinPIPendingError::Discard();
        if (number != 0) {
            // The record made or found gives its value back.
            target.Init(0);
            const long size = target.LoadAndGetValueForSerialization(nullptr, 0);
            if (size > 0) {
                Bytes value(static_cast<std::size_t>(size));
                target.LoadAndGetValueForSerialization(value.data(), size);
            }
            FinPIPendingError::Discard();
        }
    }
}

template <class R, class Make>
void Receive(Make make, const Bytes& block, const Options& options) {
    PutIntoRecord<R>(make, block);
    PutIntoCache<R>(make, block);
    PutIntoDocument<R>(make, block, options);
}

// Writes bytes as header n of the file information, in 12-byte records (the last one padded).
void StoreHeader(CMPER n, const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size() && at / 12 <= 32767; at += 12) {
        unsigned char record[12] = {};
        std::memcpy(record, bytes.data() + at, std::min<std::size_t>(12, bytes.size() - at));
        EDataID id{};
        id.other.cmper1 = n;
        id.other.inci = static_cast<twobyte>(at / 12);
        fuzz::Require(FX_SaveEData(FileInfo_TAG, &id, record, sizeof record, 0x11000000) != 0,
                      "a header record is stored");
    }
}

std::string DescriptionOf(const FinPIFileInfo& info) {
    std::string text(70000, '\0');
    info.GetDescription(text.data(), static_cast<long>(text.size()));
    return text.c_str();
}

void ReadStoredHeaders(const Bytes& b, const Options&) {
    fuzz::Input input(b.data(), b.size());
    const std::size_t first = input.Word();
    StoreHeader(1, input.Bytes(first));
    StoreHeader(2, input.Rest());
    const ufourbyte hostVersion = FinPIHostVersion::value;
    for (const ufourbyte version : {0x05FFFFFFu, 0x11000000u}) {
        FinPIHostVersion::value = version;
        FinPIFileInfo info;
        if (info.Load()) {
            BlockOf(info);
            if (info.Save()) {
                FinPIFileInfo again;
                fuzz::Require(again.Load() != 0, "saved headers load");
                fuzz::Require(
                    std::memcmp(&again.Values(), &info.Values(), sizeof(FinPIFileInfoValues)) == 0 &&
                        DescriptionOf(again) == DescriptionOf(info),
                    "saved headers give what was saved");
            }
        }
        FinPIPendingError::Discard();
    }
    FinPIHostVersion::value = hostVersion;
}

using Receiver = void (*)(const Bytes&, const Options&);
constexpr Receiver kReceivers[] = {
    [](const Bytes& b, const Options& o) { Receive<TextBlock>([] { return TextBlock(1, 0); }, b, o); },
    [](const Bytes& b, const Options& o) { Receive<NestingText>([] { return NestingText(); }, b, o); },
    [](const Bytes& b, const Options& o) {
        Receive<FinPIMultiMeasRestPrefs>([] { return FinPIMultiMeasRestPrefs(); }, b, o);
    },
    [](const Bytes& b, const Options& o) { Receive<FinPIShape>([] { return FinPIShape(1); }, b, o); },
    [](const Bytes& b, const Options& o) { Receive<FinPITiePrefs>([] { return FinPITiePrefs(); }, b, o); },
    [](const Bytes& b, const Options& o) {
        Receive<FinPIInstrumentUsed>([] { return FinPIInstrumentUsed(1, 1, 0); }, b, o);
    },
    [](const Bytes& b, const Options& o) {
        Receive<FinPIText>([] { return FinPIText('txbl', 1, 0); }, b, o);
    },
    [](const Bytes& b, const Options& o) {
        Receive<FinPIFont>([] { return FinPIFont(twobyte{1}, twobyte{12}, utwobyte{0}); }, b, o);
    },
    [](const Bytes& b, const Options& o) {
        Receive<FinPITupletPrefs>([] { return FinPITupletPrefs(); }, b, o);
    },
    [](const Bytes& b, const Options& o) {
        Receive<FinPIStaff>([] { return FinPIStaff(1, short{0}); }, b, o);
    },
    [](const Bytes& b, const Options& o) {
        Receive<FinPIStaffGroup>([] { return FinPIStaffGroup(1); }, b, o);
    },
    [](const Bytes& b, const Options& o) {
        Receive<FinPIStaffStyle>([] { return FinPIStaffStyle(1, 0); }, b, o);
    },
    [](const Bytes& b, const Options& o) { Receive<FinPIFileInfo>([] { return FinPIFileInfo(); }, b, o); },
    [](const Bytes& b, const Options& o) {
        Receive<FinPIArticulationDefinition>([] { return FinPIArticulationDefinition(1); }, b, o);
    },
    [](const Bytes& b, const Options& o) {
        Receive<FinPIArticulationMetatool>([] { return FinPIArticulationMetatool(1); }, b, o);
    },
    [](const Bytes& b, const Options& o) {
        Receive<FinPIMusicCharsPrefs>([] { return FinPIMusicCharsPrefs(); }, b, o);
    },
    [](const Bytes& b, const Options& o) {
        Receive<FinPILinesPrefs>([] { return FinPILinesPrefs(); }, b, o);
    },
    [](const Bytes& b, const Options& o) {
        Receive<FinPITimeSigPrefs>([] { return FinPITimeSigPrefs(); }, b, o);
    },
    [](const Bytes& b, const Options& o) { Receive<FinPIBeamPrefs>([] { return FinPIBeamPrefs(); }, b, o); },
    ReadStoredHeaders,
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartFrameworkHost();
    return 0;
}

// Each input has a fresh engine with one new document of two staves and two measures.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetFrameworkState();
    FXSim_Reset();
    FXSim_SetFailureHandler(&fuzz::RequireNoRefusedCall);
    fuzz::Require(FXSim_NewDocument("blocks", 2, 2) != 0, "a document opens");
    fuzz::Input input(data, size);
    const Receiver receive = kReceivers[input.Byte() % std::size(kReceivers)];
    const std::uint8_t bits = input.Byte();
    const Options options{static_cast<short>(bits & 1), static_cast<short>((bits >> 1) & 1),
                          static_cast<short>((bits >> 2) & 1)};
    const std::string rest = input.Rest();
    receive(Bytes(rest.begin(), rest.end()), options);
    FinPIPendingError::Discard();
    FXSim_Reset();
    return 0;
}
