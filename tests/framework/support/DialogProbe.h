// A dialog for the tests of the dialog base: it records what the base calls, and lets a test decide what
// its hooks do. Modeless probes shown through ShowModeless are closed when the test ends.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "FXDialogFunctions.h"
#include "FXSimDialogs.h"
#include "FinPIDialog.h"
#include "platform/Windows.h"

class DialogProbe : public FinPIDialog {
public:
    DialogProbe(FinPI& owner, short dialogId, const eUniChar16* title = nullptr,
                const eUniChar16* suffix = nullptr)
        : FinPIDialog(owner, dialogId, u"Probe", title, suffix) {}

    utwobyte FixedIDForWPOS() const override { return fixedId; }
    void OnInitializeWindowSize(OpaqueWindowPtr* dlg) override {
        if (onSize) {
            onSize(dlg);
        }
    }
    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override {
        events.push_back("init");
        topLeftAtInit = platform::windows::topLeft(dlg);
        if (onInit) {
            onInit(dlg);
        }
        return initResult;
    }
    tbool OnActivate(OpaqueWindowPtr*) override { return Record("activate"); }
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override {
        Record("command " + std::to_string(item) + " code " + std::to_string(CommandCode()));
        if (onCommand) {
            onCommand(dlg, item);
        }
        return 1;
    }
    tbool OnCloseWindow(OpaqueWindowPtr* dlg) override {
        Record("close");
        return FinPIDialog::OnCloseWindow(dlg);
    }
    void OnKeepAlive(OpaqueWindowPtr*) override { Record("keep alive"); }
    void OnUnitsChanged(OpaqueWindowPtr*) override { Record("units"); }
    tbool OnPaint(OpaqueWindowPtr*) override { return Record("paint"); }
    tbool OnChar(OpaqueWindowPtr*, utwobyte character) override {
        return Record("char " + std::to_string(character));
    }
    tbool OnLButtonDown(OpaqueWindowPtr*, long x, long y) override {
        return Record("button " + std::to_string(x) + " " + std::to_string(y));
    }
    long* EditBoxValueHolder(OpaqueWindowPtr*, long editItem) override {
        commandItemsSeen.push_back(CommandItem());
        return editItem == kEditItem ? &holder : nullptr;
    }
    void CheckBoxTrigger(OpaqueWindowPtr*, long checkItem, short value) const override {
        triggers.push_back(std::to_string(checkItem) + "=" + std::to_string(value));
    }
    tbool CheckBoxCanBeChecked(OpaqueWindowPtr*, long) const override { return canBeChecked; }
    FinPIDialog* CheckBoxDialog(OpaqueWindowPtr*, long) override {
        return makeSubDialog ? makeSubDialog() : nullptr;
    }

    // The item whose value the probe keeps.
    static constexpr long kEditItem = 3;

    std::vector<std::string> events;
    mutable std::vector<std::string> triggers;
    std::vector<long> commandItemsSeen;
    platform::Point topLeftAtInit;
    tbool initResult = 1;
    tbool canBeChecked = 1;
    utwobyte fixedId = 0;
    long holder = 0;
    std::function<void(OpaqueWindowPtr*)> onSize;
    std::function<void(OpaqueWindowPtr*)> onInit;
    std::function<void(OpaqueWindowPtr*, long)> onCommand;
    std::function<FinPIDialog*()> makeSubDialog;

private:
    tbool Record(const std::string& event) {
        events.push_back(event);
        return 1;
    }
};

// A command handler that accepts on item 1 and closes on item 2, as OK and Cancel do.
inline void AcceptOrCancel(DialogProbe& probe, OpaqueWindowPtr* dlg, long item) {
    if (item == 1) {
        probe.SetAccepted(1);
    }
    if (item == 1 || item == 2) {
        probe.Dismiss(dlg);
    }
}

// Shows a dialog modelessly for the life of the guard; the window is closed before the dialog dies.
class ModelessWindow {
public:
    explicit ModelessWindow(FinPIDialog& dialog) : m_dialog(dialog) { dialog.Display(nullptr, 0); }
    ~ModelessWindow() {
        if (m_dialog.DialogHandle()) {
            FXSim_Deliver(m_dialog.DialogHandle(), FX_MSG_CLOSE, 0, 0);
        }
    }
    ModelessWindow(const ModelessWindow&) = delete;
    ModelessWindow& operator=(const ModelessWindow&) = delete;

    OpaqueWindowPtr* Handle() const { return m_dialog.DialogHandle(); }

private:
    FinPIDialog& m_dialog;
};
