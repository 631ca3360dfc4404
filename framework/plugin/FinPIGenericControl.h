// One item of a host dialog, read and written through the host's dialog calls, so that a dialog can keep
// its controls as members and initialise, enable and read them alike. An item id of 0 stands for no item:
// the control then leaves the dialog alone.
#pragma once

#include "FXTypes.h"

class FinPIGenericControl {
public:
    explicit FinPIGenericControl(twobyte item = 0) : m_item(item) {}
    virtual ~FinPIGenericControl() = default;

    twobyte ItemID() const { return m_item; }
    void SetItemID(twobyte item) { m_item = item; }
    OpaqueWindowPtr* Dialog() const { return m_dlg; }
    // The last value given to Enable.
    short IsEnabled() const { return m_enabled; }

    // Keeps the dialog; with an item, shows the value (or text) and sets the enabled state.
    virtual void InitializeDisplay(OpaqueWindowPtr* dlg, long value, short enable);
    virtual void InitializeDisplay_UTF16(OpaqueWindowPtr* dlg, const eUniChar16* text, short enable);
    virtual void OnSetFocus() const;
    // The control's value (check box, radio button, pop-up entry).
    virtual long Value() const;
    // The item's text in at most max units (bytes) with the terminator; returns buf.
    virtual eUniChar16* Value_UTF16(eUniChar16* buf, ufourbyte max) const;
    virtual char* Value_UTF8(char* buf, ufourbyte max) const;
    // The value the user chose; plain controls give Value().
    virtual long UserSelectedValue() const;
    virtual void Enable(short enable) const;
    virtual void SetValue(long value) const;
    // An 8-bit text is read as UTF-8, or as Mac Roman when it is not valid UTF-8.
    virtual void SetValue_UTF8(const char* text) const;
    virtual void SetValue_UTF16(const eUniChar16* text) const;

    // Value_UTF8, but empty when the text is nothing but white space.
    char* ValueIgnoreAllWhiteSpace_UTF8(char* buf, ufourbyte max) const;
    // The byte length of the UTF-8 text (read into 1024 bytes).
    ufourbyte StrLen_UTF8() const;

protected:
    // Whether the control stands for an item of a dialog it was initialised with.
    bool IsBound() const { return m_item != 0 && m_dlg != nullptr; }

private:
    twobyte m_item;
    OpaqueWindowPtr* m_dlg = nullptr;
    mutable short m_enabled = 0;
};
