#include "platform/TestControls.h"

#include "HiddenFunctions.h"
#include "KeyboardState.h"
#include "LegacyFolderModel.h"
#include "PreferencesStore.h"
#include "SystemSettings.h"

namespace platform::testing {

void setPreferencesRoot(const std::string& folder) {
    prefs::PreferencesStore::instance().setRoot(folder);
}

std::string preferencesRoot() {
    return prefs::PreferencesStore::instance().root();
}

void failPreferenceWrites(bool fail) {
    prefs::PreferencesStore::instance().setFailWrites(fail);
}

void reloadPreferences() {
    prefs::PreferencesStore::instance().forget();
}

void hideFunction(const std::string& name) {
    bundles::HiddenFunctions::instance().hide(name);
}

void setKeyDown(int keyCode, bool down) {
    if (down) {
        keyboard::keysDown().insert(keyCode);
    } else {
        keyboard::keysDown().erase(keyCode);
    }
}

void setSystemVersion(std::uint32_t version) {
    system::systemSettings().version = version;
}

void setAppearanceAttributes(std::uint32_t attributes) {
    system::systemSettings().appearanceAttributes = attributes;
}

void clearLegacyFolder() {
    legacy::preferencesFolder().entries.clear();
}

void resetAll() {
    auto& store = prefs::PreferencesStore::instance();
    store.restoreDefaultRoot();
    store.setFailWrites(false);
    bundles::HiddenFunctions::instance().forgetAdded();
    keyboard::keysDown().clear();
    system::systemSettings() = {};
    clearLegacyFolder();
}

}  // namespace platform::testing
