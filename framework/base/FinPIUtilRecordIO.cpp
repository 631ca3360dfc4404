// Raw host data kept as runs of 12-byte records under one record number.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FXBinding.h"
#include "FinPIHostAnswers.h"
#include "FinPIUtil.h"

namespace {

// Every record of a run is exactly this long; the host always gets a whole one.
constexpr long kRecordSize = 12;
constexpr fourbyte kRunVersion = 0x11000000;
constexpr CMPER kPrefRecordNumber = 0xFFFE;

// Reads one record of the run into the temporary: the first one of a load in place, every other one by
// stepping. A step that leaves the record number of the first record steps back and ends the run.
bool ReadRecord(FinPIUtil::enumIO_TYPE io, bool first, EXTAG tag, EDataID& id, CMPER& number,
                unsigned char (&record)[kRecordSize]) {
    std::memset(record, 0, sizeof record);
    if (first && io == FinPIUtil::IO_LOAD) {
        ufourbyte size = kRecordSize;
        return FXBinding::LoadEData(tag, &id, record, &size, kRunVersion) != 0;
    }
    if (!FXBinding::NextEData(tag, &id, record, kRecordSize, kRunVersion)) {
        return false;
    }
    if (!first && id.other.cmper1 != number) {
        FXBinding::PreviousEData(tag, &id, record, kRecordSize, kRunVersion);
        return false;
    }
    number = id.other.cmper1;
    return true;
}

long Read(FinPIUtil::enumIO_TYPE io, EXTAG tag, EDataID& id, unsigned char* buf, long size) {
    CMPER number = id.other.cmper1;
    long done = 0;
    while (done < size) {
        unsigned char record[kRecordSize];
        if (!ReadRecord(io, done == 0, tag, id, number, record)) {
            break;
        }
        const long chunk = std::min(size - done, kRecordSize);
        if (buf) {
            std::memcpy(buf + done, record, static_cast<std::size_t>(chunk));
        }
        done += chunk;
    }
    return done;
}

// Saves or creates the run, one record per chunk, each at the instance after the one before.
long Write(FinPIUtil::enumIO_TYPE io, EXTAG tag, EDataID& id, const unsigned char* buf, long size) {
    long done = 0;
    while (done < size) {
        const long chunk = std::min(size - done, kRecordSize);
        unsigned char record[kRecordSize] = {};
        std::memcpy(record, buf + done, static_cast<std::size_t>(chunk));
        const tbool written = io == FinPIUtil::IO_SAVE
                                  ? FXBinding::SaveEData(tag, &id, record, kRecordSize, kRunVersion)
                                  : FXBinding::CreateEData(tag, &id, record, kRecordSize, kRunVersion);
        if (!written) {
            break;
        }
        ++id.other.inci;
        done += chunk;
    }
    return done;
}

// The last whole read of each preference run in a step, served while the preference era stands (no
// preference written and the context unchanged since): one run read again and again (three for every
// beam) is copied from here without working out the key of the kept answer.
struct LastPreferenceRead {
    std::uint64_t era = 0;
    utwobyte document = 0;
    long size = 0;
    long done = 0;
    std::vector<unsigned char> bytes;  // the whole buffer as the read left it
};
constexpr short kPreferenceRuns = 100;
std::array<LastPreferenceRead, kPreferenceRuns> gLastPreferenceReads;

}  // namespace

// Without a buffer a read only counts what the host holds; a write has nothing to write and does nothing.
// Afterwards the part of buf that the transfer did not reach is cleared, for every transfer but a save.
long FinPIUtil::QLFX_MiscOtherDataIO(enumIO_TYPE io, EXTAG tag, EDataID& id, void* buf, long size) {
    if (size <= 0) {
        return 0;
    }
    auto* bytes = static_cast<unsigned char*>(buf);
    long done = 0;
    switch (io) {
        case IO_LOAD:
        case IO_LOADNEXT:
            done = Read(io, tag, id, bytes, size);
            break;
        case IO_SAVE:
        case IO_CREATE:
            done = bytes ? Write(io, tag, id, bytes, size) : 0;
            break;
    }
    if (bytes && io != IO_SAVE && done < size) {
        std::memset(bytes + done, 0, static_cast<std::size_t>(size - done));
    }
    return done;
}

// A preference read whole is kept for the step (FinPIHostAnswers); a read that found nothing is not.
long FinPIUtil::QLFX_MiscPrefDataIO(enumIO_TYPE io, short n, void* buf, long size) {
    if (n < 0 || n >= kPreferenceRuns) {
        return 0;
    }
    EDataID id{};
    id.other.cmper1 = kPrefRecordNumber;
    id.other.inci = 0;
    if (io != IO_LOAD || !buf || size <= 0 || !FinPIHostAnswers::InStep()) {
        return QLFX_MiscOtherDataIO(io, MiscPrefTag(n), id, buf, size);
    }
    auto* bytes = static_cast<unsigned char*>(buf);
    const utwobyte document = FXBinding::GetCurrentViriziDocument();
    LastPreferenceRead& last = gLastPreferenceReads[static_cast<std::size_t>(n)];
    if (last.done > 0 && last.era == FinPIHostAnswers::PreferenceEra() && last.document == document &&
        last.size == size) {
        std::memcpy(bytes, last.bytes.data(), static_cast<std::size_t>(size));
        return last.done;
    }
    const FinPIHostAnswers::PreferenceKey key{document,
                                              MiscPrefTag(n),
                                              id,
                                              kRunVersion,
                                              static_cast<ufourbyte>(size),
                                              FinPIHostAnswers::Read::kRun};
    long done = 0;
    if (const auto* kept = FinPIHostAnswers::FindPreference(key)) {
        std::copy(kept->bytes.begin(), kept->bytes.end(), bytes);
        std::memset(bytes + kept->bytes.size(), 0, static_cast<std::size_t>(size) - kept->bytes.size());
        done = static_cast<long>(kept->reported);
    } else {
        done = QLFX_MiscOtherDataIO(io, MiscPrefTag(n), id, buf, size);
        if (done > 0) {
            FinPIHostAnswers::KeepPreference(key, {static_cast<ufourbyte>(done), {bytes, bytes + done}});
        }
    }
    if (done > 0) {
        last.era = FinPIHostAnswers::PreferenceEra();
        last.document = document;
        last.size = size;
        last.done = done;
        last.bytes.assign(bytes, bytes + size);
    }
    return done;
}
