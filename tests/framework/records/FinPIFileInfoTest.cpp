/*
 * Tests FinPIFileInfo, which keeps a block of values and a description in header records stored
 * under FileInfo_TAG as numbered 12-byte EDTOther12 records: header 1 for the values and, on
 * current hosts, header 2 for the description. The fixture reads and writes these headers record
 * by record so tests can check exact bytes, and kHeaderPlacements gives where each range of
 * FinPIFileInfoValues lands in header 1 for current and earlier hosts. Setting
 * FinPI::FinaleVersion to 0x05FFFFFF selects the earlier layout, where the description sits inside
 * header 1. Further tests cover refused record operations, raw header buffers, serialization into
 * another document, fields and copying.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPI.h"
#include "FinPIFileInfo.h"
#include "FinPIPrefRecords.h"
#include "RecordsTest.h"

namespace {

using case_names::PrintTo;

class FileInfoTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        // Kept for FXSim_DumpDocument in the create and delete test.
        m_document = NewDocument();
    }

    // Header n of the current document, read record by record: every record of the number, in order.
    static Bytes Header(CMPER n) {
        Bytes bytes;
        // Stops at the first missing inci, so a gap hides the records after it; with no records
        // the result is empty.
        for (twobyte inci = 0;; ++inci) {
            const auto record = Get<EDTOther12>(FileInfo_TAG, OtherId(n, inci));
            if (!record) {
                return bytes;
            }
            const auto* at = reinterpret_cast<const std::uint8_t*>(&*record);
            // Each record adds its full 12 bytes, padding included.
            bytes.insert(bytes.end(), at, at + sizeof *record);
        }
    }
    // Replaces header n with these bytes as 12-byte records (the last one padded with zeros).
    static void PutHeader(CMPER n, const Bytes& bytes) {
        // Removing first means a shorter header leaves no old records behind.
        RemoveHeader(n);
        for (std::size_t at = 0; at < bytes.size(); at += 12) {
            EDTOther12 record{};
            // The last record takes what remains: 30 bytes become records 0 to 2, the third
            // holding 6 bytes and 6 zeros.
            std::memcpy(&record, bytes.data() + at, std::min<std::size_t>(12, bytes.size() - at));
            Put(FileInfo_TAG, OtherId(n, static_cast<twobyte>(at / 12)), record);
        }
    }
    static void RemoveHeader(CMPER n) {
        EDataID id = OtherId(n, 0);
        // Deletes inci 0 until the host refuses; id is rebuilt each pass because the delete
        // receives it by pointer.
        while (FX_DeleteEData(FileInfo_TAG, &id, 0x11000000)) {
            id = OtherId(n, 0);
        }
    }
    static std::uint16_t U16At(const Bytes& bytes, std::size_t at) {
        std::uint16_t value;
        // memcpy reads the two bytes at any offset without needing alignment.
        std::memcpy(&value, bytes.data() + at, sizeof value);
        return value;
    }
    // Values in which every byte is known.
    static FinPIFileInfoValues Sample() {
        FinPIFileInfoValues values{};
        auto* bytes = reinterpret_cast<std::uint8_t*>(&values);
        for (std::size_t k = 0; k < sizeof values; ++k) {
            // Byte k holds k + 1, so a byte moved or left at zero is caught.
            bytes[k] = static_cast<std::uint8_t>(k + 1);
        }
        return values;
    }
    static std::string Description(const FinPIFileInfo& info) {
        // Large enough for the longest description used, 1000 characters.
        std::vector<char> buf(70000);
        return info.GetDescription(buf.data(), static_cast<long>(buf.size()));
    }

    utwobyte m_document = 0;
};

// The places of the values in header 1 of each host generation.
struct HeaderPlacement {
    // Offset of the range in FinPIFileInfoValues.
    std::size_t inValues;
    // Length of the range.
    std::size_t bytes;
    // Offset in header 1 on current hosts.
    std::size_t current;
    // Offset in header 1 on earlier hosts; each lies 2 bytes after its current offset.
    std::size_t earlier;
};
// For example the first 64 value bytes go to 214 to 277 on current hosts and 216 to 279 on earlier
// ones; the 2 bytes from value offset 160 go to 103 or 105.
const std::vector<HeaderPlacement> kHeaderPlacements{
    {0, 64, 214, 216},  {64, 32, 278, 280}, {96, 64, 310, 312}, {160, 2, 103, 105},
    {162, 1, 105, 107}, {163, 2, 141, 143}, {165, 1, 143, 145},
};

using HeaderBytes = std::vector<std::uint8_t>;

void ExpectValuesAt(const HeaderBytes& header, const FinPIFileInfoValues& values, bool current) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&values);
    for (const HeaderPlacement& p : kHeaderPlacements) {
        const std::size_t at = current ? p.current : p.earlier;
        // Guards the slice below; a failed ASSERT here ends only this helper.
        ASSERT_LE(at + p.bytes, header.size());
        EXPECT_EQ(HeaderBytes(header.begin() + static_cast<long>(at),
                              header.begin() + static_cast<long>(at + p.bytes)),
                  HeaderBytes(bytes + p.inValues, bytes + p.inValues + p.bytes))
            << "value at " << p.inValues;
    }
}

// The record operations the file information has no use for.
struct RefusedCase {
    // Case name used for the instantiated test.
    const char* label;
    // Qualified name the parked error must carry.
    const char* function;
    // Makes the refused call and checks its empty answer.
    std::function<void(FinPIFileInfo&)> call;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.function;
}

class FileInfoRefusalTest : public FileInfoTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(FileInfoRefusalTest, ParksAnErrorNamingTheOperation) {
    FinPIFileInfo info;
    GetParam().call(info);
    const std::string function = GetParam().function;
    // For "FinPIFileInfo::DataSize" this gives "DataSize", so the text must read "DataSize()
    // method not supported for FinPIFileInfo.".
    const std::string operation = function.substr(function.find("::") + 2);
    EXPECT_EQ(PendingFunction(), function);
    EXPECT_EQ(PendingText(), operation + "() method not supported for FinPIFileInfo.");
}

INSTANTIATE_TEST_SUITE_P(
    Operations, FileInfoRefusalTest,
    ::testing::Values(RefusedCase{"DataSize", "FinPIFileInfo::DataSize",
                                  [](FinPIFileInfo& i) { EXPECT_EQ(i.DataSize(), 0); }},
                      RefusedCase{"DataBuffer", "FinPIFileInfo::DataBuffer",
                                  [](FinPIFileInfo& i) { EXPECT_EQ(i.DataBuffer(), nullptr); }},
                      RefusedCase{"EDataIDSize", "FinPIFileInfo::EDataIDSize",
                                  [](FinPIFileInfo& i) {
                                      EDataID id{};
                                      EXPECT_EQ(i.EDataIDSize(id), 0);
                                  }},
                      RefusedCase{"EDataIDNumber", "FinPIFileInfo::EDataIDNumber",
                                  [](FinPIFileInfo& i) { EXPECT_EQ(i.EDataIDNumber(), 0u); }},
                      RefusedCase{"GetFromEDataID", "FinPIFileInfo::GetFromEDataID",
                                  [](FinPIFileInfo& i) {
                                      EDataID id{};
                                      i.GetFromEDataID(id);
                                  }},
                      RefusedCase{"SetEDataID", "FinPIFileInfo::SetEDataID",
                                  [](FinPIFileInfo& i) {
                                      EDataID id{};
                                      i.SetEDataID(id);
                                  }}),
    CaseLabel);

TEST_F(FileInfoTest, TheHeaderIsNeitherCreatedNorDeleted) {
    FinPIFileInfo info;
    const std::string before = FXSim_DumpDocument(m_document);
    EXPECT_FALSE(info.Delete());
    EXPECT_EQ(PendingFunction(), "FinPIFileInfo::Delete");
    EXPECT_EQ(PendingText(), "Header cannot be deleted.");
    EXPECT_FALSE(info.Create());
    // The unchanged dump shows neither refused call wrote to the document.
    EXPECT_EQ(FXSim_DumpDocument(m_document), before);
}

TEST_F(FileInfoTest, InitClearsTheValuesAndTheDescription) {
    FinPIFileInfo info;
    info.Values().valueC = 3;
    info.Values().blockA[0] = 'x';
    ASSERT_TRUE(info.SetDescription("notes"));
    info.Init(0);
    EXPECT_EQ(info.Values().valueC, 0);
    EXPECT_EQ(info.Values().blockA[0], '\0');
    char buf[8] = "junk";
    // buf starts with "junk", so an empty answer shows the description was cleared.
    EXPECT_STREQ(info.GetDescription(buf, sizeof buf), "");
}

TEST_F(FileInfoTest, TheDescriptionIsCutToTheBuffer) {
    FinPIFileInfo info;
    ASSERT_TRUE(info.SetDescription("a description"));
    char buf[6] = {};
    // A 6-byte buffer takes five characters and the terminator.
    EXPECT_STREQ(info.GetDescription(buf, sizeof buf), "a des");
    char untouched[2] = {'q', 'r'};
    // A size of 0 writes nothing, not even a terminator.
    info.GetDescription(untouched, 0);
    EXPECT_EQ(untouched[0], 'q');
    // A null description clears the text.
    ASSERT_TRUE(info.SetDescription(nullptr));
    EXPECT_STREQ(info.GetDescription(buf, sizeof buf), "");
}

TEST_F(FileInfoTest, AnyIdAddressesTheFileInformation) {
    const FinPIFileInfo info;
    EDataID id{};
    id.other.cmper1 = 9;
    // Any id, here with cmper1 9, is claimed by the record.
    EXPECT_TRUE(info.IsThis(id));
    EXPECT_EQ(info.Tag(), EXTAG{FileInfo_TAG});
    EXPECT_EQ(info.GetSerializationVersion(), 1);
}

TEST_F(FileInfoTest, ANewDocumentHasAnEmptyHeader) {
    FinPIFileInfo info;
    // A new document has a header that loads, all zeros.
    ASSERT_TRUE(info.Load());
    const FinPIFileInfoValues zeros{};
    EXPECT_EQ(std::memcmp(&info.Values(), &zeros, sizeof zeros), 0);
    EXPECT_EQ(Description(info), "");
}

// Generation 6 and later: header 1 of 374 bytes keeps the bytes that are no value; the description goes
// to header 2 with its terminator.
TEST_F(FileInfoTest, CurrentHostsSaveAndLoadBothHeaders) {
    // 384 bytes, 32 whole records, in a repeating pattern so that kept bytes can be told from
    // rewritten ones.
    Bytes old(384);
    for (std::size_t k = 0; k < old.size(); ++k) {
        old[k] = static_cast<std::uint8_t>(0xA0 + k % 7);
    }
    PutHeader(1, old);
    FinPIFileInfo info;
    info.Values() = Sample();
    ASSERT_TRUE(info.SetDescription("A waltz"));
    ASSERT_TRUE(info.Save());

    const Bytes header = Header(1);
    // The header is written as 374 bytes, padded to 32 records, since 31 records hold only 372.
    ASSERT_EQ(header.size(), 32u * 12u);
    ExpectValuesAt(header, Sample(), true);
    // Bytes 0 and 200 hold no value and keep the old pattern.
    EXPECT_EQ(header[0], old[0]);
    EXPECT_EQ(header[200], old[200]);
    EXPECT_EQ(header[374], 0) << "the last record is padded";
    const Bytes text = Header(2);
    // "A waltz" with its terminator is 8 bytes, one record.
    ASSERT_EQ(text.size(), 12u);
    EXPECT_STREQ(reinterpret_cast<const char*>(text.data()), "A waltz");

    FinPIFileInfo loaded;
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(std::memcmp(&loaded.Values(), &info.Values(), sizeof(FinPIFileInfoValues)), 0);
    EXPECT_EQ(Description(loaded), "A waltz");
}

TEST_F(FileInfoTest, ADocumentWithoutAHeaderGetsOneOf374Bytes) {
    RemoveHeader(1);
    FinPIFileInfo info;
    // Load fails without header 1, yet Save still creates one.
    EXPECT_FALSE(info.Load());
    info.Values() = Sample();
    ASSERT_TRUE(info.Save());
    const Bytes header = Header(1);
    ASSERT_EQ(header.size(), 32u * 12u);
    ExpectValuesAt(header, Sample(), true);
    Bytes rest = header;
    for (const HeaderPlacement& p : kHeaderPlacements) {
        std::fill_n(rest.begin() + static_cast<long>(p.current), p.bytes, 0);
    }
    // With the value places zeroed nothing is left: every other byte of the new header is 0.
    EXPECT_EQ(rest, Bytes(header.size(), 0));
}

TEST_F(FileInfoTest, SavingWithoutADescriptionRemovesHeader2) {
    // A stale 40-byte description of four records.
    PutHeader(2, Bytes(40, 'x'));
    FinPIFileInfo info;
    ASSERT_TRUE(info.Save());
    EXPECT_TRUE(Header(2).empty());
    EXPECT_FALSE(Header(1).empty());
}

// Earlier hosts: the description lives in header 1 at 376, and the header's size at 96 grows past 512
// for a description over 135 characters.
struct EarlierCase {
    const char* label;
    // Description length in characters.
    std::size_t length;
    // Expected header size, stored at byte 96 and written before padding.
    std::size_t headerSize;
};

class EarlierHostTest : public FileInfoTest, public ::testing::WithParamInterface<EarlierCase> {};

TEST_P(EarlierHostTest, TheHeaderHoldsTheDescription) {
    // Selects the earlier layout.
    FinPI::FinaleVersion = 0x05FFFFFF;
    // 600 bytes of 0x5A, longer than the sizes of the first three cases, so the rewrite must also
    // shrink the header.
    Bytes old(600, 0x5A);
    PutHeader(1, old);
    FinPIFileInfo info;
    info.Values() = Sample();
    const std::string description(GetParam().length, 'd');
    ASSERT_TRUE(info.SetDescription(description.c_str()));
    ASSERT_TRUE(info.Save());

    const Bytes header = Header(1);
    // The size is rounded up to whole records: 512 and 513 both take 43 records (516 bytes), 1377
    // takes 115 (1380).
    ASSERT_EQ(header.size(), (GetParam().headerSize + 11) / 12 * 12);
    // The size field at byte 96 lies outside every earlier value place.
    EXPECT_EQ(U16At(header, 96), GetParam().headerSize);
    ExpectValuesAt(header, Sample(), false);
    EXPECT_EQ(header[0], 0x5A);
    EXPECT_EQ(header[200], 0x5A);
    // The description is read up to its terminator from 376.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.data()) + 376), description);
    // Earlier hosts leave header 2 unused.
    EXPECT_TRUE(Header(2).empty());

    FinPIFileInfo loaded;
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(std::memcmp(&loaded.Values(), &info.Values(), sizeof(FinPIFileInfoValues)), 0);
    EXPECT_EQ(Description(loaded), description);
}

// Sizes are 376 + length + 1, never under 512: 0 and 135 characters give 512, 136 give 513, 1000
// give 1377.
INSTANTIATE_TEST_SUITE_P(Descriptions, EarlierHostTest,
                         ::testing::Values(EarlierCase{"None", 0, 512}, EarlierCase{"Fits", 135, 512},
                                           EarlierCase{"OneOver", 136, 513}, EarlierCase{"Long", 1000, 1377}),
                         CaseLabel);

TEST_F(FileInfoTest, EarlierHostsNeedAHeaderToSave) {
    FinPI::FinaleVersion = 0x05FFFFFF;
    RemoveHeader(1);
    FinPIFileInfo info;
    // Without header 1 an earlier host cannot save, and nothing is created.
    EXPECT_FALSE(info.Save());
    EXPECT_TRUE(Header(1).empty());
}

// A header shorter than the places of the values reads zeros there; nothing past the stored bytes is read.
TEST_F(FileInfoTest, AShortHeaderReadsZerosPastItsEnd) {
    // 108 bytes, 9 records, ending before valueE's place at 141 and before the blocks.
    Bytes shortHeader(108, 0);
    shortHeader[103] = 0x34;
    shortHeader[104] = 0x12;
    shortHeader[105] = 0x77;
    PutHeader(1, shortHeader);
    FinPIFileInfo info;
    // Sample fills every byte first, so the zeros below come from Load.
    info.Values() = Sample();
    ASSERT_TRUE(info.Load());
    // Current layout: bytes 103 and 104 give valueC 0x1234, byte 105 gives valueD.
    EXPECT_EQ(int{info.Values().valueC}, 0x1234);
    EXPECT_EQ(int{info.Values().valueD}, 0x77);
    EXPECT_EQ(int{info.Values().valueE}, 0);
    EXPECT_EQ(info.Values().blockB[63], 0);

    FinPI::FinaleVersion = 0x05FFFFFF;
    ASSERT_TRUE(info.Load());
    // The earlier layout reads valueC at 105 and 106, which hold 0x77 and 0, giving 0x0077; the
    // description at 376 lies past the end.
    EXPECT_EQ(int{info.Values().valueC}, 0x0077);
    EXPECT_EQ(Description(info), "");
}

// Stored descriptions without a terminator end where the stored bytes end.
TEST_F(FileInfoTest, AnUnterminatedDescriptionEndsWithItsHeader) {
    // 60 'x' bytes fill five records with no terminator.
    PutHeader(2, Bytes(60, 'x'));
    FinPIFileInfo info;
    ASSERT_TRUE(info.Load());
    EXPECT_EQ(Description(info), std::string(60, 'x'));

    FinPI::FinaleVersion = 0x05FFFFFF;
    Bytes earlier(512, 'y');
    PutHeader(1, earlier);
    ASSERT_TRUE(info.Load());
    // From 376 to the end of the 512 bytes leaves 136 characters.
    EXPECT_EQ(Description(info), std::string(512 - 376, 'y'));
}

TEST_F(FileInfoTest, HeaderBuffersAreWholeRecordsAndEndWhereTheyAreWritten) {
    FinPIFileInfo info;
    const std::string data(30, 'h');
    ASSERT_TRUE(info.PutHeaderBuf(5, data.c_str(), 30));
    FinPIVarLenStruct<unsigned char> buf;
    ASSERT_TRUE(info.GetHeaderBuf(5, buf));
    // 30 bytes come back as three whole records, 36 bytes, with zeros after the data.
    ASSERT_EQ(buf.Size(), 36u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buf.Ptr()), 30), data);
    EXPECT_EQ(buf.Ptr()[30], 0);

    ASSERT_TRUE(info.PutHeaderBuf(5, "short", 6));
    // Writing 6 bytes shrinks header 5 to one record; the old second and third records are gone.
    EXPECT_EQ(Header(5).size(), 12u);
    ASSERT_TRUE(info.PutHeaderBuf(5, nullptr, 0));
    // A null buffer of size 0 removes the header, after which reading fails and leaves no buffer.
    EXPECT_TRUE(Header(5).empty());
    EXPECT_FALSE(info.GetHeaderBuf(5, buf));
    EXPECT_EQ(buf.Ptr(), nullptr);
    // That size needs 32769 records and is refused.
    EXPECT_FALSE(info.PutHeaderBuf(5, data.c_str(), 12L * 32768 + 1));
}

TEST_F(FileInfoTest, APutHeaderRefusedByTheHostFails) {
    // The host's save fails for FileInfo_TAG records.
    FXSim_FailCall("FX_SaveEData", 0, FileInfo_TAG, 0);
    FinPIFileInfo info;
    EXPECT_FALSE(info.PutHeaderBuf(1, "abc", 3));
    // Both the raw header write and Save report the host's refusal.
    EXPECT_FALSE(info.Save());
}

// The record travels between documents as its values and description; the target's other header bytes
// stay.
TEST_F(FileInfoTest, ABlockCarriesTheFileInformationIntoAnotherDocument) {
    FinPIFileInfo source;
    source.Values() = Sample();
    ASSERT_TRUE(source.SetDescription("From the first score"));
    ASSERT_TRUE(source.Save());
    FinPIFileInfo loaded;
    ASSERT_TRUE(loaded.Load());
    Bytes block(static_cast<std::size_t>(loaded.GetSerializedSize()));
    // The expected size is 12 bytes, then two fields each with 6 more bytes: the 166 value bytes,
    // and 22 for the 20-character description.
    ASSERT_EQ(block.size(), 12u + (6u + 166u) + (6u + 21u + 1u));
    ASSERT_TRUE(loaded.GetSerialized(block.data(), static_cast<long>(block.size())));

    NewDocument();
    Bytes other(384, 0x33);
    PutHeader(1, other);
    FinPIFileInfo target;
    ASSERT_TRUE(
        target.PutAndCommitSerialized(block.data(), static_cast<long>(block.size()), 0, 1, 0, nullptr, 0));
    const Bytes header = Header(1);
    ExpectValuesAt(header, Sample(), true);
    // Bytes outside the value places keep the target's 0x33.
    EXPECT_EQ(header[0], 0x33);
    EXPECT_EQ(header[200], 0x33);
    FinPIFileInfo check;
    ASSERT_TRUE(check.Load());
    EXPECT_EQ(Description(check), "From the first score");
}

TEST_F(FileInfoTest, NoDescriptionTravelsAsOneZeroByte) {
    FinPIFileInfo info;
    // Field 2 is the description; with none it is one byte.
    ASSERT_EQ(info.GetFieldSize(2, 1), 1);
    char field[4] = {'a', 'b', 'c', 'd'};
    ASSERT_TRUE(info.GetField(2, 1, field, sizeof field));
    // All four bytes of field come back zero, not just the first.
    EXPECT_EQ(std::string(field, 4), std::string(4, '\0'));
    Bytes block(static_cast<std::size_t>(info.GetSerializedSize()));
    ASSERT_TRUE(info.GetSerialized(block.data(), static_cast<long>(block.size())));
    FinPIFileInfo other;
    ASSERT_TRUE(other.SetDescription("to go"));
    // Reading the block replaces "to go" with the empty description.
    ASSERT_TRUE(other.PutSerialized(block.data(), static_cast<long>(block.size())));
    EXPECT_EQ(Description(other), "");
    // There is no field 3: its size is 0 and PutField fails.
    EXPECT_EQ(other.GetFieldSize(3, 1), 0);
    EXPECT_FALSE(other.PutField(3, 1, field, 1));
}

// A description field without a terminator is taken up to its end, never further.
TEST_F(FileInfoTest, ADescriptionFieldIsBoundedByItsSize) {
    FinPIFileInfo info;
    const char unterminated[5] = {'n', 'o', 't', 'e', 's'};
    // Only the 3 bytes given are taken; no terminator is needed.
    ASSERT_TRUE(info.PutField(2, 1, unterminated, 3));
    EXPECT_EQ(Description(info), "not");
    // Field 1 writes into the values, starting at blockA.
    ASSERT_TRUE(info.PutField(1, 1, unterminated, 5));
    EXPECT_EQ(info.Values().blockA[4], 's');
    // The byte after the five given stays 0.
    EXPECT_EQ(info.Values().blockA[5], 0);
}

TEST_F(FileInfoTest, CopyAttributesTakesOnlyFileInformation) {
    FinPIFileInfo source;
    source.Values() = Sample();
    ASSERT_TRUE(source.SetDescription("copied"));
    FinPIFileInfo copy;
    ASSERT_TRUE(copy.CopyAttributes(source));
    EXPECT_EQ(Description(copy), "copied");
    EXPECT_EQ(std::memcmp(&copy.Values(), &source.Values(), sizeof(FinPIFileInfoValues)), 0);

    FinPIDistancePrefs other;
    // A record of another type is refused with a parked error.
    EXPECT_FALSE(copy.CopyAttributes(other));
    // Errors keep the first 49 characters of a function's name.
    const std::string function = "virtual tbool FinPIFileInfo::CopyAttributes(const FinPIViriziData&)";
    EXPECT_EQ(PendingFunction(), function.substr(0, 49));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
}

TEST_F(FileInfoTest, SetDescPtrTakesTheText) {
    FinPIFileInfo info;
    // The text comes from malloc and is not freed here; after SetDescPtr the description reads
    // from it.
    auto* text = static_cast<char*>(std::malloc(6));
    std::memcpy(text, "owned", 6);
    info.SetDescPtr(text);
    EXPECT_EQ(Description(info), "owned");
    // A null pointer leaves no description.
    info.SetDescPtr(nullptr);
    EXPECT_EQ(Description(info), "");
}

}  // namespace
