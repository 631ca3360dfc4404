/*
 * Fixture for the Mirabec item tests. SetUp opens the test resources, starts the plugin bundle and
 * builds a plugin for the current host. UseHostVersion rebuilds that plugin whenever a test
 * switches hosts. CopyGroup and PasteGroup move a group's items between document and stored
 * settings one item at a time. The record helpers read and write raw document records and 'MBPI'
 * settings. StoredRecord::Build, Entry and Counting assemble the stored bytes that tests paste
 * from. TearDown fails a test that queued an alert answer which was never used.
 */
#include <algorithm>
#include <cstring>
#include <sstream>

#include "FXFunctions.h"
#include "FXSim.h"
#include "FinPI.h"
#include "FinPIBundle.h"
#include "FinPIUtil.h"
#include "MirabecItemsTest.h"
#include "platform/Resources.h"

namespace mirabec_items {

// Resources are opened and made current before the bundle's Main runs. A failed open stops SetUp
// and reports the error text.
void MirabecItemsTest::SetUp() {
    FrameworkTest::SetUp();
    std::string error;
    m_resources = platform::resources::open(FX_MIRABEC_TEST_RESOURCES, error);
    ASSERT_NE(m_resources, 0) << error;
    platform::resources::use(m_resources);
    ASSERT_EQ(FinPIBundle::Main(1, 1), 1);
    UseHostVersion(kCurrentHost);
}

// The plugin is destroyed before the resource file it used is released.
void MirabecItemsTest::TearDown() {
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u) << "an alert expected was not shown";
    m_plugin.reset();
    platform::resources::use(platform::resources::kNoResFile);
    platform::resources::close(m_resources);
    FrameworkTest::TearDown();
}

// The host word is set both in the simulator and in FinPI::FinaleVersion before a fresh plugin is
// built and its config read. This lets tests that change FXSim_SetMaxLayers see the new layer
// count after calling this again.
void MirabecItemsTest::UseHostVersion(ufourbyte version) {
    FXSim_SetHostVersion(version);
    FinPI::FinaleVersion = version;
    m_plugin.reset();
    m_plugin = std::make_unique<Mirabec>(nullptr, Mirabec::kBaseID, 0, Mirabec::kName);
    m_plugin->ReadConfig();
}

// Each call queues one answer matched by text; TearDown reports any queued answer that was never
// used.
void MirabecItemsTest::ExpectAlert(const std::string& text) {
    FXSim_QueueAlertAnswer(1, 0, text.c_str());
}

utwobyte MirabecItemsTest::NewDoc(const char* name) {
    const utwobyte document = FXSim_NewDocument(name, 2, 4);
    MakeCurrent(document);
    return document;
}

void MirabecItemsTest::MakeCurrent(utwobyte document) {
    EXPECT_NE(FX_SetCurrentViriziDocument(document, FX_INTERFACE_VERSION), 0);
}

// For each item from firstItem through lastItem inclusive, a first call with third argument 1
// fills only the header with the count and total size. A buffer of that size is then filled and
// stored on page 0. The copy stops with false at the first item that has no entries, reads
// nothing, comes back at another size or is not stored; earlier items stay stored.
bool MirabecItemsTest::CopyGroup(short group) {
    const Mirabec::PrefGroup& row = Mirabec::prefGroup[group];
    for (short item = row.firstItem; item <= row.lastItem; ++item) {
        Mirabec::PrefData header{};
        const short count = m_plugin->GetPrefItemFromDoc(item, &header, 1, 0, 0);
        if (count < 1 || header.count < 1) {
            return false;
        }
        Mirabec::PrefData* data = Mirabec::NewPrefData(header.totalSize);
        const short read = m_plugin->GetPrefItemFromDoc(item, data, 0, 0, count);
        const bool stored =
            read > 0 && data->totalSize == header.totalSize && m_plugin->PutPrefItemToCfg(item, data, 0);
        Mirabec::FreePrefData(data);
        if (!stored) {
            return false;
        }
    }
    return true;
}

// The paste stops at the first item with nothing stored or a refused write, and items already
// pasted stay in the document.
bool MirabecItemsTest::PasteGroup(short group) {
    const Mirabec::PrefGroup& row = Mirabec::prefGroup[group];
    for (short item = row.firstItem; item <= row.lastItem; ++item) {
        Mirabec::PrefData* stored = m_plugin->GetPrefItemFromCfg(item, 0);
        const bool written = stored && m_plugin->PutPrefItemToDoc(item, stored);
        Mirabec::FreePrefData(stored);
        if (!written) {
            return false;
        }
    }
    return true;
}

namespace {

std::vector<std::string> Lines(utwobyte document) {
    std::vector<std::string> lines;
    std::istringstream dump(FXSim_DumpDocument(document));
    for (std::string line; std::getline(dump, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A line belongs to a tag when it starts with the tag's quoted text and a space, as TagText
// renders it.
bool OfTags(const std::string& line, const std::set<EXTAG>& tags) {
    return std::any_of(tags.begin(), tags.end(),
                       [&line](EXTAG tag) { return line.rfind(TagText(tag) + " ", 0) == 0; });
}

}  // namespace

std::vector<std::string> MirabecItemsTest::RecordLines(utwobyte document, const std::set<EXTAG>& tags) {
    std::vector<std::string> lines = Lines(document);
    std::erase_if(lines, [&tags](const std::string& line) { return !OfTags(line, tags); });
    return lines;
}

// Keeps the complement of what RecordLines keeps for the same tags.
std::vector<std::string> MirabecItemsTest::LinesBut(utwobyte document, const std::set<EXTAG>& tags) {
    std::vector<std::string> lines = Lines(document);
    std::erase_if(lines, [&tags](const std::string& line) { return OfTags(line, tags); });
    return lines;
}

void MirabecItemsTest::SaveRecord(EXTAG tag, EDataID id, const Bytes& bytes, ufourbyte version) {
    ASSERT_NE(FX_SaveEData(tag, &id, bytes.data(), static_cast<ufourbyte>(bytes.size()),
                           static_cast<fourbyte>(version)),
              0)
        << TagText(tag);
}

// The first call, with a null buffer, only fetches the size. A record that does not load gives
// empty bytes, which tests use to check that it is absent.
Bytes MirabecItemsTest::LoadRecord(EXTAG tag, EDataID id, ufourbyte version) {
    ufourbyte size = 0;
    if (!FX_LoadEData(tag, &id, nullptr, &size, static_cast<fourbyte>(version))) {
        return {};
    }
    Bytes bytes(size);
    FX_LoadEData(tag, &id, bytes.data(), &size, static_cast<fourbyte>(version));
    return bytes;
}

// The key number from KeyNumber is narrowed to short, and the same narrowing is used by
// StoredBytes when reading back.
void MirabecItemsTest::StoreBytes(short item, utwobyte page, const Bytes& bytes) {
    ASSERT_NE(FinPIUtil::QLFX_PutSettings('MBPI', static_cast<short>(KeyNumber(item, page)), bytes.data(),
                                          static_cast<long>(bytes.size()), "Mirabec", 1),
              0);
}

Bytes MirabecItemsTest::StoredBytes(short item, utwobyte page) {
    const auto number = static_cast<short>(KeyNumber(item, page));
    const long size = FinPIUtil::QLFX_GetSettings('MBPI', number, nullptr, 0, "Mirabec", nullptr);
    Bytes bytes(static_cast<std::size_t>(size));
    FinPIUtil::QLFX_GetSettings('MBPI', number, bytes.data(), size, "Mirabec", nullptr);
    return bytes;
}

namespace {

// A value that would run past the end is skipped rather than written, so a short headerSize simply
// leaves later fields out.
template <class T>
void Put(Bytes& bytes, std::size_t at, T value) {
    if (at + sizeof value <= bytes.size()) {
        std::memcpy(bytes.data() + at, &value, sizeof value);
    }
}

}  // namespace

// The header carries the total size at 0, the header size at 2, the version at 4 and up to 47 name
// bytes from 8. Fields at 56, 58, 60 and 64 are written only when the header reaches them. For
// headerSize 66 with 20 entry bytes, 86 is written at 60, and word 0 carries legacyTotal because
// the header is 61 bytes or more.
Bytes StoredRecord::Build() const {
    Bytes bytes(headerSize, 0);
    const auto size = static_cast<ufourbyte>(headerSize + entries.size());
    Put<twobyte>(bytes, 0, headerSize < 61 && legacyTotal == 0 ? static_cast<twobyte>(size) : legacyTotal);
    Put<utwobyte>(bytes, 2, headerSize);
    Put<ufourbyte>(bytes, 4, version);
    for (std::size_t i = 0; i < docName.size() && i < 47 && 8 + i < bytes.size(); ++i) {
        bytes[8 + i] = static_cast<unsigned char>(docName[i]);
    }
    if (headerSize > 56) {
        Put<utwobyte>(bytes, 56, entryFormat);
    }
    if (headerSize > 58) {
        Put<twobyte>(bytes, 58, legacyEntrySize);
    }
    if (headerSize > 60) {
        Put<ufourbyte>(bytes, 60, total != 0 ? total : size);
        Put<twobyte>(bytes, 64, count);
    }
    bytes.insert(bytes.end(), entries.begin(), entries.end());
    return bytes;
}

// Number and size are written low byte first. For example, Entry(4, 3, 36 bytes) starts 03 00 24
// 00 and then the data.
Bytes Entry(int head, CMPER number, const Bytes& data) {
    Bytes bytes;
    if (head >= 2) {
        bytes.push_back(static_cast<unsigned char>(number & 0xFF));
        bytes.push_back(static_cast<unsigned char>(number >> 8));
    }
    if (head >= 4) {
        bytes.push_back(static_cast<unsigned char>(data.size() & 0xFF));
        bytes.push_back(static_cast<unsigned char>(data.size() >> 8));
    }
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

// Values wrap within a byte: Counting(4, 0xFE) gives FE FF 00 01.
Bytes Counting(std::size_t size, unsigned char first) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<unsigned char>(first + i);
    }
    return bytes;
}

// The four bytes are rendered from high to low inside quotes, with quote and backslash escaped and
// other non-printing bytes shown as \xNN. For example, 'O\003&u' becomes 'O\x03&u'.
std::string TagText(EXTAG tag) {
    std::string text = "'";
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = static_cast<unsigned char>(tag >> shift);
        if (byte == '\'' || byte == '\\') {
            text += '\\';
            text += static_cast<char>(byte);
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            text += escaped;
        } else {
            text += static_cast<char>(byte);
        }
    }
    return text + "'";
}

}  // namespace mirabec_items
