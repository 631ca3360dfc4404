// One host dialog, known by its resource id. The host runs it (FX_Dialog) and sends it window messages
// through one callback, which turns them into virtual handlers. The base also remembers the window's
// position per dialog, follows the document's measurement unit, couples edit boxes with check boxes, and
// handles the standard buttons and check-box toggles.
#pragma once

#include <deque>
#include <initializer_list>

#include "FXDialogFunctions.h"
#include "FXTypes.h"

class FinPI;

class FinPIDialog {
public:
    // Unknown window position: the host's default stays.
    static constexpr twobyte kUnknownPos = static_cast<twobyte>(0x8000);
    // Bit 0 of the display mode: modal.
    static constexpr utwobyte kModal = 0x0001;
    // Room of the title and name buffers (255 units and a terminator), and of the suffix buffer.
    static constexpr int kTitleUnits = 256;
    static constexpr int kSuffixUnits = 64;

    // title and suffix may be null; the suffix is appended, after a blank, to whatever title the window
    // gets (this one, or the resource's).
    FinPIDialog(FinPI& owner, short dialogId, const eUniChar16* name, const eUniChar16* title,
                const eUniChar16* suffix);
    virtual ~FinPIDialog();
    FinPIDialog(const FinPIDialog&) = delete;
    FinPIDialog& operator=(const FinPIDialog&) = delete;

    // ---- Virtual operations, in slot order ----
    // Asks the host to end the dialog; destroy follows.
    virtual void Dismiss(OpaqueWindowPtr* dlg);
    // Reads the stored position for windowId into the position; true when one is stored.
    virtual tbool GetStoredWPos(utwobyte windowId);
    // The window id that keys the stored position (0: the dialog's own).
    virtual utwobyte FixedIDForWPOS() const;
    // False leaves the dialog uninitialised: its commands are then ignored.
    virtual tbool OnInitializeWindow(OpaqueWindowPtr* dlg);
    virtual void OnInitializeWindowSize(OpaqueWindowPtr* dlg);
    virtual void OnInitializeAfterShowWindow(OpaqueWindowPtr* dlg);
    virtual tbool OnActivate(OpaqueWindowPtr* dlg);
    virtual tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) = 0;
    // The window is being destroyed: stores its position and stops the timer.
    virtual tbool OnCloseWindow(OpaqueWindowPtr* dlg);
    virtual void OnKeepAlive(OpaqueWindowPtr* dlg);
    virtual void OnUnitsChanged(OpaqueWindowPtr* dlg);
    virtual tbool OnPaint(OpaqueWindowPtr* dlg);
    virtual tbool OnChar(OpaqueWindowPtr* dlg, utwobyte character);
    virtual tbool OnLButtonDown(OpaqueWindowPtr* dlg, long x, long y);
    // Reads the dialog into the owner's settings record; dialogs with settings replace it.
    virtual tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg);
    // Where the value of an edit box is kept, or null when it is kept nowhere.
    virtual long* EditBoxValueHolder(OpaqueWindowPtr* dlg, long editItem);
    // Told when a check box coupled with an edit box or a sub-dialog gets a value.
    virtual void CheckBoxTrigger(OpaqueWindowPtr* dlg, long checkItem, short value) const;
    virtual tbool CheckBoxCanBeChecked(OpaqueWindowPtr* dlg, long checkItem) const;
    // The sub-dialog a check box opens (owned by the caller, which deletes it), or null.
    virtual FinPIDialog* CheckBoxDialog(OpaqueWindowPtr* dlg, long checkItem);
    virtual long GetEditBoxValue(OpaqueWindowPtr* dlg, long editItem) const;

    // ---- Running ----
    // Null clears the title (the resource's stays); otherwise at most 255 units, suffix included.
    void SetTitle(const eUniChar16* title);
    // Runs the dialog; a modal one (bit 0 of mode) returns once it has closed.
    void Display(OpaqueWindowPtr* parent, short mode);
    // The host's callback; data is the dialog.
    static tbool CallBack(OpaqueWindowPtr* dlg, ufourbyte message, fourbyte wParam, fourbyte lParam,
                          void* data);
    // A command: ignored (false) until the dialog is initialised.
    tbool DoCommand(OpaqueWindowPtr* dlg, long item, long code);
    // A timer tick: a modeless window follows the measurement unit first.
    void DoKeepAlive(OpaqueWindowPtr* dlg);
    // Starts the keep-alive timer (id 1, every 100 ms); it stops when the window closes.
    void StartKeepAliveTimer(OpaqueWindowPtr* dlg);

    // ---- Window positions ----
    void RememberWPos(OpaqueWindowPtr* dlg);
    // Moves the window to its stored position when that lies on a screen.
    void InitializeWPos(OpaqueWindowPtr* dlg);
    void PutStoredWPos(utwobyte windowId) const;
    void DelStoredWPos(utwobyte windowId) const;
    // Uses (h, v) unless a position is stored.
    void SetDefaultWPos(short h, short v);
    // The key number of the stored position: the dialog id, or for window id w, dialog id - 10000 + w.
    short WPosNumber(utwobyte windowId) const;

    // ---- Size ----
    short Height(OpaqueWindowPtr* dlg) const;
    // The width of the window's contents.
    short Width(OpaqueWindowPtr* dlg) const;
    void SetSize(OpaqueWindowPtr* dlg, short width, short height);
    // Replaces every plain edit-text item by a Unicode one holding the same text.
    void MakeEditBoxesUnicodeCompliant(OpaqueWindowPtr* dlg);

    // ---- Standard buttons and check-box toggles ----
    // The items of a dialog's two standard buttons: OK (Go in a plug-in's window) and Cancel (Close).
    static constexpr long kOKItem = 1;
    static constexpr long kCancelItem = 2;
    // OK and Cancel of a dialog that edits the owner's settings: OK takes the dialog into the settings
    // (CopyDialogToConfigData), marks the dialog accepted and closes it; Cancel closes it and leaves the
    // settings as they were. False, doing nothing, for another item.
    tbool HandleOKCancel(OpaqueWindowPtr* dlg, long item);
    // A check box and the items first to last that are enabled only while it is ticked.
    struct CoupledItems {
        long checkItem;
        long first;
        long last;
    };
    // Ticks an unticked check box and unticks a ticked one; CheckBoxTrigger hears of a tick.
    void ToggleCheckBox(OpaqueWindowPtr* dlg, long item) const;
    // Toggles the check box, then enables or disables its coupled items.
    void ToggleCheckBox(OpaqueWindowPtr* dlg, const CoupledItems& coupled) const;

    // ---- Edit boxes and check boxes ----
    void SetNewCheckBoxVal(OpaqueWindowPtr* dlg, long item, long value, short force) const;
    // Takes the edit box's value into its holder; true (ticking checkItem) when it changed.
    tbool CheckAndUpdateEditBox(OpaqueWindowPtr* dlg, long editItem, long checkItem, short force);
    void SetNewEditBoxVal(OpaqueWindowPtr* dlg, long editItem, long value, long checkItem);
    // Moves the focus to an edit box and selects its text, unless that box is the command being handled.
    void TabToEditBoxForCheckBox(OpaqueWindowPtr* dlg, long editItem) const;
    // A check box that opens a sub-dialog when ticked; it stays ticked only when the sub-dialog accepted.
    void OnCheckBoxDlgLauncher(OpaqueWindowPtr* dlg, long checkItem, long checked);
    // Edit boxes holding a measure description.
    long GetEditBoxMeas(OpaqueWindowPtr* dlg, long item) const;
    void SetEditBoxMeas(OpaqueWindowPtr* dlg, long item, utwobyte measure) const;

    // A control's value (a check box's or radio button's state, a pop-up's choice), and setting it.
    static fourbyte ControlValue(OpaqueWindowPtr* dlg, long item);
    static void SetControlValue(OpaqueWindowPtr* dlg, long item, fourbyte value);
    // Selects the whole text of an edit box, so that typing replaces it.
    static void SelectEditBoxText(OpaqueWindowPtr* dlg, long item);

    // ---- Edit boxes with value holders, and enabling ----
    // How an edit box shows its value: a length kept in EVPU or in EFIX (1/64 EVPU) and shown in the
    // document's measurement unit, or a plain whole number.
    enum class EditUnit : utwobyte { kEvpu, kEfix, kNumber };
    struct EditBox {
        long item;
        EditUnit unit;
    };
    // The box's value in its unit, rounded to a whole number.
    static long ReadEditBox(OpaqueWindowPtr* dlg, long item, EditUnit unit = EditUnit::kEvpu);
    static void ShowEditBox(OpaqueWindowPtr* dlg, long item, long value, EditUnit unit = EditUnit::kEvpu);
    // Enables items first to last, or disables them.
    static void EnableItems(OpaqueWindowPtr* dlg, long first, long last, bool enable);
    static void EnableItems(OpaqueWindowPtr* dlg, std::initializer_list<long> items, bool enable);
    // Enables items first to last while checkItem is ticked, else disables them; true when it is ticked.
    static bool EnableItemsByCheckBox(OpaqueWindowPtr* dlg, long checkItem, long first, long last);
    static bool EnableItemsByCheckBox(OpaqueWindowPtr* dlg, const CoupledItems& coupled);

    // A dialog's edit boxes, each with a holder of the last value it took (EditBoxValueHolder), so that
    // a box shows what was typed again after the measurement unit changed.
    class EditBoxHolders {
    public:
        // function names the dialog's EditBoxValueHolder in the error an unknown item parks.
        explicit EditBoxHolders(const char* function) : m_function(function) {}

        // Takes box into the table, or again, with its holder set from what the box shows. A holder
        // stays where it is once taken, while more boxes are taken.
        void Hold(OpaqueWindowPtr* dlg, const EditBox& box);
        // The holder of item; another item parks "The input cmdID is not an edit box." and gives null.
        long* Holder(long item);
        // The value item shows, in its unit; an item not held reads in EVPU.
        long Read(OpaqueWindowPtr* dlg, long item) const;
        // Shows every box again from its holder.
        void ShowAll(OpaqueWindowPtr* dlg) const;

    private:
        struct Held {
            EditBox box;
            long value;
        };
        const char* m_function;
        std::deque<Held> m_held;
    };

    // ---- Dialogs opened from this one ----
    void DoAboutDialog(OpaqueWindowPtr* dlg, const char* version);
    // Opens url in the browser; when it cannot be started, shows the address so the user can copy it.
    void LaunchURL(OpaqueWindowPtr* dlg, const char* url, FinPI* owner);
    // The saved-settings dialog for the owner.
    void DoSaveSettingsDialog(OpaqueWindowPtr* dlg, short hideRunWithoutDialog);

    // ---- State ----
    short DialogID() const { return m_dialogId; }
    const eUniChar16* DialogName() const { return m_name; }
    const eUniChar16* Title() const { return m_hasTitle ? m_title : nullptr; }
    OpaqueWindowPtr* DialogHandle() const { return m_hMe; }
    tbool IsModal() const { return (m_displayMode & kModal) != 0; }
    tbool IsInitialised() const { return m_initialised; }
    long CommandItem() const { return m_commandItem; }
    long CommandCode() const { return m_commandCode; }
    twobyte Result() const { return m_result; }
    utwobyte Accepted() const { return m_accepted; }
    void SetAccepted(utwobyte accepted) { m_accepted = accepted; }
    fourbyte TimerID() const { return m_timerId; }
    twobyte WPosH() const { return m_h; }
    twobyte WPosV() const { return m_v; }
    void SetWPos(twobyte h, twobyte v) {
        m_h = h;
        m_v = v;
    }
    tbool HasWPos() const { return m_h != kUnknownPos || m_v != kUnknownPos; }

protected:
    // Display with another callback, for a subclass that screens messages first; the host's dialog handle,
    // null when the host opened no window.
    OpaqueWindowPtr* Display(OpaqueWindowPtr* parent, short mode, FXDialogCallback callback);
    // Opens sub as a modal child of this window, at this window's position + (10, 30) unless sub has a
    // stored position.
    void ShowChildDialog(OpaqueWindowPtr* dlg, FinPIDialog& sub);
    // Has this object deleted (through its virtual destructor) once every call into it in progress has
    // returned: a window that owns itself asks for this while its destroy message is handled, and nothing
    // touches the object afterwards.
    void DeleteAfterCallBack() { m_deleteAfterCallBack = 1; }

    // Marks a call from the host into the object (a callback, or a modeless object's Invoke or ReInvoke)
    // for as long as it runs. When the outermost one ends, an object that asked for DeleteAfterCallBack
    // meanwhile is deleted.
    class CallGuard {
    public:
        explicit CallGuard(FinPIDialog& dialog);
        ~CallGuard();
        CallGuard(const CallGuard&) = delete;
        CallGuard& operator=(const CallGuard&) = delete;

    private:
        FinPIDialog& m_dialog;
    };

    FinPI* m_owner;
    twobyte m_dialogId;
    utwobyte m_hasTitle;
    eUniChar16 m_title[kTitleUnits];
    long m_commandItem;
    long m_commandCode;
    utwobyte m_displayMode;
    twobyte m_result;
    utwobyte m_initialised;
    utwobyte m_shrunk;
    utwobyte m_accepted;
    OpaqueWindowPtr* m_hMe;
    fourbyte m_timerId;
    eUniChar16 m_name[kTitleUnits];
    utwobyte m_units;
    utwobyte m_inCommand;
    utwobyte m_hasSuffix;
    eUniChar16 m_suffix[kSuffixUnits];
    twobyte m_h;
    twobyte m_v;

private:
    utwobyte m_callDepth;
    utwobyte m_deleteAfterCallBack;

    // One message, by its kind.
    tbool Dispatch(OpaqueWindowPtr* dlg, ufourbyte message, fourbyte wParam, fourbyte lParam);
    tbool Initialise(OpaqueWindowPtr* dlg);
    void ApplyTitle(OpaqueWindowPtr* dlg);
};
