// A named bookmark of the document ('SOBK', {number, 0}). Its name is a raw text ('txbm') that the
// record names at +6. The host creates bookmarks through their older form, which carries the name inside
// as 8-bit text.
#pragma once

#include <string>

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

// A bookmark in its older form: the name (at most 47 characters, 0-terminated) inside the record.
class FinPIBookmarkPre2012
    : public FinPIOtherTemplate<EDTBookmarkPre2012, EDTBookmarkPre2012_TAG, EDTBookmarkPre2012_VERSION> {
public:
    using FinPIOtherTemplate::FinPIOtherTemplate;
};

class FinPIBookmark
    : public FinPIOtherTemplate<EDTBookmark2012, EDTBookmark2012_TAG, EDTBookmark2012_VERSION> {
public:
    static constexpr EXTAG kNameTag = 'txbm';
    static constexpr CMPER kNoName = 0xFFFF;
    // Dependent fields: the name's raw text, and the older form's block (always zero).
    static constexpr short kNameField = 2;
    static constexpr short kOldBlockField = 3;

    // The record and its name, not loaded.
    explicit FinPIBookmark(CMPER number) : FinPIOtherTemplate(number, 0) {}

    const std::u16string& Name() const { return m_name; }
    void SetName(std::u16string name) { m_name = std::move(name); }
    tbool IsNameLoaded() const { return m_nameLoaded; }

    // The record, then its name; the result is the record's.
    tbool Load() override;
    tbool LoadNext() override;
    // The record only.
    tbool TestLoad() override { return FinPIOtherTemplate::Load(); }
    // Writes the older form with the name, reads the record back and then writes the whole name to the
    // raw text the host made for it.
    tbool Create() override;
    // Deletes the name's raw text first, then the record.
    tbool Delete() override;
    // The older form of this bookmark: its name as 8-bit text, cut to 47 characters, and its values.
    void CopyToOldStruct(FinPIBookmarkPre2012& old) const;
    long GetSerializedDependentStruct(short n, utwobyte version, void* buf, long size) const override;
    tbool PutSerializedDependentStruct(short n, utwobyte version, const void* data, long size) override;

private:
    tbool LoadName();
    tbool SaveName() const;

    std::u16string m_name;
    CMPER m_nameNumber = kNoName;
    tbool m_nameLoaded = 0;
};
