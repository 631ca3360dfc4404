#include "FinPIRawText.h"

#include <cstring>

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIText.h"
#include "FinPIUniStringUtil.h"
#include "FinPIViriziCache.h"

namespace {
constexpr ufourbyte kUnit = sizeof(eUniChar16);
}  // namespace

FinPIRawText::FinPIRawText(EXTAG tag, short cmper)
    : FinPIViriziVarLenTemplate(tag, cmper == 0 ? kNewCmper : static_cast<CMPER>(cmper), kNewCmper, 0,
                                kVersion) {
    Init(0);
}

tbool FinPIRawText::IsSame(const FinPIViriziData& other, FinPIViriziCache&) const {
    const auto* text = dynamic_cast<const FinPIRawText*>(&other);
    if (!text) {
        return Raise(FinPIAppError(
            "virtual tbool FinPIRawText::IsSame(const FinPIViriziData&, FinPIViriziCache&) const",
            "dynamic_cast failed."));
    }
    if (!Text() || !text->Text()) {
        return 0;
    }
    return FinPIUniStringUtil::UniChar_strcmp(Text(), text->Text()) == 0;
}

void FinPIRawText::SetEDataID(EDataID& id) const {
    id.other.cmper1 = Cmper1();
}

void FinPIRawText::GetFromEDataID(const EDataID& id) {
    SetCmper1(id.other.cmper1);
}

ufourbyte FinPIRawText::EDataIDNumber() const {
    return static_cast<ufourbyte>(static_cast<fourbyte>(static_cast<twobyte>(Cmper1())));
}

tbool FinPIRawText::IsThis(const EDataID& id) const {
    return id.other.cmper1 == Cmper1();
}

tbool FinPIRawText::Load() {
    return FinPIViriziVarLenTemplate::Load() && EndInsideBuffer();
}

tbool FinPIRawText::LoadFromCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget) {
    return FinPIViriziVarLenTemplate::LoadFromCache(cache, target, hasTarget) && EndInsideBuffer();
}

// A text read without its 0 unit (or with an odd last byte) is the units it holds: the buffer grows by a
// 0 unit. A buffer that cannot grow leaves the text unread.
tbool FinPIRawText::EndInsideBuffer() {
    const long units = RawTextLen();
    if (units < static_cast<long>(Size() / kUnit)) {
        return 1;
    }
    if (!AllocPtr(static_cast<ufourbyte>(units + 1) * kUnit)) {
        SetLoaded(0);
        return 0;
    }
    // The odd last byte, kept by the resize, is no part of the text.
    static_cast<eUniChar16*>(DataBuffer())[units] = 0;
    return 1;
}

long FinPIRawText::RawTextLen() const {
    const eUniChar16* text = Text();
    const long capacity = static_cast<long>(Size() / kUnit);
    long length = 0;
    while (text && length < capacity && text[length] != 0) {
        ++length;
    }
    return length;
}

tbool FinPIRawText::SetRawText(const eUniChar16* text) {
    return SetRawText(text, text ? static_cast<long>(FinPIUniStringUtil::UniChar_strlen(text)) : 0);
}

tbool FinPIRawText::SetRawText(const eUniChar16* text, long units) {
    long length = 0;
    while (text && length < units && text[length] != 0) {
        ++length;
    }
    if (length == 0) {
        DeallocPtr();
        return 1;
    }
    // The text may lie in this buffer: it is copied before the old buffer goes.
    const ufourbyte bytes = static_cast<ufourbyte>(length + 1) * kUnit;
    FinPIVarLenStruct<eUniChar16> copy;
    if (!copy.AllocPtr(bytes)) {
        return 0;
    }
    std::memcpy(copy.Ptr(), text, static_cast<std::size_t>(length) * kUnit);
    return CopyPtr(copy.Ptr(), bytes);
}

FinPIVarString FinPIRawText::RawText_UTF8() const {
    return FinPIVarString(Text() ? Text() : u"", 0);
}

tbool FinPIRawText::LoadRawTextNum(short n) {
    SetCmper1(static_cast<CMPER>(n));
    Init(0);
    return Load();
}

const eUniChar16* FinPIRawText::ParseLeadingTextStyleCaretCommands(ETextStyle& style) const {
    std::memset(&style, 0, sizeof style);
    // Only font commands are handed to the host, and only while the text has a buffer.
    const eUniChar16* at = Text();
    while (at && FinPIText::IsFontTag(at)) {
        twobyte stop = 0;
        const eUniChar16* next = FXBinding::ParseCaretCommand_UTF16(at, &stop, Tag(), &style);
        if (stop) {
            break;
        }
        at = next;
    }
    return at;
}

const eUniChar16* FinPIRawText::GetStartOfPlainText() const {
    ETextStyle style;
    return ParseLeadingTextStyleCaretCommands(style);
}

tbool FinPIRawText::TextIsSame(const FinPIRawText& other) const {
    FinPIViriziCache cache(FXBinding::GetCurrentViriziDocument());
    return IsSame(other, cache);
}
