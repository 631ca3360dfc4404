/*
 * Helpers for the Grelvin tests build documents, either blank or from score-file text written to a
 * temporary file, and add chords and measure texts together with the measure flags those records
 * need. They also read back chords, measure texts and entry offsets, and rename raw texts. The add
 * helpers act on the current document. The readers take a document and use InDocument to make it
 * current, then restore the one that was current before.
 */
#include "GrelvinTest.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "RecordIds.h"

namespace grelvin_test {
namespace {

// The version word passed with every FX_ record call in this file.
constexpr fourbyte kVersion = 0x11000000;
constexpr utwobyte kBlockKind = ('b' << 8) | 'l';
// The number requested for new records; the code afterwards reads the number actually given from
// the id that the create call filled in.
constexpr CMPER kFresh = 0xFFFF;
constexpr utwobyte kChordFlag = 0x0008;        // flags3 of the measure
constexpr utwobyte kMeasureTextFlag = 0x0100;  // flags2 of the measure

// Runs act with the document current, then makes the document that was current so again.
template <class Act>
void InDocument(utwobyte document, Act act) {
    // The previous current document is saved first so that helpers can read any document without
    // changing which one the caller is working in.
    const utwobyte current = FX_GetCurrentViriziDocument(kVersion);
    FX_SetCurrentViriziDocument(document, kVersion);
    act();
    FX_SetCurrentViriziDocument(current, kVersion);
}

// First loads with no buffer to get the byte size, then allocates size/2+1 zeroed units so the
// text ends in a terminator; for example, 10 bytes gives 6 units, with the last one staying 0.
std::u16string RawText(CMPER number) {
    EDataID id = PrefsId(number);
    ufourbyte size = 0;
    if (!FX_LoadEData('txbl', &id, nullptr, &size, kVersion)) {
        return u"<no raw text>";
    }
    std::u16string units(size / 2 + 1, u'\0');
    FX_LoadEData('txbl', &id, units.data(), &size, kVersion);
    return units.c_str();
}

// Loads the text block with this number and follows its textNumber to the raw text; when either
// record is missing, a placeholder string is returned.
std::u16string BlockText(twobyte number) {
    EDTTextBlock2004 block{};
    EDataID id = OtherId(static_cast<CMPER>(number), 0);
    ufourbyte size = sizeof block;
    if (!FX_LoadEData(EDTTextBlock2004_TAG, &id, &block, &size, kVersion)) {
        return u"<no text block>";
    }
    return RawText(static_cast<CMPER>(block.textNumber));
}

// The records of a tag at a staff and measure, in instance order.
template <class Record>
std::vector<Record> DetailRecords(utwobyte document, EXTAG tag, twobyte staff, twobyte measure) {
    std::vector<Record> records;
    InDocument(document, [&] {
        for (twobyte inci = 0;; ++inci) {
            Record record{};
            EDataID id = DetailId(static_cast<CMPER>(staff), static_cast<CMPER>(measure), inci);
            ufourbyte size = sizeof record;
            if (!FX_LoadEData(tag, &id, &record, &size, kVersion)) {
                break;
            }
            records.push_back(record);
        }
    });
    return records;
}

std::vector<EXENTRY> Entries(utwobyte document, twobyte staff, twobyte measure) {
    // At most 64 entries are read; a negative count from the frame call gives an empty list.
    std::vector<EXENTRY> entries(64);
    const fourbyte count = FXSim_GetFrame(document, staff, measure, 0, entries.data(), 64);
    entries.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
    return entries;
}

}  // namespace

// Loads the measure's spec, ORs the flag into the chosen field and saves it back; a failed ASSERT
// returns from this helper only.
void SetMeasureFlag(twobyte measure, utwobyte EDTMeasureSpec2005::*field, utwobyte flag) {
    EDTMeasureSpec2005 spec{};
    EDataID id = OtherId(static_cast<CMPER>(measure), 0);
    ufourbyte size = sizeof spec;
    ASSERT_TRUE(FX_LoadEData(EDTMeasureSpec2005_TAG, &id, &spec, &size, EDTMeasureSpec2005_VERSION));
    spec.*field = static_cast<utwobyte>(spec.*field | flag);
    ASSERT_TRUE(FX_SaveEData(EDTMeasureSpec2005_TAG, &id, &spec, sizeof spec, EDTMeasureSpec2005_VERSION));
}

// Sets the size word to 84 and each listed word to 1; every other word keeps the value a new
// Record starts with.
Record OnlyKinds(std::initializer_list<std::size_t> kinds) {
    Record record;
    record.Word(kSize) = 84;
    for (const std::size_t offset : kinds) {
        record.Word(offset) = 1;
    }
    return record;
}

// For each staff and measure, either sets layer 0 to four quarters or removes the frame.
utwobyte Document(twobyte staves, twobyte measures, bool notes) {
    const utwobyte document = FXSim_NewDocument("score", staves, measures);
    EXPECT_NE(document, 0);
    EXPECT_TRUE(FXSim_SetCurrentDocument(document));
    for (twobyte staff = 1; staff <= staves; ++staff) {
        for (twobyte measure = 1; measure <= measures; ++measure) {
            if (notes) {
                EXPECT_TRUE(FXSim_SetMusic(document, staff, measure, 0, "q0 q1 q2 q3"));
            } else {
                FXSim_RemoveFrame(document, staff, measure, 0);
            }
        }
    }
    return document;
}

// The instance number is the count of chords already there, so each new chord follows the existing
// ones; the measure's chord flag is set as well.
void AddChord(twobyte staff, twobyte measure, fourbyte position) {
    EDTChord2010 chord{};
    chord.word0 = 0x0101;
    chord.position = position;
    const auto inci =
        static_cast<twobyte>(Chords(FX_GetCurrentViriziDocument(kVersion), staff, measure).size());
    EDataID id = DetailId(static_cast<CMPER>(staff), static_cast<CMPER>(measure), inci);
    ASSERT_TRUE(FX_CreateEData(EDTChord2010_TAG, &id, &chord, sizeof chord, EDTChord2010_VERSION));
    SetMeasureFlag(measure, &EDTMeasureSpec2005::flags3, kChordFlag);
}

std::vector<fourbyte> Chords(utwobyte document, twobyte staff, twobyte measure) {
    std::vector<fourbyte> positions;
    for (const EDTChord2010& chord :
         DetailRecords<EDTChord2010>(document, EDTChord2010_TAG, staff, measure)) {
        const fourbyte position = chord.position;  // the record is packed
        positions.push_back(position);
    }
    return positions;
}

// Builds three linked records: raw text with its terminator (units times 2 bytes), a text block
// that names that raw text, and a measure-text detail that names the block, appended after any
// existing ones.
void AddMeasureText(twobyte staff, twobyte measure, const std::u16string& text) {
    const std::u16string units = text + u'\0';
    EDataID raw = PrefsId(kFresh);
    ASSERT_TRUE(
        FX_CreateEData('txbl', &raw, units.data(), static_cast<ufourbyte>(units.size() * 2), kVersion));
    EDTTextBlock2004 block{};
    block.textNumber = static_cast<twobyte>(raw.prefs.number);
    block.textKind = kBlockKind;
    EDataID blockId = OtherId(kFresh, 0);
    ASSERT_TRUE(FX_CreateEData(EDTTextBlock2004_TAG, &blockId, &block, sizeof block, kVersion));
    EDTMeasureText record{};
    record.textNumber = static_cast<twobyte>(blockId.other.cmper1);
    const auto inci =
        static_cast<twobyte>(MeasureTexts(FX_GetCurrentViriziDocument(kVersion), staff, measure).size());
    EDataID id = DetailId(static_cast<CMPER>(staff), static_cast<CMPER>(measure), inci);
    ASSERT_TRUE(FX_CreateEData(EDTMeasureText_TAG, &id, &record, sizeof record, EDTMeasureText_VERSION));
    SetMeasureFlag(measure, &EDTMeasureSpec2005::flags2, kMeasureTextFlag);
}

std::vector<std::u16string> MeasureTexts(utwobyte document, twobyte staff, twobyte measure) {
    std::vector<std::u16string> texts;
    // BlockText reads from the current document, so the whole read runs inside InDocument.
    InDocument(document, [&] {
        for (const EDTMeasureText& text :
             DetailRecords<EDTMeasureText>(document, EDTMeasureText_TAG, staff, measure)) {
            texts.push_back(BlockText(text.textNumber));
        }
    });
    return texts;
}

utwobyte ScoreDocument(const std::string& text) {
    // The process id plus a per-process counter gives each call its own file name; the inner scope
    // closes the stream before the score is opened.
    static int files = 0;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("grelvin-test-" + std::to_string(getpid()) + "-" + std::to_string(++files) + ".json");
    {
        std::ofstream file(path);
        file << text;
    }
    const utwobyte document = FXSim_OpenScore(path.c_str());
    std::filesystem::remove(path);
    EXPECT_NE(document, 0) << FXSim_LastError();
    return document;
}

utwobyte NamedStaffDocument(const std::string& name) {
    return ScoreDocument(
        R"({"format": "fxscore", "version": 2, "name": "Named", "base": {"staves": 1, "measures": 4},)"
        R"("staves": [{"staff": 1, "name": ")" +
        name +
        R"("}],)"
        R"("music": [{"staff": 1, "layer": 0, "measures": {"1": "q0 q1 q2 q3", "2": "q0 q1 q2 q3", )"
        R"("3": "q0 q1 q2 q3", "4": "q0 q1 q2 q3"}}]})");
}

bool RenameText(utwobyte document, const std::u16string& from, const std::u16string& to) {
    bool renamed = false;
    InDocument(document, [&] {
        EDataID id = PrefsId(0);
        // Walks the raw texts with a 512-unit buffer until the first one that reads from is saved
        // as to; the buffer is zeroed after each text so that a shorter next text is still
        // terminated.
        std::vector<char16_t> units(512);
        while (!renamed &&
               FX_NextEData('txbl', &id, units.data(), static_cast<ufourbyte>(units.size() * 2), kVersion)) {
            if (std::u16string(units.data()) == from) {
                const std::u16string text = to + u'\0';
                renamed = FX_SaveEData('txbl', &id, text.data(), static_cast<ufourbyte>(text.size() * 2),
                                       kVersion) != 0;
            }
            std::fill(units.begin(), units.end(), u'\0');
        }
    });
    return renamed;
}

std::vector<twobyte> PositionOffsets(utwobyte document, twobyte staff, twobyte measure) {
    std::vector<twobyte> offsets;
    for (const EXENTRY& entry : Entries(document, staff, measure)) {
        offsets.push_back(entry.posOffset);
    }
    return offsets;
}

// Reads the whole frame, changes one entry's offset and writes the whole frame back; entry must be
// below the number of entries.
void SetPositionOffset(utwobyte document, twobyte staff, twobyte measure, int entry, twobyte offset) {
    std::vector<EXENTRY> entries = Entries(document, staff, measure);
    ASSERT_LT(static_cast<std::size_t>(entry), entries.size());
    entries[static_cast<std::size_t>(entry)].posOffset = offset;
    ASSERT_TRUE(
        FXSim_SetFrame(document, staff, measure, 0, entries.data(), static_cast<twobyte>(entries.size())));
}

}  // namespace grelvin_test
