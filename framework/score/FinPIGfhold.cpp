/*
 * Keeps a frame holder's per-layer frame numbers in a vector the object owns, and points the
 * record's frameNumbers field at that vector. Init, Load and LoadNext resize the vector to the
 * host's layer count first, so the host never writes past its end. Copying and assignment copy the
 * vector and repoint the field, and raw-byte copies stop at the frameNumbers offset, so the
 * pointer never comes from another record. ReadFramesOf repeats Load's read inline and reuses
 * storage for callers that walk many holders. LastClef returns the stored clef index, or, with the
 * clef-list flag set, the clef change in force at the measure's end.
 */
#include "FinPIGfhold.h"

#include <algorithm>
#include <cstring>

#include "FXBinding.h"
#include "FinPIClefChange.h"
#include "FinPIDoc.h"
#include "FinPIDocSwitch.h"
#include "FinPIException.h"
#include "FinPIViriziCache.h"

namespace {
// Bytes of the record before the frameNumbers pointer; raw copies stop here so the pointer is
// never overwritten.
constexpr std::size_t kWordsSize = offsetof(EDTGfhold2004, frameNumbers);
// The largest positive 32-bit position, used to ask for the clef change in force at the measure's
// end.
constexpr TimeEdu32 kEndOfMeasure = 0x7FFFFFFF;
}  // namespace

FinPIGfhold::FinPIGfhold(utwobyte inst, utwobyte meas, short load) : FinPIDetailTemplate(inst, meas, 0) {
    // Sizes the array and zeroes the words before any load, so an unloaded holder reads as having
    // no frames.
    Init(0);
    if (load && !Load()) {
        Raise(FinPILoadEDataFailed("FinPIGfhold::FinPIGfhold", Tag()));
    }
}

FinPIGfhold FinPIGfhold::FramesOf(utwobyte inst, utwobyte meas) {
    // With load 0 the constructor never raises, and the ignored Load result leaves a missing
    // holder unloaded.
    FinPIGfhold holder(inst, meas, 0);
    holder.Load();
    return holder;
}

// Init and Load without their repeated questions: the host's layers are asked once, and the document is
// taken once, by the read or, when there is no holder, after it.
void FinPIGfhold::ReadFramesOf(utwobyte inst, utwobyte meas) {
    ReadFramesOf(inst, meas, FXBinding::GetMaxLayers());
}

void FinPIGfhold::ReadFramesOf(utwobyte inst, utwobyte meas, twobyte layers) {
    SetCmper1(inst);
    SetCmper2(meas);
    SetInci(0);
    // The array holds the layers already after the first read: only the count and pointer are set again.
    if (layers >= 0 && m_frameNumbers.size() >= static_cast<std::size_t>(layers)) {
        // Example: after a read with 4 layers the vector holds 4 entries, so a later call with 4
        // only repoints the record at it.
        m_layers = layers;
        frameNumbers = m_frameNumbers.data();
    } else {
        // A negative count, or one larger than the vector holds, goes through SizeFrameNumbers,
        // which clamps to 0 and grows the vector.
        SizeFrameNumbers(layers);
    }
    // The host writes every layer's frame number of a holder it reads, and only the words it has.
    clefIndex = 0;
    flags = 0;
    clefPercent = 0;
    // The read Load makes, without its virtual steps: the holder is its own buffer and has a detail id.
    EDataID id{};
    FinPIDetailID::Write(id, inst, meas, 0);
    ufourbyte size = sizeof(EDTGfhold2004);
    // The record is passed as its own buffer, with frameNumbers already pointing at this holder's
    // vector.
    const tbool loaded = FXBinding::LoadRecord(Tag(), &id, static_cast<EDTGfhold2004*>(this), &size,
                                               static_cast<fourbyte>(LayoutVersion()));
    SetLoaded(loaded);
    if (!loaded) {
        // The storage is reused, so a failed read must not leave the previous holder's words or
        // frame numbers behind.
        ClearWords();
    }
    TakeCurrentDocument();
}

FinPIGfhold::FinPIGfhold(const FinPIGfhold& other)
    : FinPIDetailTemplate(other), m_frameNumbers(other.m_frameNumbers), m_layers(other.m_layers) {
    // The base copy brings the other holder's pointer; it must point at this copy's vector, or
    // both would share an array owned by the other.
    frameNumbers = m_frameNumbers.data();
}

FinPIGfhold& FinPIGfhold::operator=(const FinPIGfhold& other) {
    if (this != &other) {
        FinPIDetailTemplate::operator=(other);
        m_frameNumbers = other.m_frameNumbers;
        m_layers = other.m_layers;
        // Repointed after the vector assignment, which may reallocate.
        frameNumbers = m_frameNumbers.data();
    }
    return *this;
}

void FinPIGfhold::SizeFrameNumbers() {
    SizeFrameNumbers(FXBinding::GetMaxLayers());
}

void FinPIGfhold::SizeFrameNumbers(twobyte layers) {
    // Negative counts clamp to 0. The vector only grows, so entries beyond m_layers can remain,
    // and LayerCount hides them.
    m_layers = std::max<twobyte>(layers, 0);
    const auto count = static_cast<std::size_t>(m_layers);
    if (m_frameNumbers.size() < count) {
        m_frameNumbers.resize(count);
    }
    frameNumbers = m_frameNumbers.data();
}

void FinPIGfhold::ClearWords() {
    clefIndex = 0;
    flags = 0;
    clefPercent = 0;
    std::fill(m_frameNumbers.begin(), m_frameNumbers.end(), 0);
}

void FinPIGfhold::Init(short) {
    SizeFrameNumbers();
    ClearWords();
    FinPIDetailTemplate::Init(0);
}

tbool FinPIGfhold::Load() {
    SizeFrameNumbers();
    return FinPIDetailTemplate::Load();
}

tbool FinPIGfhold::LoadNext() {
    SizeFrameNumbers();
    return FinPIDetailTemplate::LoadNext();
}

tbool FinPIGfhold::CopyViriziData(const void* data, ufourbyte size) {
    if (data) {
        // Copies at most kWordsSize bytes: a short buffer overwrites only the leading words. Null
        // data changes nothing but still succeeds.
        std::memcpy(static_cast<EDTGfhold2004*>(this), data, std::min<std::size_t>(size, kWordsSize));
    }
    return 1;
}

tbool FinPIGfhold::CopyButSaveIDs(const void* data, long size) {
    if (data) {
        return CopyViriziData(data, static_cast<ufourbyte>(std::max(size, 0L)));
    }
    // Null data resets the words and every frame number.
    ClearWords();
    return 1;
}

void FinPIGfhold::SetClefPercent(twobyte pct) {
    clefPercent = pct;
    // An equal value leaves an existing 0x20 flag set; only ClearClefPercent removes it.
    if (pct != FinPIDoc(FXBinding::GetCurrentViriziDocument()).ClefChangePercent()) {
        SetFlag(kOwnClefPercentFlag);
    }
}

void FinPIGfhold::ClearClefPercent() {
    SetClefPercent(FinPIDoc(FXBinding::GetCurrentViriziDocument()).ClefChangePercent());
    ClearFlag(kOwnClefPercentFlag);
}

short FinPIGfhold::FrameCount() const {
    if (!IsLoaded()) {
        return 0;
    }
    const short layers = LayerCount();
    // Example: 4 layers holding {12, 0, 7, 0} count 2 frames, so IsMultiLayer is true.
    return static_cast<short>(std::count_if(m_frameNumbers.begin(), m_frameNumbers.begin() + layers,
                                            [](utwobyte number) { return number != 0; }));
}

tbool FinPIGfhold::HasFrame() const {
    return FrameCount() > 0;
}

tbool FinPIGfhold::IsMultiLayer() const {
    return FrameCount() > 1;
}

twobyte FinPIGfhold::LastClef(const FinPIViriziCache* cache, utwobyte* flagWord, twobyte* pct) const {
    // The out-parameters first get the holder's own flag word and percentage, which stand when it
    // holds a single clef.
    if (flagWord) {
        *flagWord = flags;
    }
    if (pct) {
        *pct = clefPercent;
    }
    if (!(flags & FX_GFHOLD_CLEF_LIST)) {
        return clefIndex;
    }
    const FinPIDocSwitch lookup(cache ? cache->DocumentID() : FinPIDoc::kNoDocument);
    FinPIClefChange change(Inst(), Meas(), -1);
    // A failed lookup raises and returns clef 0, with the out-parameters still holding the
    // holder's own values.
    if (!change.LoadEffectiveAt(kEndOfMeasure)) {
        Raise(FinPIAppError("FinPIClefChange::LoadCmper", "Unable to load effective clef for prior gfHold"));
        return 0;
    }
    // Bits 0x10 and 0x20 are replaced by those of the clef change; the other bits stay the
    // holder's.
    if (flagWord) {
        *flagWord = static_cast<utwobyte>(*flagWord & ~(kLastClefFlag | kOwnClefPercentFlag));
        if (change.flags & FinPIClefChange::kHiddenAtSystemStartFlag) {
            *flagWord |= kLastClefFlag;
        }
        if (change.flags & FinPIClefChange::kOwnPercentFlag) {
            *flagWord |= kOwnClefPercentFlag;
        }
    }
    if (pct) {
        *pct = change.percent;
    }
    return change.clefIndex;
}
