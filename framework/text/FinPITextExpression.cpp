/*
 * Handles a text expression definition stored in one of two layouts, chosen by the layout version.
 * The old layout keeps the text as UTF-8 from byte 12, with font number and size in word 0 and
 * effects in word 2. The newer layout stores in word 0 the number of a separate text block
 * (m_textBlock) and can hold a UTF-16 description from byte 34. Under both layouts the text lives
 * in memory in m_textBlock's raw text. Load, cache load, commit, delete, compare, copy and
 * serialization all work on the expression together with its text block and, when kHasEnclosure is
 * set, with m_enclosure, which is numbered like the expression.
 */
#include "FinPITextExpression.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIUniStringUtil.h"
#include "FinPIViriziCache.h"

namespace {

// The high word of a layout version below this means the old layout, e.g. 0x08000000 gives 0x0800;
// it is also the lowest host word that accepts the newer layout.
constexpr utwobyte kStoredLayoutHigh = 0x0900;
// From this host word on, SupportsEDU accepts every alignment code above 8.
constexpr utwobyte kTrackingHostWord = 0x0E00;
// Byte offset of the UTF-8 text in the old layout, following words 0 to 5.
constexpr std::size_t kOldTextAt = 12;
constexpr std::size_t kDescriptionAt = 34;
// The description starts at byte 34 and its two-byte terminator ends at 36 + 2 × units, e.g. 5
// units give a 46-byte buffer.
constexpr std::size_t kFixedSize = 36;
constexpr twobyte kEDUAlignment = 3;
constexpr twobyte kOldEDUAlignment = 7;
constexpr twobyte kLastFreeAlignment = 8;
constexpr const char* kNotSupported = "Function is not supported after Finale 2003.";
// Dependents of the serialized block.
constexpr short kUnusedDependent = 2;
// Indexes of the dependents handled by the serialization switches below.
constexpr short kEnclosureDependent = 3;
constexpr short kFontDependent = 4;
constexpr short kTextDependent = 5;
// Serialized text data shorter than this is taken as no text block at all.
constexpr long kShortestTextBlock = 12;

bool IsOldVersion(ufourbyte version) {
    return (version >> 16) < kStoredLayoutHigh;
}

// The one-byte empty value of a dependent that carries nothing.
long EmptyValue(void* buf, long size) {
    // A null or zero-sized buffer is left untouched, but the length 1 is still reported, so a size
    // query gets 1.
    if (buf && size > 0) {
        *static_cast<char*>(buf) = 0;
    }
    return 1;
}

long CopyValue(const void* value, long length, void* buf, long size) {
    // At most size bytes are copied, but the full length is returned so the caller can detect a
    // short buffer or ask for the size.
    if (buf && size > 0) {
        std::memcpy(buf, value, static_cast<std::size_t>(std::min(size, length)));
    }
    return length;
}

std::u16string UnitsOfUtf8(const std::string& utf8) {
    const FinPIVarStringUtf16 units(utf8.c_str(), 0);
    return units.Text();
}

bool SupportsEDU(twobyte code) {
    // Code 3 is accepted under any host. From host word 0x0E00, codes above 8 are accepted too (9
    // yes, 8 no, 7 no); before it, 7 is the only other code.
    if (code == kEDUAlignment) {
        return true;
    }
    return FinPIHostVersion::Word() >= kTrackingHostWord ? code > kLastFreeAlignment
                                                         : code == kOldEDUAlignment;
}

}  // namespace

// The version is capped at maxVersion, so passing kOldVersion builds an old-layout expression; the
// text block is created unloaded and the enclosure is numbered after the expression.
FinPITextExpression::FinPITextExpression(utwobyte number, const eUniChar16* text, ufourbyte maxVersion)
    : FinPIViriziVarLenTemplate(TextExpression_TAG, number, kNewCmper, 0, std::min(kVersion, maxVersion)),
      m_textBlock(kTextTag, 0, 0),
      m_enclosure(FinPIEnclosure::kExpressionTag, number) {
    // Init runs before SetText so that SetText finds the layout and the dependents set up.
    Init(0);
    if (text) {
        SetText(text);
    }
}

tbool FinPITextExpression::IsOldLayout() const {
    return IsOldVersion(LayoutVersion()) ? 1 : 0;
}

twobyte FinPITextExpression::Word(std::size_t at) const {
    twobyte word = 0;
    // Copied with memcpy because the word may be unaligned; a missing or too short buffer reads as
    // 0.
    if (Ptr() && Size() >= at + sizeof word) {
        std::memcpy(&word, static_cast<const char*>(Ptr()) + at, sizeof word);
    }
    return word;
}

void FinPITextExpression::SetWord(std::size_t at, twobyte value) {
    if (!Ptr()) {
        // Writing to an expression with no buffer first allocates the minimum size; a word past
        // the buffer's end is not written.
        AllocPtr(MinimumAllocation());
    }
    if (Ptr() && Size() >= at + sizeof value) {
        std::memcpy(static_cast<char*>(Ptr()) + at, &value, sizeof value);
    }
}

void FinPITextExpression::InitNewPtr() {
    FinPIViriziVarLenTemplate::InitNewPtr();
    // Only buffers in the newer layout get the compatibility words.
    if (!IsOldLayout()) {
        SetCompatibilityOptions();
    }
}

void FinPITextExpression::SetCompatibilityOptions() {
    SetWord(18, 1);
    SetWord(28, 3);
    // Byte 12 gets kEDUAlignment, a code SupportsEDU accepts under every host.
    SetWord(12, kEDUAlignment);
    SetWord(24, 2);
}

void FinPITextExpression::InitForPutSerialized() {
    FinPIViriziVarLenTemplate::InitForPutSerialized();
    if (FinPIHostVersion::Word() >= kStoredLayoutHigh) {
        ChangeToStruct(kOldVersion);
    }
}

void FinPITextExpression::Init(short) {
    FinPIViriziVarLenTemplate::Init(0);
    // A new expression's text block and enclosure are both marked new, so a commit creates them
    // instead of writing over stored ones.
    if (Cmper1() == kNewCmper) {
        m_textBlock.SetCmper1(kNewCmper);
        m_textBlock.SetCmper2(kNewCmper);
        m_textBlock.Init(-1);
        m_enclosure.SetCmper1(kNewCmper);
        m_enclosure.SetCmper2(kNewCmper);
        m_enclosure.Init(0);
    } else {
        m_textBlock.Init(0);
        // The enclosure of a stored expression carries the expression's number.
        m_enclosure.SetCmper1(Cmper1());
        m_enclosure.Init(0);
    }
}

std::string FinPITextExpression::OldText() const {
    if (!Ptr() || Size() <= kOldTextAt) {
        return {};
    }
    const char* first = static_cast<const char*>(Ptr()) + kOldTextAt;
    // strnlen stops at the buffer's end, so an unterminated text is cut there instead of being
    // read past it.
    return std::string(first, strnlen(first, Size() - kOldTextAt));
}

tbool FinPITextExpression::Load() {
    if (!FinPIViriziVarLenTemplate::Load()) {
        return 0;
    }
    if (IsOldLayout()) {
        // The old layout's stored UTF-8 is turned into the raw text in memory, so Text() reads the
        // same under both layouts.
        m_textBlock.RawText().SetRawText(UnitsOfUtf8(OldText()).c_str());
    } else if (const twobyte id = TextID(); id != 0) {
        m_textBlock.Init(0);
        // A text block that does not load fails the whole Load.
        if (!m_textBlock.LoadCmper(static_cast<CMPER>(id), 0)) {
            return 0;
        }
    }
    // The enclosure is read only when the flag is set, and its result becomes Load's result.
    if (Flags() & kHasEnclosure) {
        m_enclosure.SetCmper1(Cmper1());
        m_enclosure.Init(0);
        return m_enclosure.Load();
    }
    return 1;
}

tbool FinPITextExpression::LoadFromCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget) {
    if (!FinPIViriziVarLenTemplate::LoadFromCache(cache, target, hasTarget)) {
        return 0;
    }
    if (IsOldLayout()) {
        m_textBlock.RawText().SetRawText(UnitsOfUtf8(OldText()).c_str());
    } else if (const twobyte id = TextID(); id != 0) {
        // The block is numbered before Init so the cache load finds its entry.
        m_textBlock.SetCmper1(static_cast<CMPER>(id));
        m_textBlock.Init(0);
        EDataID blockTarget{};
        short blockHasTarget = 0;
        if (!m_textBlock.LoadFromCache(cache, blockTarget, blockHasTarget)) {
            return 0;
        }
    }
    if (Flags() & kHasEnclosure) {
        m_enclosure.SetCmper1(Cmper1());
        m_enclosure.Init(0);
        EDataID enclosureTarget{};
        short enclosureHasTarget = 0;
        return m_enclosure.LoadFromCache(cache, enclosureTarget, enclosureHasTarget);
    }
    return 1;
}

// The expression record alone, without the text block or enclosure.
tbool FinPITextExpression::TestLoad() {
    return FinPIViriziVarLenTemplate::Load();
}

tbool FinPITextExpression::Commit() {
    if (!IsOldLayout()) {
        // The block is committed first so that its cmper exists before word 0 stores it;
        // old-layout text is already in the buffer from SetText.
        if (m_textBlock.RawText().RawTextLen() > 0) {
            if (!m_textBlock.Commit()) {
                return 0;
            }
            SetWord(0, static_cast<twobyte>(m_textBlock.Cmper1()));
        } else {
            // An emptied text no longer needs its block.
            if (m_textBlock.IsLoaded() && !m_textBlock.Delete()) {
                return 0;
            }
            SetWord(0, 0);
        }
    }
    // The flag is read before the base commit and set again after it; the enclosure is then stored
    // under the expression's committed cmper, so a new expression's enclosure gets the number just
    // assigned.
    const utwobyte flags = Flags();
    if (!FinPIViriziVarLenTemplate::Commit()) {
        return 0;
    }
    if (flags & kHasEnclosure) {
        SetFlags(Flags() | kHasEnclosure);
        m_enclosure.SetCmper1(Cmper1());
        m_enclosure.SetCmper2(0);
        m_enclosure.SetInci(0);
        return m_enclosure.Commit();
    }
    return 1;
}

tbool FinPITextExpression::Delete() {
    bool dependents = true;
    if (Flags() & kHasEnclosure) {
        m_enclosure.SetCmper1(Cmper1());
        // An enclosure that was never loaded is read first so that Delete acts on the stored
        // record.
        if (!m_enclosure.IsLoaded()) {
            m_enclosure.Init(0);
            m_enclosure.Load();
        }
        dependents = m_enclosure.Delete() != 0;
    }
    if (!IsOldLayout() && m_textBlock.IsLoaded()) {
        // Each dependent is tried even after another fails; the result is 1 only when the
        // expression and every dependent tried were deleted.
        dependents = m_textBlock.Delete() != 0 && dependents;
    }
    return FinPIViriziVarLenTemplate::Delete() && dependents ? 1 : 0;
}

const eUniChar16* FinPITextExpression::Text() const {
    // Never null: an absent text reads as an empty string.
    static const eUniChar16 kEmpty = 0;
    const eUniChar16* text = m_textBlock.RawText().Text();
    return text ? text : &kEmpty;
}

void FinPITextExpression::SetText(const eUniChar16* text) {
    if (IsOldLayout()) {
        const auto units = FinPIUniStringUtil::UniChar_strlen(text);
        // A UTF-16 unit becomes at most 3 UTF-8 bytes, so 4 per unit plus a terminator is enough;
        // the string is then cut to the encoded length.
        std::string utf8(static_cast<std::size_t>(units) * 4 + 1, '\0');
        FinPIUniStringUtil::UniChar_Utf8encode(utf8.data(), text, static_cast<UniChar_len_t>(utf8.size()));
        utf8.resize(std::strlen(utf8.c_str()));
        if (!Ptr()) {
            AllocPtr(MinimumAllocation());
        }
        // Sized as 12 header bytes plus the text and its terminator, e.g. "abc" needs 16 bytes.
        CopyPtr(nullptr, static_cast<ufourbyte>(utf8.size() + kOldTextAt + 1));
        if (Ptr()) {
            std::memcpy(static_cast<char*>(Ptr()) + kOldTextAt, utf8.c_str(), utf8.size() + 1);
        }
    } else if (!Ptr()) {
        AllocPtr(MinimumAllocation());
    }
    // The raw text is set under both layouts; for the newer one it reaches the store only when
    // Commit commits the block.
    m_textBlock.RawText().SetRawText(text);
}

void FinPITextExpression::SetDescription(const eUniChar16* text) {
    if (IsOldLayout()) {
        // The old layout has no room for a description, so the call does nothing.
        return;
    }
    const auto units = text ? FinPIUniStringUtil::UniChar_strlen(text) : 0;
    if (!Ptr()) {
        AllocPtr(MinimumAllocation());
    }
    CopyPtr(nullptr, static_cast<ufourbyte>(2 * units + kFixedSize));
    if (Ptr()) {
        auto* at = static_cast<char*>(Ptr()) + kDescriptionAt;
        if (units > 0) {
            std::memcpy(at, text, static_cast<std::size_t>(units) * 2);
        }
        std::memset(at + 2 * units, 0, 2);
    }
}

twobyte FinPITextExpression::TextID() const {
    // In the old layout word 0 holds the font, not a text number.
    return IsOldLayout() ? 0 : Word(0);
}

twobyte FinPITextExpression::FontID() const {
    if (!IsOldLayout()) {
        Raise(FinPIAppError("twobyte FinPITextExpression::FontID() const", kNotSupported));
        return 0;
    }
    // Word 0's low byte; e.g. word 0x0C05 gives font 5 and, in FontSize, size 12.
    return static_cast<twobyte>(Word(0) & 0xFF);
}

twobyte FinPITextExpression::FontSize() const {
    if (!IsOldLayout()) {
        Raise(FinPIAppError("twobyte FinPITextExpression::FontSize() const", kNotSupported));
        return 0;
    }
    // Shifted as unsigned so the high byte does not carry a sign.
    return static_cast<twobyte>((static_cast<utwobyte>(Word(0)) >> 8) & 0xFF);
}

twobyte FinPITextExpression::FontEfx() const {
    if (!IsOldLayout()) {
        Raise(FinPIAppError("twobyte FinPITextExpression::FontEfx() const", kNotSupported));
        return 0;
    }
    return Word(2);
}

void FinPITextExpression::SetFontID(twobyte font) {
    if (!IsOldLayout()) {
        Raise(FinPIAppError("void FinPITextExpression::SetFontID(twobyte)", kNotSupported));
        return;
    }
    // The size byte is kept; only the low 8 bits of font are stored.
    SetWord(0, static_cast<twobyte>((Word(0) & 0xFF00) | (font & 0xFF)));
}

void FinPITextExpression::SetFontSize(twobyte size) {
    if (!IsOldLayout()) {
        Raise(FinPIAppError("void FinPITextExpression::SetFontSize(twobyte)", kNotSupported));
        return;
    }
    // The font byte is kept; a size above 255 loses its high bits.
    SetWord(0, static_cast<twobyte>((Word(0) & 0x00FF) | ((size & 0xFF) << 8)));
}

void FinPITextExpression::SetFontEfx(FLAG_16 efx) {
    if (!IsOldLayout()) {
        Raise(FinPIAppError("void FinPITextExpression::SetFontEfx(FLAG_16)", kNotSupported));
        return;
    }
    SetWord(2, static_cast<twobyte>(efx));
}

tbool FinPITextExpression::SupportsEDUPositioning() const {
    return SupportsEDU(Alignment()) ? 1 : 0;
}

tbool FinPITextExpression::ValueIsValidExecutableShape() const {
    // Valid only when the flag is set and the value is nonzero.
    return (Flags() & kExecutableShape) && ExecutableShapeValue() != 0 ? 1 : 0;
}

tbool FinPITextExpression::HasSamePlainText(const FinPITextExpression& other) const {
    const bool old = IsOldLayout();
    const bool otherOld = other.IsOldLayout();
    if (!old && !otherOld) {
        return m_textBlock.TextIsSamePlainText(other.m_textBlock);
    }
    if (old && otherOld) {
        return OldText() == other.OldText() ? 1 : 0;
    }
    // For mixed layouts, the old text is wrapped in an unstored temporary block so both sides are
    // compared as plain text.
    const FinPITextExpression& newer = old ? other : *this;
    const FinPITextExpression& older = old ? *this : other;
    FinPIText temporary(kTextTag, 0, 0);
    temporary.RawText().SetRawText(UnitsOfUtf8(older.OldText()).c_str());
    return newer.m_textBlock.TextIsSamePlainText(temporary);
}

tbool FinPITextExpression::HasSameText(const FinPITextExpression& other) const {
    // The raw texts, caret commands included, are compared only when both are in the newer layout;
    // otherwise the plain texts are compared.
    if (!IsOldLayout() && !other.IsOldLayout()) {
        return m_textBlock.RawText().TextIsSame(other.m_textBlock.RawText());
    }
    return HasSamePlainText(other);
}

tbool FinPITextExpression::Compare(const FinPIViriziData& other, FinPIViriziCache& cache, tbool exact) const {
    const auto* that = dynamic_cast<const FinPITextExpression*>(&other);
    if (!that) {
        return Raise(FinPIAppError(
            "tbool FinPITextExpression::Compare(const FinPIViriziData&, FinPIViriziCache&, tbool) const",
            "dynamic_cast failed."));
    }
    const bool old = IsOldLayout();
    const bool otherOld = that->IsOldLayout();
    if (exact) {
        if (DataSize() != that->DataSize()) {
            return 0;
        }
        if (old && otherOld &&
            (FontSize() != that->FontSize() || !IsSameFont(FontID(), that->FontID(), *that) ||
             FontEfx() != that->FontEfx())) {
            return 0;
        }
        // The first 6 bytes hold the text number or the font fields, which are compared separately
        // above; everything after them must match byte for byte.
        if (DataSize() > 6 &&
            std::memcmp(static_cast<const char*>(Ptr()) + 6, static_cast<const char*>(that->Ptr()) + 6,
                        static_cast<std::size_t>(DataSize() - 6)) != 0) {
            return 0;
        }
        if (!HasSameText(*that) || ValueIsValidExecutableShape() != that->ValueIsValidExecutableShape()) {
            return 0;
        }
        // Different executable shape values are tolerated only across documents, and only when the
        // value is valid.
        if (ExecutableShapeValue() != that->ExecutableShapeValue() &&
            (DocumentID() == that->DocumentID() || !ValueIsValidExecutableShape())) {
            return 0;
        }
        if ((Flags() & kHasEnclosure) && std::memcmp(m_enclosure.DataBuffer(), that->m_enclosure.DataBuffer(),
                                                     sizeof(EDTEnclosure)) != 0) {
            return 0;
        }
    }
    // An old-layout expression counts as having alignment 3.
    const twobyte alignment = old ? kEDUAlignment : Alignment();
    const twobyte otherAlignment = otherOld ? kEDUAlignment : that->Alignment();
    if (alignment != otherAlignment) {
        return 0;
    }
    // Among old-layout expressions, this one having a font differs only from another whose font is
    // 0.
    if (old && otherOld && that->FontID() == 0 && FontID() != 0) {
        return 0;
    }
    (void)cache;
    return HasSamePlainText(*that);
}

tbool FinPITextExpression::IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const {
    return Compare(other, cache, 0);
}

tbool FinPITextExpression::IsSameExact(const FinPIViriziData& other, FinPIViriziCache& cache) const {
    return Compare(other, cache, 1);
}

tbool FinPITextExpression::CopyAttributes(const FinPIViriziData& source) {
    const auto* that = dynamic_cast<const FinPITextExpression*>(&source);
    if (!that) {
        return Raise(
            FinPIAppError("virtual tbool FinPITextExpression::CopyAttributes(const FinPIViriziData&)",
                          "dynamic_cast failed."));
    }
    // The base copy brings the source's word 0, which in the newer layout names the source's text
    // block; the own number is put back before the block's attributes are copied.
    const twobyte ownText = TextID();
    if (!FinPIViriziVarLenTemplate::CopyAttributes(source)) {
        return 0;
    }
    if (!IsOldLayout()) {
        SetWord(0, ownText);
        if (!m_textBlock.CopyAttributes(that->m_textBlock)) {
            return 0;
        }
    } else {
        // In the old layout the copied buffer already holds the text, so the raw text is rebuilt
        // from it.
        m_textBlock.RawText().SetRawText(UnitsOfUtf8(OldText()).c_str());
    }
    if (Flags() & kHasEnclosure) {
        return m_enclosure.CopyAttributes(that->m_enclosure);
    }
    return 1;
}

tbool FinPITextExpression::CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache&, short) {
    const auto* that = dynamic_cast<const FinPITextExpression*>(&source);
    if (!that) {
        return Raise(
            FinPIAppError("virtual tbool FinPITextExpression::CopyDependentStructs(const "
                          "FinPIViriziData&, FinPIViriziCache&, tbool)",
                          "dynamic_cast failed."));
    }
    if (IsOldLayout()) {
        // The source's font number is mapped to the matching font number in this document.
        SetFontID(GetTargetFontID(that->FontID(), *that));
    }
    return 1;
}

tbool FinPITextExpression::CacheDependentStructs(FinPIViriziCache& cache) const {
    // The old layout keeps its text inside the expression itself, so there are no dependents to
    // cache.
    if (IsOldLayout()) {
        return 1;
    }
    if (m_textBlock.IsLoaded() && !m_textBlock.CacheThis(cache, 1, 1)) {
        return 0;
    }
    if ((Flags() & kHasEnclosure) && m_enclosure.IsLoaded()) {
        return m_enclosure.CacheThis(cache, 1, 1);
    }
    return 1;
}

long FinPITextExpression::GetSerializedDependentStruct(short n, utwobyte, void* buf, long size) const {
    switch (n) {
        case kUnusedDependent:
            return EmptyValue(buf, size);
        case kEnclosureDependent:
            if (Flags() & kHasEnclosure) {
                return CopyValue(m_enclosure.DataBuffer(), sizeof(EDTEnclosure), buf, size);
            }
            return EmptyValue(buf, size);
        case kFontDependent:
            if (IsOldLayout()) {
                return GetFontNameForSerialization(FontID(), buf, size);
            }
            return EmptyValue(buf, size);
        case kTextDependent: {
            if (m_textBlock.RawText().RawTextLen() <= 0) {
                return EmptyValue(buf, size);
            }
            // When buf is null or shorter than the length, nothing is written and the length is
            // returned, so a caller can size a buffer first.
            const long length = m_textBlock.GetSerializedSize();
            if (buf && size >= length && !m_textBlock.GetSerialized(buf, size)) {
                Raise(FinPIAppError("FinPITextExpression::GetSerializedDependentStruct",
                                    "GetSerialized failed for text block."));
                return 0;
            }
            return length;
        }
        default:
            return 0;
    }
}

tbool FinPITextExpression::NewLayoutVersionAllowed(const char* function) const {
    // A newer-layout expression is refused when the host word is below 0x0900.
    if (!IsOldLayout() && FinPIHostVersion::Word() < kStoredLayoutHigh) {
        return Raise(FinPISerialVersionFinaleError(function));
    }
    return 1;
}

tbool FinPITextExpression::PutSerializedDependentStruct(short n, utwobyte, const void* data, long size) {
    if (!NewLayoutVersionAllowed("FinPITextExpression::PutSerializedDependentStruct")) {
        return 0;
    }
    switch (n) {
        case kUnusedDependent:
            return 1;
        case kEnclosureDependent:
            if ((Flags() & kHasEnclosure) && data && size >= static_cast<long>(sizeof(EDTEnclosure))) {
                std::memcpy(m_enclosure.DataBuffer(), data, sizeof(EDTEnclosure));
            }
            return 1;
        case kFontDependent:
            // The font is mapped by name only in the old layout, and only when a font is set.
            if (IsOldLayout() && FontID() != 0) {
                SetFontID(GetFontNumFromSerializedName(data, size));
            }
            return 1;
        case kTextDependent:
            if (IsOldLayout()) {
                return 1;
            }
            if (data && size >= kShortestTextBlock) {
                return m_textBlock.PutSerialized(data, size);
            }
            // Short data, such as the one-byte empty value GetSerializedDependentStruct writes,
            // clears the text.
            m_textBlock.RawText().SetRawText(nullptr);
            return 1;
        default:
            return 0;
    }
}

tbool FinPITextExpression::PutSerializedDependentStructToCache(short n, utwobyte, const void* data, long size,
                                                               FinPIViriziCache& cache) {
    if (!NewLayoutVersionAllowed("FinPITextExpression::PutSerializedDependentStructToCache")) {
        return 0;
    }
    switch (n) {
        case kUnusedDependent:
            return 1;
        case kEnclosureDependent:
            if ((Flags() & kHasEnclosure) && data && size >= static_cast<long>(sizeof(EDTEnclosure))) {
                return m_enclosure.CacheField(data, sizeof(EDTEnclosure), cache);
            }
            return 1;
        case kFontDependent:
            if (IsOldLayout() && FontID() != 0) {
                SetFontID(GetFontNumFromSerializedName(data, size));
            }
            // After the font is mapped, the expression itself is cached.
            return CacheThis(cache, 0, 0);
        case kTextDependent:
            if (!IsOldLayout() && data && size >= kShortestTextBlock) {
                return m_textBlock.PutSerializedToCache(data, size, cache);
            }
            return 1;
        default:
            return 0;
    }
}

tbool FinPITextExpression::ConvertOldTextToNewText(FinPIVarStringUtf16& out, const eUniChar16* text,
                                                   short font, short size, short efx) {
    // The text is committed as a temporary old-layout expression, read back through an expression
    // allowing kVersion, copied out, and then the stored record is deleted on both the success and
    // the failure path.
    FinPITextExpression old(kNewCmper, nullptr, kOldVersion);
    old.AllocPtr(old.MinimumAllocation());
    old.SetText(text);
    old.SetFontID(font);
    old.SetFontSize(size);
    old.SetFontEfx(static_cast<FLAG_16>(efx));
    if (!old.Commit()) {
        return 0;
    }
    FinPITextExpression stored(old.Cmper1(), nullptr, kVersion);
    if (!stored.Load()) {
        Raise(FinPILoadEDataFailed(
            "static tbool FinPITextExpression::ConvertOldTextToNewText(FinPIVarStringUtf16&, "
            "const eUniChar16*, twobyte, twobyte, twobyte)",
            stored.Tag()));
        old.Delete();
        return 0;
    }
    out.Cpy(stored.Text());
    stored.Delete();
    return 1;
}
