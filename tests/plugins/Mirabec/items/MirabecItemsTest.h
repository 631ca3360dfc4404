// Mirabec's groups and stored items on the plug-in's own object, with documents of the engine and a
// fresh settings store: a group copied out of one document into the store and pasted into another, stored
// records read back byte for byte, and stored records of any layout written straight into the store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FXTypes.h"
#include "FrameworkTest.h"
#include "Mirabec.h"

namespace mirabec_items {

using Bytes = std::vector<unsigned char>;

constexpr ufourbyte kCurrentHost = 0x11000000;

// Items of the item table the tests use.
constexpr short kChordItem = 1;     // read through a class; 12 bytes raw
constexpr short kLayerItem = 4;     // 'pfLA', 4 bytes, numbers 0..3
constexpr short kToolItem = 6;      // 36 bytes, numbers 0..255
constexpr short kBookmarkItem = 8;  // read through a class from number 0x8000
constexpr short kFileInfoItem = 9;
constexpr short kOtherOcItem = 11;  // 'otOC', 12 bytes, numbers from 1
constexpr short kOcItem = 12;       // 24 bytes, numbers from 1
constexpr short kStaffItem = 13;    // read through a class: no fixed size
constexpr short kStaffGroupItem = 15;
constexpr short kStaffNameItem = 19;  // 'pfSN', numbers 1..128
constexpr short kGridsItem = 23;      // 'pfGG', 132 bytes
constexpr short kNothingItem = 58;
constexpr short kLayerMenuItem = 23;

class MirabecItemsTest : public FrameworkTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the engine and the framework as that host version, with the tables fixed up for it.
    void UseHostVersion(ufourbyte version);
    // The next alert shown must be an OK alert of exactly this text.
    static void ExpectAlert(const std::string& text);
    // A new document of two staves and four measures, made current.
    static utwobyte NewDoc(const char* name);
    static void MakeCurrent(utwobyte document);

    // The group's items read out of the current document and stored on page 0, as a Copy does; false
    // when an item could not be read or stored.
    bool CopyGroup(short group);
    // The group's stored items written into the current document, as a Paste does; false at the first
    // item that is not stored or not written.
    bool PasteGroup(short group);

    // The dump lines of the document's records of the tags (each "'tag' id: bytes").
    static std::vector<std::string> RecordLines(utwobyte document, const std::set<EXTAG>& tags);
    // Every dump line of the document but those of the tags.
    static std::vector<std::string> LinesBut(utwobyte document, const std::set<EXTAG>& tags);

    // Raw records of the current document.
    static void SaveRecord(EXTAG tag, EDataID id, const Bytes& bytes, ufourbyte version = 0x09000000);
    static Bytes LoadRecord(EXTAG tag, EDataID id, ufourbyte version = 0x09000000);

    // A stored item's record as the store keeps it.
    static void StoreBytes(short item, utwobyte page, const Bytes& bytes);
    static Bytes StoredBytes(short item, utwobyte page);
    static long KeyNumber(short item, utwobyte page) { return page * 100L + item + 20201; }

    std::unique_ptr<Mirabec> m_plugin;

private:
    int m_resources = 0;
};

// A stored record built field by field: a header of the given size with the fields it reaches, and the
// entries' bytes after it.
struct StoredRecord {
    utwobyte headerSize = 66;
    twobyte legacyTotal = 0;  // header below 61: the total
    ufourbyte version = kCurrentHost;
    std::string docName = "Source";
    utwobyte entryFormat = 4;
    twobyte legacyEntrySize = 0;
    ufourbyte total = 0;  // 0: worked out
    twobyte count = 0;
    Bytes entries{};

    Bytes Build() const;
};
// An entry of the given head: number and size (4), number only (2) or none (0), then the data.
Bytes Entry(int head, CMPER number, const Bytes& data);
// size bytes counting up from first.
Bytes Counting(std::size_t size, unsigned char first = 1);

std::string TagText(EXTAG tag);

}  // namespace mirabec_items
