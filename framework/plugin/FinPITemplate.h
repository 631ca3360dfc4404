// The entry functions that the host calls, compiled into each bundle for its own plug-in class.
//
// A plug-in class supplies, besides its FinPI operations:
//   static constexpr FinPIForm kForm;            how its items behave (below)
//   static constexpr twobyte kBaseID;            main dialog id and menu-text string id
//   static constexpr twobyte kSettingsNumber;    key of its settings and saved settings
//   static constexpr const char* kHelpText;      help text of its own item
//   static constexpr const eUniChar16* kName;    its name
//   static constexpr bool kMenuFlag;             (modal with dialog only) bit 0 of its items' flag word
//   static constexpr FinPIFixedMenuItem kFixedMenuItems[];  (optional) fixed items instead of saved settings
// and a constructor (window, base id, menu index), plus the name for modeless plug-ins.
#pragma once

#include <cstdio>
#include <cstring>
#include <iterator>

#include "FXBinding.h"
#include "FXPluginInterface.h"
#include "FinPI.h"
#include "FinPIBundle.h"
#include "FinPIEventHandler.h"
#include "FinPIHostAnswers.h"
#include "FinPIModeless.h"
#include "FinPISaveSettingsDlg.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"
#include "FinPIVarString.h"

enum class FinPIForm {
    Modeless,                // items always enabled; the object lives until its window closes
    ModalWithDialog,         // disabled only when the whole-document question was answered No for good
    ModalSelectionRequired,  // enabled only while something is selected
};

// One item of a plug-in that lists fixed items instead of its saved settings.
struct FinPIFixedMenuItem {
    long menuTextStrID;
    const char* helpText;
    utwobyte formA;
    utwobyte formB;
};

// The number of menu items each bundle counted when the host initialised it.
inline fourbyte FinPIMenuItemCount = 0;

template <class PlugIn>
class FinPITemplate {
public:
    static constexpr long kSavedSettingHelpStrID = 20005;
    static constexpr ufourbyte kFlagBitHostVersion = 0x0C00FFFF;
    static constexpr utwobyte kFormBVersionWord = 0x04FF;

    static ufourbyte FinaleExtensionVersion(ufourbyte* version) {
        FinPI::FinaleVersion = version ? *version : 0;
        return FX_PLUGIN_INTERFACE_VERSION;
    }

    static twobyte FinaleExtensionInit(void* data, ufourbyte* flags) {
        const FinPIHostAnswers::Step step;
        if (flags && FinPI::FinaleVersion > kFlagBitHostVersion) {
            *flags |= FX_FLAG_BIT0;
        }
        FXMenuItemRecord item;
        fourbyte count = 0;
        for (;; ++count) {
            std::memset(&item, 0, sizeof item);
            if (!FinaleExtensionEnumerate_UTF16(data, count, &item)) {
                break;
            }
        }
        FinPIMenuItemCount = count;
        FinPI::JoinLayers();
        InstallCarbonEventHandler();
        return 1;
    }

    static twobyte FinaleExtensionEnumerate_UTF16(void*, fourbyte index, FXMenuItemRecord* item) {
        const FinPIHostAnswers::Step step;
        if (!item) {
            return 0;
        }
        if constexpr (requires { PlugIn::kFixedMenuItems; }) {
            return EnumerateFixed(index, *item);
        } else {
            return index <= 0 ? EnumerateOwnItem(*item)
                              : EnumerateSavedSetting(static_cast<short>(index), *item);
        }
    }

    static twobyte FinaleExtensionGetMenuStatus(fourbyte index) {
        const FinPIHostAnswers::Step step;
        if constexpr (PlugIn::kForm == FinPIForm::Modeless) {
            return 1;
        } else {
            if (HasSelection()) {
                return 1;
            }
            if constexpr (PlugIn::kForm == FinPIForm::ModalSelectionRequired) {
                return 0;
            } else {
                const PlugIn question(nullptr, PlugIn::kBaseID, static_cast<twobyte>(index));
                return question.IsNoSelectionQuestionHiddenAndNo() ? 0 : 1;
            }
        }
    }

    static twobyte FinaleExtensionInvoke(OpaqueWindowPtr* window, fourbyte index, EREGION* selection,
                                         EREGION* document) {
        const FinPIHostAnswers::Step step;
        const auto menuIndex = static_cast<twobyte>(index);
        if constexpr (PlugIn::kForm == FinPIForm::Modeless) {
            if (FinPIModeless::ReInvokeOpen(menuIndex)) {
                return 0;
            }
            // The object owns itself from here on: its window, or its own Invoke, deletes it.
            auto* plugIn = new PlugIn(window, PlugIn::kBaseID, menuIndex, PlugIn::kName);
            return plugIn->Invoke(selection, document);
        } else {
            PlugIn plugIn(window, PlugIn::kBaseID, menuIndex);
            return plugIn.Invoke(selection, document);
        }
    }

    static twobyte FinaleExtensionTerminate() {
        FreeCarbonEventHandler();
        return 1;
    }

private:
    static constexpr bool kAppendsDots = PlugIn::kForm != FinPIForm::ModalSelectionRequired;

    static bool HasSelection() {
        EREGION document{};
        EREGION selection{};
        EREGION whole{};
        return FXBinding::GetCurERegions(&document, &selection, &whole) != 0;
    }

    static ufourbyte MenuFlags() {
        if constexpr (PlugIn::kForm == FinPIForm::Modeless) {
            return FX_FLAG_BIT0;
        } else if constexpr (PlugIn::kForm == FinPIForm::ModalWithDialog) {
            return PlugIn::kMenuFlag ? FX_FLAG_BIT0 : 0;
        } else {
            return 0;
        }
    }

    static void WriteForm(FXMenuItemRecord& item, utwobyte formA, utwobyte formB, ufourbyte flags) {
        item.formA = formA;
        item.formB = formB;
        item.flags = flags;
    }

    static void WriteStandardForm(FXMenuItemRecord& item) {
        const utwobyte formA = PlugIn::kForm == FinPIForm::ModalSelectionRequired ? 1 : 0;
        const utwobyte formB = FinPI::HostVersionWord() > kFormBVersionWord ? 1 : 0;
        WriteForm(item, formA, formB, MenuFlags());
    }

    // Menu text from a string resource; the third string repeats it.
    static void WriteMenuText(FXMenuItemRecord& item, long strID, bool dots) {
        char text[256];
        FinPIUtil::QLFX_GetStringFromID(text, sizeof text, strID);
        if (dots) {
            std::strncat(text, "...", sizeof text - 1 - std::strlen(text));
        }
        FinPIUniStringUtil::UniChar_Utf16encode(item.menuText, text, std::size(item.menuText), 0);
        FinPIUniStringUtil::UniChar_SafeStrcpy(item.menuTextAgain, item.menuText,
                                               std::size(item.menuTextAgain));
    }

    static twobyte EnumerateOwnItem(FXMenuItemRecord& item) {
        WriteMenuText(item, PlugIn::kBaseID, kAppendsDots);
        FinPIUniStringUtil::UniChar_Utf16encode(item.helpText, PlugIn::kHelpText, std::size(item.helpText),
                                                0);
        WriteStandardForm(item);
        return 1;
    }

    // Item n is saved setting n; the first missing one ends the list.
    static twobyte EnumerateSavedSetting(short n, FXMenuItemRecord& item) {
        // The stored name (at most 128 units), "..." and the terminator.
        eUniChar16 name[128 + 3 + 1];
        short runWithoutDialog = 0;
        if (!FinPISaveSettingsDlg::GetSavedSettingsMenuItem(PlugIn::kSettingsNumber, n, name, nullptr,
                                                            &runWithoutDialog, nullptr)) {
            return 0;
        }
        if (kAppendsDots && !runWithoutDialog) {
            FinPIUniStringUtil::UniChar_strcat(name, "...");
        }
        FinPIUniStringUtil::UniChar_SafeStrcpy(item.menuText, name, std::size(item.menuText));
        FinPIUniStringUtil::UniChar_SafeStrcpy(item.menuTextAgain, item.menuText,
                                               std::size(item.menuTextAgain));
        char format[256];
        char help[256];
        FinPIUtil::QLFX_GetStringFromID(format, sizeof format, kSavedSettingHelpStrID);
        const FinPIVarString plugInName(PlugIn::kName, 0);
        std::snprintf(help, sizeof help, format, plugInName.Text());
        FinPIUniStringUtil::UniChar_Utf16encode(item.helpText, help, std::size(item.helpText), 0);
        WriteStandardForm(item);
        return 1;
    }

    static twobyte EnumerateFixed(fourbyte index, FXMenuItemRecord& item) {
        if (index < 0 || index >= static_cast<fourbyte>(std::size(PlugIn::kFixedMenuItems))) {
            return 0;
        }
        const FinPIFixedMenuItem& fixed = PlugIn::kFixedMenuItems[index];
        WriteMenuText(item, fixed.menuTextStrID, false);
        FinPIUniStringUtil::UniChar_Utf16encode(item.helpText, fixed.helpText, std::size(item.helpText), 0);
        WriteForm(item, fixed.formA, fixed.formB, 0);
        return 1;
    }
};

// Defines the seven functions a bundle exports, each forwarding to the plug-in's entry functions.
#define FINPI_BUNDLE_ENTRY_POINTS(PlugInClass)                                                             \
    extern "C" __attribute__((visibility("default"))) int FinPIBundleMain(long a, long b) __asm__("main"); \
    extern "C" int FinPIBundleMain(long a, long b) {                                                       \
        return FinPIBundle::Main(a, b);                                                                    \
    }                                                                                                      \
    extern "C" __attribute__((visibility("default"))) fourbyte Ext_getversion(ufourbyte* version) {        \
        return static_cast<fourbyte>(FinPITemplate<PlugInClass>::FinaleExtensionVersion(version));         \
    }                                                                                                      \
    extern "C" __attribute__((visibility("default"))) fourbyte Ext_init(void* data, ufourbyte* flags) {    \
        return FinPITemplate<PlugInClass>::FinaleExtensionInit(data, flags);                               \
    }                                                                                                      \
    extern "C" __attribute__((visibility("default"))) fourbyte Ext_enumerate_UTF16(                        \
        void* data, fourbyte index, FXMenuItemRecord* item) {                                              \
        return FinPITemplate<PlugInClass>::FinaleExtensionEnumerate_UTF16(data, index, item);              \
    }                                                                                                      \
    extern "C" __attribute__((visibility("default"))) fourbyte Ext_getmenustatus(fourbyte index) {         \
        return FinPITemplate<PlugInClass>::FinaleExtensionGetMenuStatus(index);                            \
    }                                                                                                      \
    extern "C" __attribute__((visibility("default"))) fourbyte Ext_invoke(                                 \
        OpaqueWindowPtr* window, fourbyte index, EREGION* selection, EREGION* document) {                  \
        return FinPITemplate<PlugInClass>::FinaleExtensionInvoke(window, index, selection, document);      \
    }                                                                                                      \
    extern "C" __attribute__((visibility("default"))) fourbyte Ext_terminate() {                           \
        return FinPITemplate<PlugInClass>::FinaleExtensionTerminate();                                     \
    }
