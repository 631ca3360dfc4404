// A small modeless plug-in that lives in the tests, and a fixture that runs it as its bundle would: its
// window (dialog 21200, items in ModelessTestPlugIn.rsrc.json) is driven by scripted user actions.
//
// Marker marks every entry of its work region with a flag; its settings record holds a level (edit box
// 5) and its all-documents option (check box 4). Item 1 applies, item 2 applies and closes, item 3 opens
// the saved-settings dialog.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "FXBinding.h"
#include "FXDialogFunctions.h"
#include "FXSim.h"
#include "FXSimDialogs.h"
#include "FinPIBundle.h"
#include "FinPIModeless.h"
#include "FinPISaveSettingsDlg.h"
#include "FinPITemplate.h"
#include "FinPIUniStringUtil.h"
#include "FrameworkTest.h"
#include "platform/Resources.h"
#include "platform/Windows.h"

namespace modeless_test {

// A flag the walk never reads, set on every entry the plug-in passes.
constexpr FLAG_32 kMark = 0x00000010;

class Marker : public FinPIModeless {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 21200;
    static constexpr twobyte kSettingsNumber = 21200;
    static constexpr const char* kHelpText = "Marks the entries of the selection.";
    static constexpr const eUniChar16* kName = u"Marker";
    enum Item : long { kApply = 1, kApplyAndClose = 2, kSaveSettings = 3, kAllDocuments = 4, kLevel = 5 };

    struct Config {
        twobyte level;
        twobyte allDocuments;
    };

    // What DoPlugIn saw: the current document, the part its records are read through, the work region.
    struct Visit {
        utwobyte document;
        twobyte part;
        EREGION region;
    };

    Marker(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
        : FinPIModeless(window, dialogId, menuIndex, name, u"1.0") {
        ++alive;
    }
    ~Marker() override { --alive; }

    twobyte ConfigDataSize() const override { return sizeof(Config); }
    void* ConfigData() const override { return const_cast<Config*>(&config); }
    const eUniChar16* PlugInName() const override { return kName; }
    void ReadConfig() override { GetSettings(kName); }
    void WriteConfig() override { PutSettings(kName); }
    tbool SupportsSkipOptions() const override { return 1; }
    tbool DoAllDocuments() const override { return config.allDocuments; }
    tbool DoAllParts() const override { return allParts; }
    tbool RequiresScoreView() const override { return scoreView; }

    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override {
        FXBinding::SetDlgCntlVal(dlg, kAllDocuments, config.allDocuments);
        FXBinding::SetDlgItemVal(dlg, kLevel, kWholeNumber, config.level);
        return 1;
    }
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override {
        config.allDocuments = static_cast<twobyte>(FXBinding::GetDlgCntlVal(dlg, kAllDocuments));
        config.level = static_cast<twobyte>(FXBinding::GetDlgItemVal(dlg, kLevel, kWholeNumber));
        return 1;
    }
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override {
        switch (item) {
            case kApply:
            case kApplyAndClose:
                CopyDialogToConfigData(dlg);
                OnDoPlugIn(dlg, item == kApplyAndClose, config.allDocuments);
                // Touches the object after a close asked for inside the apply.
                ++appliesDone;
                return 1;
            case kSaveSettings:
                DoSaveSettingsDialog(dlg, 0);
                return 1;
            case kAllDocuments:
                FXBinding::SetDlgCntlVal(dlg, kAllDocuments,
                                         FXBinding::GetDlgCntlVal(dlg, kAllDocuments) ? 0 : 1);
                return 1;
            default:
                return 0;
        }
    }
    // A host may send destroy while the dialog is being ended: this one does when asked to.
    void Dismiss(OpaqueWindowPtr* dlg) override {
        FinPIDialog::Dismiss(dlg);
        if (destroyInsideEndDialog) {
            FXSim_Deliver(dlg, FX_MSG_DESTROY, 0, 0);
        }
    }
    tbool OnCloseWindow(OpaqueWindowPtr* dlg) override {
        ++closes;
        return FinPIModeless::OnCloseWindow(dlg);
    }
    tbool DoDialog(EREGION* selection, EREGION* document) override {
        const tbool shown = FinPIModeless::DoDialog(selection, document);
        CloseIfAsked();
        return shown;
    }
    twobyte ReInvoke() override {
        const twobyte shown = FinPIModeless::ReInvoke();
        CloseIfAsked();
        return shown;
    }
    twobyte DoPlugIn(EREGION*, EREGION*) override {
        visits.push_back(
            {FXBinding::GetCurrentViriziDocument(), FXBinding::GetCurrentPartID(), WorkRegion()});
        ProcessEvery(PROCESS_ENTRY, 0, 1, 0, -1);
        return 1;
    }
    tbool ProcessEntry(EXTGF2005a*, EXENTRY* entry, short* dirty, short*, utwobyte) override {
        if (failAtEntry >= 0 && entriesSeen++ == failAtEntry) {
            // Shows its error and stops, as a plug-in's hook does.
            return RaiseHandleException(FinPIAppError("Marker::ProcessEntry", "Stopped.")) ? 0 : 1;
        }
        entry->flags |= kMark;
        *dirty = 1;
        return 1;
    }

    Config config{};
    std::vector<Visit> visits;
    int appliesDone = 0;
    bool destroyInsideEndDialog = false;
    bool allParts = false;
    bool scoreView = false;
    // The entry (counted from 0 over the whole apply) at which ProcessEntry fails; -1 never.
    int failAtEntry = -1;
    int entriesSeen = 0;

    static inline int alive = 0;
    static inline int closes = 0;
    // Ends the window from inside Invoke or ReInvoke, outside any callback (the host destroys it at
    // once), and records how many objects are alive right after.
    static inline bool closeInsideEntry = false;
    static inline int aliveAfterClose = -1;

private:
    void CloseIfAsked() {
        if (closeInsideEntry && DialogHandle()) {
            Dismiss(DialogHandle());
            aliveAfterClose = alive;
        }
    }

    static constexpr twobyte kWholeNumber = 3;
};

// The same plug-in under another id, as a second bundle's plug-in would be.
class OtherMarker : public Marker {
public:
    static constexpr twobyte kBaseID = 21250;
    static constexpr twobyte kSettingsNumber = 21250;
    static constexpr const eUniChar16* kName = u"Other Marker";

    using Marker::Marker;
    const eUniChar16* PlugInName() const override { return kName; }
};

// Marker with its settings record on the heap, moved to a new place each time the window is copied into
// it, as a plug-in with a record of varying length does.
class MovingMarker : public Marker {
public:
    using Marker::Marker;

    void* ConfigData() const override { return m_record.get(); }
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override {
        config = *m_record;
        Marker::CopyDialogToConfigData(dlg);
        m_record = std::make_unique<Config>(config);
        return 1;
    }
    const Config& Record() const { return *m_record; }

private:
    std::unique_ptr<Config> m_record = std::make_unique<Config>();
};

// A saved setting of Marker as the menu and a run read it.
struct Listed {
    std::string name;
    short runWithoutDialog = 0;
    short windowId = 0;

    bool operator==(const Listed&) const = default;
};

inline void PrintTo(const Listed& listed, std::ostream* os) {
    *os << "{\"" << listed.name << "\", " << listed.runWithoutDialog << ", " << listed.windowId << "}";
}

// Every saved setting of Marker, in number order.
inline std::vector<Listed> SavedSettings() {
    std::vector<Listed> list;
    for (short n = 1;; ++n) {
        eUniChar16 name[FinPISaveSettingsDlg::kNameUnits + 1];
        Listed listed;
        if (!FinPISaveSettingsDlg::GetSavedSettingsMenuItem(Marker::kSettingsNumber, n, name, nullptr,
                                                            &listed.runWithoutDialog, &listed.windowId)) {
            return list;
        }
        char utf8[512];
        FinPIUniStringUtil::UniChar_Utf8encode(utf8, name, sizeof utf8);
        listed.name = utf8;
        list.push_back(listed);
    }
}

// The settings record stored in Marker's saved setting n.
inline Marker::Config StoredRecord(short n) {
    Marker::Config record{};
    FinPISaveSettingsDlg::GetSavedSettings(Marker::kSettingsNumber, n, &record, sizeof record);
    return record;
}

// The lines of the engine's dialog log that describe a dialog once it was initialised, oldest first.
inline std::vector<std::string> DescriptionsAtOpen(twobyte dialog) {
    const std::string prefix = "dialog " + std::to_string(dialog) + " ";
    std::vector<std::string> found;
    for (std::size_t i = 0; i < FXSim_LogCount("dialog"); ++i) {
        const std::string line = FXSim_LogLine("dialog", i);
        if (line.rfind(prefix, 0) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

class ModelessTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The bundle's resource file: the framework's resources, the test strings and the test
        // plug-in's window, merged by the build as a bundle's are.
        std::string error;
        m_resources = platform::resources::open(FX_MODELESS_TEST_RESOURCES, error);
        ASSERT_NE(m_resources, 0) << error;
        platform::resources::use(m_resources);
        ASSERT_EQ(FinPIBundle::Main(1, 1), 1);
        Marker::alive = 0;
        Marker::closes = 0;
        Marker::closeInsideEntry = false;
        Marker::aliveAfterClose = -1;
    }

    void TearDown() override {
        while (FinPIModeless::currentWindow) {
            delete FinPIModeless::currentWindow;
        }
        EXPECT_EQ(FXSim_PendingActions(), 0u);
        FXSim_ClearActions();
        platform::resources::use(platform::resources::kNoResFile);
        platform::resources::close(m_resources);
        FrameworkTest::TearDown();
    }

    // Chooses a menu item of a plug-in as the host does, with its current regions.
    template <class PlugIn = Marker>
    static twobyte Invoke(fourbyte menuIndex) {
        EREGION document{};
        EREGION selection{};
        EREGION whole{};
        const bool selected = FX_GetCurERegions(&document, &selection, &whole, 0x11000000) != 0;
        return FinPITemplate<PlugIn>::FinaleExtensionInvoke(FX_GetCurrentWindow(0x11000000), menuIndex,
                                                            selected ? &selection : nullptr, &whole);
    }

    // The open object of a menu item.
    template <class PlugIn = Marker>
    static PlugIn* Open(twobyte menuIndex) {
        return static_cast<PlugIn*>(FinPIModeless::FindOpen(menuIndex));
    }

    static void Queue(FXSimActionKind kind, twobyte dialog, fourbyte item = 0, fourbyte value = 0,
                      const char* text = nullptr) {
        FXSimAction action{};
        action.kind = kind;
        action.dialog = dialog;
        action.item = item;
        action.value = value;
        action.text = text;
        action.alertType = -1;
        FXSim_QueueAction(&action);
    }
    static void Click(twobyte dialog, fourbyte item) { Queue(FXSIM_CLICK, dialog, item); }
    static void Type(twobyte dialog, fourbyte item, const char* text) {
        Queue(FXSIM_TYPE, dialog, item, 0, text);
    }
    static void Choose(twobyte dialog, fourbyte item, fourbyte entry) {
        Queue(FXSIM_CHOOSE, dialog, item, entry);
    }

    // Plays what was queued for the open windows.
    static void Play() { FXSim_RunQueuedActions(); }

    static platform::Point TopLeft(const FinPIModeless* window) {
        return platform::windows::topLeft(window->DialogHandle());
    }

private:
    int m_resources = 0;
};

// The marker's window, the saved-settings dialog and the question it asks, by resource id.
constexpr twobyte kMarker = Marker::kBaseID;
constexpr twobyte kDialog = FinPISaveSettingsDlg::kDialogID;
constexpr twobyte kQuestion = 20001;

}  // namespace modeless_test
