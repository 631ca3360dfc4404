/*
 * Builds the tie detail on a note, either its start or, with isEnd, its end, and works out where
 * the tie's two ends sit. The constructor takes tie preferences that ties share within a step,
 * then loads the note's existing record or starts an empty one. Create and Save first copy some
 * preferences into the local bits. Each end's offset is a horizontal and vertical pair: either
 * absolute (kOffsetAbsolute) or added to the offset the preferences give for the end's placement
 * type.
 */
#include "FinPITie.h"

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIHostAnswers.h"
#include "FinPIPreferenceAnswer.h"

namespace {

constexpr unsigned long kTieEndTag = 'E\003Te';
// Local bits every record carries, and those that mirror tie preferences.
constexpr utwobyte kLocalAlwaysSet = 0x0154;
constexpr utwobyte kLocalOneDot = 0x0008;
constexpr utwobyte kLocalTwoDots = 0x0020;
constexpr utwobyte kLocalPref22 = 0x0080;
constexpr utwobyte kLocalSpecialEnd = 0x0200;
// Tie preferences by byte offset.
constexpr int kPrefOneDot = 30;
constexpr int kPrefTwoDots = 32;
constexpr int kPrefSpecialEnd = 34;
constexpr int kPrefFeedsLocal80 = 22;
constexpr int kPrefContourMode = 40;
constexpr int kPrefSystemStartH = 16;
constexpr int kPrefSystemEndH = 18;
constexpr twobyte kContourModeFromPrefs = 0x4000;
constexpr twobyte kContourModeOwn = 0x6000;

// Vertical goes in the high 16 bits and horizontal in the low 16; for example Pack(-2, 5) is
// 0x0005FFFE, and Horizontal of that gives -2 back.
fourbyte Pack(twobyte horizontal, twobyte vertical) {
    return static_cast<fourbyte>((static_cast<ufourbyte>(static_cast<utwobyte>(vertical)) << 16) |
                                 static_cast<utwobyte>(horizontal));
}

twobyte Horizontal(fourbyte packed) {
    return static_cast<twobyte>(static_cast<utwobyte>(static_cast<ufourbyte>(packed) & 0xFFFF));
}

twobyte Vertical(fourbyte packed) {
    return static_cast<twobyte>(static_cast<utwobyte>(static_cast<ufourbyte>(packed) >> 16));
}

void SetBit(utwobyte& word, utwobyte bit, bool on) {
    word = static_cast<utwobyte>(on ? (word | bit) : (word & ~bit));
}

// The tie preferences last loaded whole in a step, for the document that was current: a pass over many
// ties reads them once, and its ties share them.
std::shared_ptr<FinPITiePrefs> LoadTiePrefs() {
    // Holds one document's preferences at a time; Drop before Keep lets a new document replace the
    // old one.
    static FinPIPreferenceAnswer<std::shared_ptr<FinPITiePrefs>> kept;
    // Outside a step, every call loads a fresh copy that is never kept.
    if (!FinPIHostAnswers::InStep()) {
        auto prefs = std::make_shared<FinPITiePrefs>();
        prefs->Load();
        return prefs;
    }
    const utwobyte document = FXBinding::GetCurrentViriziDocument();
    if (const auto* shared = kept.Find(document)) {
        return *shared;
    }
    kept.Drop();
    auto prefs = std::make_shared<FinPITiePrefs>();
    // A failed load is returned but not kept, so the next call tries again.
    if (prefs->Load()) {
        kept.Keep(document, prefs);
    }
    return prefs;
}

}  // namespace

FinPITie::FinPITie(const FinPINotePtr& note, short isEnd, short option)
    : FinPITieStartRaw(note, -1, option), m_note(note), m_isEnd(isEnd) {
    if (m_isEnd) {
        SetTag(kTieEndTag);
        SetNoteFlag(FX_NOTE_TIE_END);
    }
    m_prefs = LoadTiePrefs();
    // Without the entry flag, or when no record loads, Init(-1) starts an empty record.
    if (!(EntryHasFlag() && LoadForNote(m_note, 0))) {
        Init(-1);
    }
}

FinPITiePrefs& FinPITie::Prefs() {
    // Copy-on-write: while other ties share these preferences, a private copy is made first, so
    // edits through this tie do not reach them.
    if (m_prefs.use_count() > 1) {
        m_prefs = std::make_shared<FinPITiePrefs>(*m_prefs);
    }
    return *m_prefs;
}

tbool FinPITie::Create() {
    SetLocalBits();
    return FinPIEntryDetail::Create();
}

tbool FinPITie::Save() {
    SetLocalBits();
    return FinPIEntryDetail::Save();
}

twobyte FinPITie::TiePref(int byteOffset) const {
    const EDTTiePrefs& ties = m_prefs->Ties();
    // Offsets below 16 index words0 and the rest index words16; offset 30 reads words16[7] and
    // offset 22 reads words16[3].
    return byteOffset < 16 ? ties.words0[byteOffset / 2] : ties.words16[(byteOffset - 16) / 2];
}

void FinPITie::SetLocalBits() {
    localBits |= kLocalAlwaysSet;
    SetBit(localBits, kLocalOneDot, TiePref(kPrefOneDot) != 0);
    SetBit(localBits, kLocalTwoDots, TiePref(kPrefTwoDots) != 0);
    // Only the low two bits of that preference count.
    SetBit(localBits, kLocalPref22, (TiePref(kPrefFeedsLocal80) & 0x3) != 0);
    SetBit(localBits, kLocalSpecialEnd, TiePref(kPrefSpecialEnd) != 0);
}

fourbyte FinPITie::PrefsOffset(short type, short isEndPoint, short pageView) const {
    if (type < 0 || type > UNDER_STEM_SIDE) {
        return Raise(FinPIAppError("FinPITie::PrefsOffset", "No Prefs Offset for Inderterminate Placement"));
    }
    const EDTTiePlacement& spec = m_prefs->Placements().placements[type];
    if (isEndPoint) {
        // At the end of a system the horizontal comes from a system-wide preference while the
        // vertical still comes from the placement. The start of an end tie likewise takes its
        // horizontal from the system-start preference.
        return IsEndOfSystem(pageView) ? Pack(TiePref(kPrefSystemEndH), spec.endV)
                                       : Pack(spec.endH, spec.endV);
    }
    return m_isEnd ? Pack(TiePref(kPrefSystemStartH), spec.startV) : Pack(spec.startH, spec.startV);
}

fourbyte FinPITie::EffectiveOffset(short type, short isEndPoint, short pageView) const {
    const twobyte h = isEndPoint ? endH : startH;
    const twobyte v = isEndPoint ? endV : startV;
    // Absolute offsets stand as stored; relative ones are added to the preference offset.
    if (offsetFlags[isEndPoint ? 1 : 0] & kOffsetAbsolute) {
        return Pack(h, v);
    }
    const fourbyte prefs = PrefsOffset(type, isEndPoint, pageView);
    return Pack(static_cast<twobyte>(h + Horizontal(prefs)), static_cast<twobyte>(v + Vertical(prefs)));
}

void FinPITie::OffsetOneEnd(short type, const FinPITieOffsetHV& hv, twobyte* h, twobyte* v, utwobyte* flags,
                            short isEndPoint, short pageView, short fromDefault) {
    // A zero adjustment does nothing unless fromDefault is set. Placement types outside the table
    // are ignored.
    if ((!fromDefault && hv == FinPITieOffsetHV{}) || type < 0 || type > UNDER_STEM_SIDE) {
        return;
    }
    const fourbyte prefs = PrefsOffset(type, isEndPoint, pageView);
    const twobyte prefH = Horizontal(prefs);
    const twobyte prefV = Vertical(prefs);
    twobyte currentH = prefH;
    twobyte currentV = prefV;
    // With fromDefault the stored offset is ignored and the adjustment starts from the preference
    // offset.
    if (!fromDefault) {
        const bool absolute = (*flags & kOffsetAbsolute) != 0;
        currentH = static_cast<twobyte>(*h + (absolute ? 0 : prefH));
        currentV = static_cast<twobyte>(*v + (absolute ? 0 : prefV));
    }
    const auto newH = static_cast<twobyte>(currentH + hv.horizontal);
    const auto newV = static_cast<twobyte>(currentV + hv.vertical);
    // A result equal to the preference offset clears values and flags, so the end falls back to
    // the preferences. For example, preference (10, 4), stored relative (2, 0) and hv (-2, 0) give
    // 12 - 2 = 10, which matches, so the end is cleared.
    if (newH == prefH && newV == prefV) {
        *flags = 0;
        *h = 0;
        *v = 0;
        return;
    }
    *h = newH;
    *v = newV;
    const short side = Direction();
    utwobyte word = static_cast<utwobyte>(OffsetTypeFlag(type, isEndPoint, pageView, side)) | kOffsetAbsolute;
    if (side == kOver) {
        word |= kOffsetOver;
    } else if (side == kUnder) {
        word |= kOffsetUnder;
    }
    *flags = word;
}

void FinPITie::DoOffset(short startType, short endType, const FinPITieOffsetSpec& spec, short pageView,
                        short fromDefault) {
    OffsetOneEnd(startType, spec.start, &startH, &startV, &offsetFlags[0], 0, pageView, fromDefault);
    OffsetOneEnd(endType, spec.end, &endH, &endV, &offsetFlags[1], 1, pageView, fromDefault);
}

void FinPITie::Offset(const FinPITieOffsetSpec& spec, short pageView, short fromDefault) {
    short startType = PLACEMENT_NONE;
    short endType = PLACEMENT_NONE;
    GetPlacement(&startType, &endType, pageView);
    DoOffset(startType, endType, spec, pageView, fromDefault);
}

void FinPITie::Offset(const FinPITieOffsetRecord& record, short pageView, short fromDefault) {
    short startType = PLACEMENT_NONE;
    short endType = PLACEMENT_NONE;
    GetPlacement(&startType, &endType, pageView);
    // An end whose placement is outside the record keeps a zero spec. OffsetOneEnd then leaves it
    // alone unless fromDefault is set.
    const auto inRange = [](short type) { return type >= 0 && type < FinPITieOffsetRecord::kTypes; };
    FinPITieOffsetSpec spec{};
    if (inRange(startType)) {
        spec.start = record.specs[startType].start;
    }
    if (inRange(endType)) {
        spec.end = record.specs[endType].end;
    }
    DoOffset(startType, endType, spec, pageView, fromDefault);
}

void FinPITie::SetHeight(short a, short b) {
    // b goes to contour slots 0 and 2, a goes to slots 1 and 3.
    contour[0] = b;
    contour[2] = b;
    contour[1] = a;
    contour[3] = a;
    mode = TiePref(kPrefContourMode) != 0 ? kContourModeFromPrefs : kContourModeOwn;
}

void FinPITie::RevertHeightToDefault() {
    for (twobyte& value : contour) {
        value = 0;
    }
    mode = 0;
}

void FinPITie::RevertPositionToDefault() {
    // With zero values and no absolute flag, EffectiveOffset gives just the preference offset.
    startH = 0;
    endH = 0;
    startV = 0;
    endV = 0;
    offsetFlags[0] = 0;
    offsetFlags[1] = 0;
}
