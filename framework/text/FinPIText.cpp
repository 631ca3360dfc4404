/*
 * Keeps a text block and its raw text m_rawText in step, with the block's textNumber naming the
 * raw text's cmper. Load reads the block and then the raw text it names, and fails, unloading the
 * block, when that text is missing; LoadNext relies on this to step over such blocks. Commit
 * writes the raw text first so that its cmper is known, then stores that number in the block
 * before writing the block. After each load or copy, MatchKindAndTag brings the block's textKind
 * and the raw text's kind into agreement.
 */
#include "FinPIText.h"

#include "FinPIException.h"

namespace {
// A textNumber of 0 means the block names no raw text.
constexpr CMPER kNoText = 0;
}  // namespace

// The raw text gets the block-text tag and starts out new.
FinPIText::FinPIText() : FinPIOtherTemplate(kNewCmper, 0), m_rawText(FinPIRawText::kBlockTextTag, 0) {
    FinPIText::Init(0);
}

FinPIText::FinPIText(EXTAG rawTextTag, short cmper, short load)
    : FinPIOtherTemplate(cmper == 0 ? kNewCmper : static_cast<CMPER>(cmper), 0), m_rawText(rawTextTag, 0) {
    FinPIText::Init(0);
    // A cmper of 0 was turned into kNewCmper, which has nothing stored to load.
    if (load && Cmper1() != kNewCmper) {
        FinPIText::Load();
    }
}

FinPIText::FinPIText(const eUniChar16* text, EXTAG rawTextTag)
    : FinPIOtherTemplate(kNewCmper, 0), m_rawText(rawTextTag, 0) {
    FinPIText::Init(0);
    m_rawText.SetRawText(text);
}

void FinPIText::Init(short) {
    FinPIOtherTemplate::Init(0);
    // A new block also gets a new raw text, so Commit creates one and then records its cmper in
    // textNumber.
    if (Cmper1() == kNewCmper) {
        m_rawText.SetCmper1(kNewCmper);
        m_rawText.SetCmper2(kNewCmper);
    }
    m_rawText.Init(0);
    // A freshly initialized block takes its kind from the raw text's default.
    textKind = m_rawText.Kind();
}

void FinPIText::MatchKindAndTag() {
    // The block's kind, when set, overrides the raw text's; a block of kind 0 takes the raw
    // text's.
    if (textKind != 0) {
        m_rawText.SetKind(textKind);
    } else {
        textKind = m_rawText.Kind();
    }
}

tbool FinPIText::TestLoad() {
    return FinPIOtherTemplate::Load();
}

tbool FinPIText::Load() {
    if (!FinPIOtherTemplate::Load()) {
        return 0;
    }
    MatchKindAndTag();
    if (textNumber != kNoText && !m_rawText.LoadRawTextNum(textNumber)) {
        // A block naming a text that is not there is not read: kept loaded without its text, a commit
        // would store it as a block without a text.
        m_rawText.Init(0);
        SetLoaded(0);
        return 0;
    }
    return 1;
}

// A block whose raw text is missing is stepped over: the walk ends only after the last block.
tbool FinPIText::LoadNext() {
    while (FinPIOtherTemplate::LoadNext()) {
        // The step's block is loaded again through Load so its raw text is read too; one that
        // fails stays unloaded and the walk continues.
        SetLoaded(0);
        if (Load()) {
            return 1;
        }
    }
    return 0;
}

tbool FinPIText::LoadFromCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget) {
    if (!FinPIOtherTemplate::LoadFromCache(cache, target, hasTarget)) {
        return 0;
    }
    MatchKindAndTag();
    if (textNumber == kNoText) {
        return 1;
    }
    // The cache entry is looked up by cmper, so the raw text is numbered from textNumber before
    // Init and the cache load.
    m_rawText.SetCmper1(static_cast<CMPER>(textNumber));
    m_rawText.Init(0);
    EDataID textTarget{};
    short textHasTarget = 0;
    if (!m_rawText.LoadFromCache(cache, textTarget, textHasTarget)) {
        m_rawText.Init(0);
        SetLoaded(0);
        return 0;
    }
    return 1;
}

tbool FinPIText::Commit() {
    if (!m_rawText.Commit()) {
        return 0;
    }
    // Once committed, a raw text that is no longer loaded leaves the block naming nothing.
    if (!m_rawText.IsLoaded()) {
        textNumber = kNoText;
    } else if (textNumber == kNoText || !IsLoaded()) {
        textNumber = static_cast<twobyte>(m_rawText.Cmper1());
    }
    return FinPIOtherTemplate::Commit();
}

tbool FinPIText::Delete() {
    // The raw text is deleted first; if that fails, the block is kept and still names it.
    if (m_rawText.IsLoaded() && !m_rawText.Delete()) {
        return 0;
    }
    return FinPIOtherTemplate::Delete();
}

tbool FinPIText::IsEmpty() const {
    // A block still carrying kNewCmper as its number counts as empty too.
    return textNumber == kNoText || static_cast<CMPER>(textNumber) == kNewCmper;
}

tbool FinPIText::CopyAttributes(const FinPIViriziData& source) {
    const auto* text = dynamic_cast<const FinPIText*>(&source);
    if (!text) {
        return Raise(FinPIAppError("virtual tbool FinPIText::CopyAttributes(const FinPIViriziData&)",
                                   "dynamic_cast failed."));
    }
    // The base copy brings the source's textNumber, which names a raw text in the source; the own
    // number is put back, and the text itself is copied into m_rawText.
    const twobyte ownNumber = textNumber;
    const tbool copied = FinPIOtherTemplate::CopyAttributes(source);
    textNumber = ownNumber;
    m_rawText.SetRawText(text->m_rawText.Text(), text->m_rawText.RawTextLen());
    return copied;
}

tbool FinPIText::CopyButSaveIDs(const void* data, long size) {
    m_rawText.DeallocPtr();
    // The raw text number and the frame shape survive the copy; the rest of the block comes from
    // data.
    const twobyte number = textNumber;
    const twobyte frame = shape;
    ClearData();
    // Null data copies nothing and counts as success; a negative size is treated as 0.
    const tbool copied = !data || CopyViriziData(data, static_cast<ufourbyte>(size < 0 ? 0 : size));
    textNumber = number;
    shape = frame;
    MatchKindAndTag();
    return copied;
}

void FinPIText::InitForPutSerialized() {
    // Clears the block to a full EDTTextBlock2004, keeping its IDs, before serialized fields are
    // put into it.
    CopyButSaveIDs(nullptr, static_cast<long>(sizeof(EDTTextBlock2004)));
}
