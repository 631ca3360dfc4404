/*
 * Supplies the per-item read and write functions for records that do not go through the plain
 * fixed-size host calls, plus the raw writer for those that do. kHandlers holds one reader/writer
 * pair per item index. GetPrefNextPrefItem calls the reader when the row has specialRead, and
 * PutPrefItemToDoc calls the writer when it has specialWrite. Readers fill read.data when it is
 * non-null and return the block size, where 0 means nothing was read; the stepping ones write the
 * found number back into read.id. Writers rebuild a record from a stored entry, mostly through a
 * class's PutAndCommitSerialized, and report Written, Failed or WrongSize, with templates binding
 * each row's class, constructor and put flags.
 */
#include "MirabecHandlers.h"

#include <array>
#include <cstring>
#include <vector>

#include "FXBinding.h"
#include "FinPIAcciPrefs.h"
#include "FinPIArticulationDefinition.h"
#include "FinPIArticulationMetatool.h"
#include "FinPIBarlinePrefs.h"
#include "FinPIBeamPrefs.h"
#include "FinPIBookmark.h"
#include "FinPIChordPrefs.h"
#include "FinPIClef.h"
#include "FinPIClefPrefs.h"
#include "FinPICustomLineDefinition.h"
#include "FinPIDotPrefs.h"
#include "FinPIException.h"
#include "FinPIExpressionMetatool.h"
#include "FinPIFileInfo.h"
#include "FinPIFont.h"
#include "FinPIFretInstrument.h"
#include "FinPIGraceNotePrefs.h"
#include "FinPIInstrumentUsed.h"
#include "FinPIKeySigPrefs.h"
#include "FinPILinesPrefs.h"
#include "FinPIMeasNumberRegion.h"
#include "FinPIMultiMeasRestPrefs.h"
#include "FinPIMusicCharsPrefs.h"
#include "FinPINotesRestsPrefs.h"
#include "FinPIPageFormatPrefs.h"
#include "FinPIPrefTemplate.h"
#include "FinPIShapeExpression.h"
#include "FinPISmartShapePrefs.h"
#include "FinPIStaff.h"
#include "FinPIStaffGroup.h"
#include "FinPIStaffStyle.h"
#include "FinPIStemsPrefs.h"
#include "FinPITextExpression.h"
#include "FinPITextPrefs.h"
#include "FinPITiePrefs.h"
#include "FinPITimeSigPrefs.h"
#include "FinPITupletPrefs.h"
#include "FinPIUtil.h"

namespace {

using ItemData = Mirabec::ItemData;
using Read = long (*)(const Mirabec&, short, MirabecRead&);
using Write = MirabecWritten (*)(const Mirabec&, short, const ItemData&, EDataID&);

// The function name given to the version error that each write with a too-short entry raises.
constexpr const char* kWriteFunction = "tbool Mirabec::PutPrefItemToDoc(twobyte, Mirabec::PrefData*) const";
constexpr ufourbyte kExpressionVersion = 0x11000000;
// The number passed to the record in WriteDefinition, as opposed to the scratch record, which gets
// the stored number.
constexpr CMPER kNew = FinPIViriziData::kNewCmper;

// Maps a host tbool onto the write result: nonzero is Written, zero is Failed.
MirabecWritten Result(tbool ok) {
    return ok ? MirabecWritten::Written : MirabecWritten::Failed;
}

// An entry too short for the record's current block: written by an older version.
MirabecWritten VersionError() {
    Raise(FinPISerialVersionFinaleError(kWriteFunction));
    return MirabecWritten::Failed;
}

// put(l, c, r) and put(l, c, r, scratch, x) on a record.
template <class R>
MirabecWritten Put(R& record, const ItemData& entry, short loadFirst, short commit, short requireLoaded) {
    // With no scratch record and exact-only 0, the block is put into record itself.
    return Result(record.PutAndCommitSerialized(entry.Data(), entry.size, loadFirst, commit, requireLoaded,
                                                nullptr, 0));
}
template <class R>
MirabecWritten PutScratch(R& record, R& scratch, const ItemData& entry, short exactOnly) {
    // Fixed flags apply here: no load first, commit, and no load required. scratch and exactOnly
    // come from WriteDefinition.
    return Result(record.PutAndCommitSerialized(entry.Data(), entry.size, 0, 1, 0, &scratch, exactOnly));
}

// Loads the record the id names and gives its block.
template <class R, R (*Make)(CMPER)>
long LoadBlock(const Mirabec&, short, MirabecRead& read) {
    // Only the first id word selects the record.
    R record = Make(read.id.words[0]);
    return record.LoadAndGetSerialized(read.data, 0);
}
// Loads the record the id names, or steps to the one after it, and gives its block; the id then names it.
template <class R, R (*Make)(CMPER), CMPER (*NumberOf)(const R&)>
long StepBlock(const Mirabec&, short, MirabecRead& read) {
    R record = Make(read.id.words[0]);
    // A stepping value of 0 loads the record read.id names; 1 asks for the record after it.
    const long size = record.LoadAndGetSerialized(read.data, read.stepping);
    if (size > 0) {
        // The found record's number goes back into the id, so a following step starts from it.
        read.id.words[0] = NumberOf(record);
    }
    return size;
}
template <class R>
CMPER FirstNumber(const R& record) {
    return record.Cmper1();
}

// The records by the constructors the items use; a document-wide preference takes no number.
template <class R>
R Fresh(CMPER) {
    // The number is ignored for preferences a document holds once.
    return R();
}
FinPIClef MakeClef(CMPER n) {
    return FinPIClef(static_cast<short>(n));
}
FinPIMeasNumberRegion MakeRegion(CMPER n) {
    return FinPIMeasNumberRegion(n);
}
FinPIBookmark MakeBookmark(CMPER n) {
    return FinPIBookmark(n);
}
FinPIPageFormatPrefs MakePageFormat(CMPER n) {
    return FinPIPageFormatPrefs(static_cast<short>(n));
}
FinPICustomLineDefinition MakeCustomLine(CMPER n) {
    return FinPICustomLineDefinition(n);
}
FinPIArticulationDefinition MakeArticulation(CMPER n) {
    return FinPIArticulationDefinition(n);
}
FinPITextExpression MakeTextExpression(CMPER n) {
    return FinPITextExpression(n, nullptr, kExpressionVersion);
}
FinPIShapeExpression MakeShapeExpressionRead(CMPER n) {
    // Shape expressions are made with second argument 1 for reading and 0 for writing.
    return FinPIShapeExpression(n, 1);
}
FinPIShapeExpression MakeShapeExpression(CMPER n) {
    return FinPIShapeExpression(n, 0);
}
FinPIArticulationMetatool MakeArticulationTool(CMPER n) {
    return FinPIArticulationMetatool(n);
}
FinPIExpressionMetatool MakeExpressionTool(CMPER n) {
    return FinPIExpressionMetatool(n, 0);
}
FinPIFretInstrument MakeFretInstrument(CMPER n) {
    return FinPIFretInstrument(n);
}
FinPIStaffStyle MakeStaffStyle(CMPER n) {
    return FinPIStaffStyle(n, 0);
}
FinPIStaffGroup MakeStaffGroup(CMPER n) {
    return FinPIStaffGroup(n);
}
// The settings categories and the preferences read through one class.
FinPIAcciPrefs MakeAcciPrefs(CMPER) {
    return FinPIAcciPrefs();
}
FinPIDotPrefs MakeDotPrefs(CMPER) {
    return FinPIDotPrefs();
}
FinPIBarlinePrefs MakeBarlinePrefs(CMPER) {
    return FinPIBarlinePrefs();
}
FinPIBeamPrefs MakeBeamPrefs(CMPER) {
    return FinPIBeamPrefs();
}
FinPIClefPrefs MakeClefPrefs(CMPER) {
    return FinPIClefPrefs();
}
FinPIGraceNotePrefs MakeGraceNotePrefs(CMPER) {
    return FinPIGraceNotePrefs();
}
FinPIKeySigPrefs MakeKeySigPrefs(CMPER) {
    return FinPIKeySigPrefs();
}
FinPILinesPrefs MakeLinesPrefs(CMPER) {
    return FinPILinesPrefs();
}
FinPINotesRestsPrefs MakeNotesRestsPrefs(CMPER) {
    return FinPINotesRestsPrefs();
}
FinPIStemsPrefs MakeStemsPrefs(CMPER) {
    return FinPIStemsPrefs();
}
FinPITimeSigPrefs MakeTimeSigPrefs(CMPER) {
    return FinPITimeSigPrefs();
}
FinPITextPrefs MakeTextPrefs(CMPER) {
    return FinPITextPrefs();
}
FinPIMusicCharsPrefs MakeMusicCharsPrefs(CMPER) {
    return FinPIMusicCharsPrefs();
}
CMPER GroupNumber(const FinPIStaffGroup& group) {
    // Staff groups are numbered by their second id word, while the other stepped classes use
    // Cmper1 through FirstNumber.
    return group.Cmper2();
}

// Item 0: clef definitions.
MirabecWritten WriteClef(const Mirabec&, short, const ItemData& entry, EDataID&) {
    // An entry under 19 bytes raises the version error. From 19 bytes up, it is put with load
    // first, commit and require loaded all set.
    if (entry.size < 19) {
        return VersionError();
    }
    FinPIClef clef(static_cast<short>(entry.number));
    return Put(clef, entry, 1, 1, 1);
}

// Items 1 and 2: a short entry is the raw struct of an older version.
template <class R, twobyte kRawSize>
MirabecWritten WriteRawOrBlock(const Mirabec&, short item, const ItemData& entry, EDataID& id) {
    // For item 2, kRawSize is 30. A 30-byte entry is written raw, and 31 bytes go through
    // FinPITupletPrefs. A 20-byte entry reaches MirabecWriteRaw and gets WrongSize, since the raw
    // size must match exactly.
    if (entry.size <= kRawSize) {
        return MirabecWriteRaw(item, entry, id, kRawSize);
    }
    R record;
    return Put(record, entry, 0, 1, 0);
}

// Item 3: font entries.
FinPIFont FontEntry(CMPER number) {
    // The font starts as the no-entry font, then takes the given number before Init.
    FinPIFont font(FinPIFont::kNoEntry);
    font.SetCmper1(number);
    font.Init(0);
    return font;
}
long ReadFont(const Mirabec&, short, MirabecRead& read) {
    FinPIFont font = FontEntry(read.id.words[0]);
    return font.LoadAndGetSerialized(read.data, 0);
}
MirabecWritten WriteFont(const Mirabec&, short, const ItemData& entry, EDataID&) {
    FinPIFont font = FontEntry(entry.number);
    // Entries under 7 bytes are copied in as raw data, marked loaded and committed. Longer ones
    // are put as serialized blocks with load first.
    if (entry.size < 7) {
        if (!font.CopyViriziData(entry.Data(), entry.size)) {
            return MirabecWritten::Failed;
        }
        font.SetLoaded(1);
        return Result(font.Commit());
    }
    return Put(font, entry, 1, 1, 0);
}

// Items 7 and 8: an entry shorter than the current block is refused.
template <class R, R (*Make)(CMPER), utwobyte kShortest>
MirabecWritten WriteNumbered(const Mirabec&, short, const ItemData& entry, EDataID&) {
    // kShortest is 89 for measure number regions and 73 for bookmarks.
    if (entry.size < kShortest) {
        return VersionError();
    }
    R record = Make(entry.number);
    return Put(record, entry, 1, 1, 0);
}

// Item 5: music characters; a block shorter than the current one was written by an older version.
MirabecWritten WriteMusicChars(const Mirabec&, short, const ItemData& entry, EDataID&) {
    if (entry.size < 165) {
        return VersionError();
    }
    FinPIMusicCharsPrefs prefs;
    return Put(prefs, entry, 0, 1, 0);
}

// Item 9: file information.
long ReadFileInfo(const Mirabec&, short, MirabecRead& read) {
    FinPIFileInfo info;
    return info.LoadAndGetSerialized(read.data, 0);
}
MirabecWritten WriteFileInfo(const Mirabec&, short, const ItemData& entry, EDataID&) {
    FinPIFileInfo info;
    return Put(info, entry, 0, 1, 0);
}

// Item 10: the run of 12-byte records of one number, found by stepping back from the next number.
constexpr long kRunRecord = 12;
// Returns the byte size of all 12-byte records filed under read.number, and loads them too when
// read.data is given.
long ReadRun(const Mirabec&, short item, MirabecRead& read) {
    const EXTAG tag = Mirabec::prefItem[item].tag;
    EDataID last{};
    // The search starts at the next number and steps back. It lands on read.number's highest
    // record, or on a lower number when read.number has none, which gives 0.
    last.words[0] = static_cast<utwobyte>(read.number + 1);
    unsigned char scratch[kRunRecord] = {};
    if (!FXBinding::PreviousEData(tag, &last, scratch, kRunRecord,
                                  static_cast<fourbyte>(Mirabec::prefItem[item].layoutVersion)) ||
        last.words[0] != read.number) {
        return 0;
    }
    // The second word of the last record is its index in the run. Example: index 3 means 4
    // records, so 12 * 4 = 48 bytes.
    const long size = kRunRecord * (static_cast<long>(last.words[1]) + 1);
    if (read.data) {
        EDataID first{};
        first.words[0] = read.number;
        // The whole run is loaded in one call, starting from the record whose second word is 0.
        if (FinPIUtil::QLFX_MiscOtherDataIO(FinPIUtil::IO_LOAD, tag, first, read.data, size) == 0) {
            return 0;
        }
    }
    return size;
}
MirabecWritten WriteRun(const Mirabec&, short item, const ItemData& entry, EDataID& id) {
    // The entry's whole block is saved as one run under id, whatever its length.
    std::vector<unsigned char> run(entry.Data(), entry.Data() + entry.size);
    return Result(FinPIUtil::QLFX_MiscOtherDataIO(FinPIUtil::IO_SAVE, Mirabec::prefItem[item].tag, id,
                                                  run.data(), static_cast<long>(run.size())) != 0);
}

// Items 12 and 48: raw records read through their runs of 12-byte records.
template <EXTAG kRunTag>
long ReadThroughRun(const Mirabec&, short item, MirabecRead& read) {
    // Reads one raw record of fixedSize bytes through the run tag. When only measuring, the
    // scratch buffer holds up to 256 bytes, and a larger fixedSize gives 0.
    const long size = Mirabec::prefItem[item].fixedSize;
    std::array<unsigned char, 256> scratch{};
    void* into = read.data ? read.data : scratch.data();
    if (!read.data && static_cast<std::size_t>(size) > scratch.size()) {
        return 0;
    }
    EDataID id = read.id;
    if (read.stepping) {
        // Steps past the rest of the previous record's run.
        id.words[1] = 0x7FFF;
    }
    const long moved = FinPIUtil::QLFX_MiscOtherDataIO(
        read.stepping ? FinPIUtil::IO_LOADNEXT : FinPIUtil::IO_LOAD, kRunTag, id, into, size);
    if (moved == 0) {
        return 0;
    }
    // The id keeps the found number with its second word reset, so the next step again jumps past
    // that run's end.
    read.id.words[0] = id.words[0];
    read.id.words[1] = 0;
    return size;
}

// Item 13: staves with a slot in the score; the others are stepped over.
long ReadStaff(const Mirabec&, short, MirabecRead& read) {
    // Keeps loading until it finds a staff that has a slot in the score, and returns 0 when none
    // is left. After the first load, whatever read.stepping was, later loads always step.
    CMPER from = read.id.words[0];
    short stepping = read.stepping;
    for (;;) {
        FinPIStaff staff(from, 0);
        const long size = staff.LoadAndGetSerialized(read.data, stepping);
        if (size <= 0) {
            return 0;
        }
        from = staff.Cmper1();
        if (FXBinding::InstToSlot(static_cast<twobyte>(from), 0) != 0) {
            read.id.words[0] = from;
            return size;
        }
        stepping = 1;
    }
}
MirabecWritten WriteStaff(const Mirabec&, short, const ItemData& entry, EDataID&) {
    // The target's staff is loaded before the stored block is put.
    FinPIStaff staff(entry.number, 1);
    staff.Load();
    return Put(staff, entry, 0, 1, 0);
}

// Item 14: the score's staff list, slot by slot.
long ReadSlot(const Mirabec&, short, MirabecRead& read) {
    // The stored number is used as the slot number.
    FinPIInstrumentUsed slot(0, static_cast<twobyte>(read.number), 0);
    return slot.LoadAndGetSerialized(read.data, 0);
}
MirabecWritten WriteSlot(const Mirabec&, short, const ItemData& entry, EDataID&) {
    FinPIInstrumentUsed slot(0, static_cast<twobyte>(entry.number), 0);
    return Put(slot, entry, 1, 1, 0);
}

// Item 15: staff groups, put over the staves in the target's slots of the group's first and last slot.
MirabecWritten WriteStaffGroup(const Mirabec&, short, const ItemData& entry, EDataID&) {
    FinPIStaffGroup group(entry.number);
    // The block is put without a commit, so that the group's first and last slots can be read
    // before the staff range is set.
    if (!group.PutAndCommitSerialized(entry.Data(), entry.size, 1, 0, 0, nullptr, 0)) {
        return MirabecWritten::Failed;
    }
    const twobyte start = FXBinding::SlotToInst(group.FirstSlot(), 0);
    const twobyte end = FXBinding::SlotToInst(group.LastSlot(), 0);
    // When either slot holds no staff in the target, Written is returned without a commit.
    if (start == 0 || end == 0) {
        return MirabecWritten::Written;
    }
    group.startStaff = start;
    group.endStaff = end;
    return Result(group.Commit());
}

// Item 16: written only for staves that have a slot in the score.
MirabecWritten WriteSlotRaw(const Mirabec&, short item, const ItemData& entry, EDataID& id) {
    if (FXBinding::InstToSlot(static_cast<twobyte>(entry.number), 0) == 0) {
        // A staff without a slot counts as written, so the rest of the item goes on.
        return MirabecWritten::Written;
    }
    return MirabecWriteRaw(item, entry, id, Mirabec::prefItem[item].fixedSize);
}

// Item 23: grid and guide preferences keep the target's words at 84 and 86.
using GridsGuides =
    FinPIPrefTemplate<EDTGridsGuidesPrefs, EDTGridsGuidesPrefs_TAG, EDTGridsGuidesPrefs_VERSION>;
constexpr std::size_t kKeptWords[] = {84, 86};
MirabecWritten WriteGridsGuides(const Mirabec&, short item, const ItemData& entry, EDataID&) {
    // The entry's size must equal the item's fixedSize; otherwise PutPrefItemToDoc alerts and
    // stops.
    if (entry.size != Mirabec::prefItem[item].fixedSize) {
        return MirabecWritten::WrongSize;
    }
    GridsGuides prefs;
    if (!prefs.Load()) {
        return MirabecWritten::Failed;
    }
    // The target's current preferences are loaded first, so that the 16-bit values at byte offsets
    // 84 and 86 can be saved and put back over the copied block.
    auto* bytes = static_cast<unsigned char*>(prefs.DataBuffer());
    utwobyte kept[2] = {};
    for (int i = 0; i < 2; ++i) {
        std::memcpy(&kept[i], bytes + kKeptWords[i], sizeof kept[i]);
    }
    std::memcpy(bytes, entry.Data(), sizeof(EDTGridsGuidesPrefs));
    for (int i = 0; i < 2; ++i) {
        std::memcpy(bytes + kKeptWords[i], &kept[i], sizeof kept[i]);
    }
    prefs.SetLoaded(1);
    return Result(prefs.Commit());
}

// Items read and written through one class with put(l, c, r).
template <class R, R (*Make)(CMPER), short kLoadFirst, short kCommit, short kRequireLoaded>
MirabecWritten WriteBlock(const Mirabec&, short, const ItemData& entry, EDataID&) {
    // The record is made for the entry's number, then the block is put with the template's load,
    // commit and require flags.
    R record = Make(entry.number);
    return Put(record, entry, kLoadFirst, kCommit, kRequireLoaded);
}
// Definitions: written as a new record unless the document holds an equal one.
template <class R, R (*Make)(CMPER), short kExactOnly>
MirabecWritten WriteDefinition(const Mirabec&, short, const ItemData& entry, EDataID&) {
    // The record is made new, while the scratch record is named by the stored number. kExactOnly
    // is 1 for articulations and text and shape expressions, and 0 for custom lines, fret
    // instruments and staff styles.
    R record = Make(kNew);
    R scratch = Make(entry.number);
    return PutScratch(record, scratch, entry, kExactOnly);
}

// Item 58: nothing is read, and nothing written.
long ReadNothing(const Mirabec&, short, MirabecRead&) {
    // A size of 0 makes GetPrefNextPrefItem report nothing read, so no entry of item 58 is copied.
    return 0;
}
MirabecWritten SkipEntry(const Mirabec&, short, const ItemData&, EDataID&) {
    // The entry counts as written, so a stored item 58 pastes without error.
    return MirabecWritten::Written;
}

// A null reader and writer: the item relies on its row's raw fixed-size host path.
constexpr MirabecHandlers kRaw{nullptr, nullptr};
// Handlers of a class whose records are loaded by number and rebuilt with put(l, c, r).
template <class R, R (*Make)(CMPER), short kLoadFirst, short kCommit, short kRequireLoaded>
constexpr MirabecHandlers kLoaded{&LoadBlock<R, Make>,
                                  &WriteBlock<R, Make, kLoadFirst, kCommit, kRequireLoaded>};

// One pair per item index, read through MirabecHandlersOf. Rows 16 and 23 have no reader, and rows
// 12 and 48 have no writer.
const std::array<MirabecHandlers, Mirabec::kItemCount> kHandlers{{
    /* 0 */ {&LoadBlock<FinPIClef, MakeClef>, &WriteClef},
    /* 1 */ {&LoadBlock<FinPIChordPrefs, Fresh<FinPIChordPrefs>>, &WriteRawOrBlock<FinPIChordPrefs, 12>},
    /* 2 */ {&LoadBlock<FinPITupletPrefs, Fresh<FinPITupletPrefs>>, &WriteRawOrBlock<FinPITupletPrefs, 30>},
    /* 3 */ {&ReadFont, &WriteFont},
    /* 4 */ kRaw,
    /* 5 */ {&LoadBlock<FinPIMusicCharsPrefs, MakeMusicCharsPrefs>, &WriteMusicChars},
    /* 6 */ kRaw,
    /* 7 */
    {&LoadBlock<FinPIMeasNumberRegion, MakeRegion>, &WriteNumbered<FinPIMeasNumberRegion, MakeRegion, 89>},
    /* 8 */
    {&StepBlock<FinPIBookmark, MakeBookmark, FirstNumber<FinPIBookmark>>,
     &WriteNumbered<FinPIBookmark, MakeBookmark, 73>},
    /* 9 */ {&ReadFileInfo, &WriteFileInfo},
    /* 10 */ {&ReadRun, &WriteRun},
    /* 11 */ kRaw,
    /* 12 */ {&ReadThroughRun<'otoc'>, nullptr},
    /* 13 */ {&ReadStaff, &WriteStaff},
    /* 14 */ {&ReadSlot, &WriteSlot},
    /* 15 */ {&StepBlock<FinPIStaffGroup, MakeStaffGroup, GroupNumber>, &WriteStaffGroup},
    /* 16 */ {nullptr, &WriteSlotRaw},
    /* 17 */ kLoaded<FinPITextPrefs, MakeTextPrefs, 0, 1, 0>,
    /* 18 */ kRaw,
    /* 19 */ kRaw,
    /* 20 */ kRaw,
    /* 21 */ kRaw,
    /* 22 */ kRaw,
    /* 23 */ {nullptr, &WriteGridsGuides},
    /* 24 */ kLoaded<FinPIPageFormatPrefs, MakePageFormat, 0, 1, 0>,
    /* 25 */ kLoaded<FinPIPageFormatPrefs, MakePageFormat, 0, 1, 0>,
    /* 26 */ kRaw,
    /* 27 */ kRaw,
    /* 28 */ kLoaded<FinPITiePrefs, Fresh<FinPITiePrefs>, 0, 1, 0>,
    /* 29 */ kLoaded<FinPIMultiMeasRestPrefs, Fresh<FinPIMultiMeasRestPrefs>, 0, 1, 0>,
    /* 30 */ kLoaded<FinPISmartShapePrefs, Fresh<FinPISmartShapePrefs>, 1, 1, 1>,
    /* 31 */ kRaw,
    /* 32 */ kRaw,
    /* 33 */ kRaw,
    /* 34 */ kRaw,
    /* 35 */ kLoaded<FinPIAcciPrefs, MakeAcciPrefs, 0, 1, 0>,
    /* 36 */ kLoaded<FinPIDotPrefs, MakeDotPrefs, 0, 1, 0>,
    /* 37 */ kLoaded<FinPIBarlinePrefs, MakeBarlinePrefs, 0, 1, 0>,
    /* 38 */ kLoaded<FinPIBeamPrefs, MakeBeamPrefs, 0, 1, 0>,
    /* 39 */ kLoaded<FinPIClefPrefs, MakeClefPrefs, 0, 1, 0>,
    /* 40 */ kLoaded<FinPIGraceNotePrefs, MakeGraceNotePrefs, 0, 1, 0>,
    /* 41 */ kLoaded<FinPIKeySigPrefs, MakeKeySigPrefs, 0, 1, 0>,
    /* 42 */ kLoaded<FinPILinesPrefs, MakeLinesPrefs, 0, 1, 0>,
    /* 43 */ kLoaded<FinPINotesRestsPrefs, MakeNotesRestsPrefs, 0, 1, 0>,
    /* 44 */ kRaw,
    /* 45 */ kLoaded<FinPIStemsPrefs, MakeStemsPrefs, 0, 1, 0>,
    /* 46 */ kLoaded<FinPITimeSigPrefs, MakeTimeSigPrefs, 0, 1, 0>,
    /* 47 */
    {&StepBlock<FinPICustomLineDefinition, MakeCustomLine, FirstNumber<FinPICustomLineDefinition>>,
     &WriteDefinition<FinPICustomLineDefinition, MakeCustomLine, 0>},
    /* 48 */ {&ReadThroughRun<'otFN'>, nullptr},
    /* 49 */
    {&StepBlock<FinPIArticulationDefinition, MakeArticulation, FirstNumber<FinPIArticulationDefinition>>,
     &WriteDefinition<FinPIArticulationDefinition, MakeArticulation, 1>},
    /* 50 */
    {&StepBlock<FinPITextExpression, MakeTextExpression, FirstNumber<FinPITextExpression>>,
     &WriteDefinition<FinPITextExpression, MakeTextExpression, 1>},
    /* 51 */
    {&StepBlock<FinPIShapeExpression, MakeShapeExpressionRead, FirstNumber<FinPIShapeExpression>>,
     &WriteDefinition<FinPIShapeExpression, MakeShapeExpression, 1>},
    /* 52 */
    {&StepBlock<FinPIArticulationMetatool, MakeArticulationTool, FirstNumber<FinPIArticulationMetatool>>,
     &WriteBlock<FinPIArticulationMetatool, MakeArticulationTool, 1, 1, 0>},
    /* 53 */
    {&StepBlock<FinPIExpressionMetatool, MakeExpressionTool, FirstNumber<FinPIExpressionMetatool>>,
     &WriteBlock<FinPIExpressionMetatool, MakeExpressionTool, 1, 1, 0>},
    /* 54 */ kRaw,
    /* 55 */ kRaw,
    /* 56 */ kRaw,
    /* 57 */ kRaw,
    /* 58 */ {&ReadNothing, &SkipEntry},
    /* 59 */
    {&StepBlock<FinPIFretInstrument, MakeFretInstrument, FirstNumber<FinPIFretInstrument>>,
     &WriteDefinition<FinPIFretInstrument, MakeFretInstrument, 0>},
    /* 60 */
    {&StepBlock<FinPIStaffStyle, MakeStaffStyle, FirstNumber<FinPIStaffStyle>>,
     &WriteDefinition<FinPIStaffStyle, MakeStaffStyle, 0>},
}};

}  // namespace

const MirabecHandlers& MirabecHandlersOf(short item) {
    // item must lie in 0..kItemCount-1, since std::array's operator[] does not check bounds.
    return kHandlers[static_cast<std::size_t>(item)];
}

// Writes one fixed-size raw record, returning WrongSize unless the entry's size equals size
// exactly. Replaced items are created, since PutPrefItemToDoc deleted their records beforehand;
// the others are saved over the record id names.
MirabecWritten MirabecWriteRaw(short item, const ItemData& entry, EDataID& id, twobyte size) {
    if (entry.size != size) {
        return MirabecWritten::WrongSize;
    }
    const Mirabec::PrefItem& row = Mirabec::prefItem[item];
    const auto version = static_cast<fourbyte>(row.layoutVersion);
    const tbool ok = row.replace ? FXBinding::CreateEData(row.tag, &id, entry.Data(), entry.size, version)
                                 : FXBinding::SaveEData(row.tag, &id, entry.Data(), entry.size, version);
    return Result(ok);
}
