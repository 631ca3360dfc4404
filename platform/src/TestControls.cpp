/*
 * Gives tests control over the platform's shared state: the preferences folder and write failures,
 * hidden functions, keys held down, system facts, the legacy folder, screens, title reads, the
 * browser and queued put-file replies. resetAll puts each of these back to its default.
 */
#include "platform/TestControls.h"

#include "DrawingState.h"
#include "HiddenFunctions.h"
#include "KeyboardState.h"
#include "LaunchSettings.h"
#include "LegacyFolderModel.h"
#include "PreferencesStore.h"
#include "SystemSettings.h"
#include "WindowRegistry.h"
#include "WindowSettings.h"

namespace platform::testing {
namespace {

// Disposing of a window also disposes of its list boxes.
void disposeEveryWindow() {
    auto& registry = windows::WindowRegistry::instance();
    // frontToBack is read again on each pass because remove changes it; the loop ends only when no
    // window is left.
    while (!registry.frontToBack().empty()) {
        registry.remove(registry.frontToBack().front());
    }
}

}  // namespace

void setPreferencesRoot(const std::string& folder) {
    prefs::PreferencesStore::instance().setRoot(folder);
}

std::string preferencesRoot() {
    return prefs::PreferencesStore::instance().root();
}

void failPreferenceWrites(bool fail) {
    prefs::PreferencesStore::instance().setFailWrites(fail);
}

void failPreferenceWriteAt(int nth) {
    prefs::PreferencesStore::instance().setFailWriteAt(nth);
}

void reloadPreferences() {
    prefs::PreferencesStore::instance().forget();
}

void hideFunction(const std::string& name) {
    bundles::HiddenFunctions::instance().hide(name);
}

void setKeyDown(int keyCode, bool down) {
    if (down) {
        // Inserting a key that is already down, or erasing one that is already up, changes
        // nothing.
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

void setScreens(const std::vector<Rect>& screens) {
    windows::windowSettings().screens = screens;
}

void failNextTitleRead() {
    windows::windowSettings().failNextTitleRead = true;
}

void failBrowser(bool fail) {
    launch::launchSettings().browserFails = fail;
}

void queuePutFileReply(const std::optional<launch::PutFileReply>& reply) {
    // An empty reply is queued too, as its own entry.
    launch::launchSettings().putFileReplies.push_back(reply);
}

std::size_t pendingPutFileReplies() {
    return launch::launchSettings().putFileReplies.size();
}

void resetAll() {
    auto& store = prefs::PreferencesStore::instance();
    // When the default folder is already in use, the domains in memory stay loaded; otherwise they
    // are forgotten.
    store.restoreDefaultRoot();
    store.setFailWrites(false);
    store.setFailWriteAt(0);
    bundles::HiddenFunctions::instance().forgetAdded();
    keyboard::keysDown().clear();
    // A default-built SystemSettings restores the version and attribute values it declares.
    system::systemSettings() = {};
    clearLegacyFolder();
    // Windows, and with them their list boxes, go before the window and drawing settings are
    // reset.
    disposeEveryWindow();
    windows::windowSettings() = {};
    lists::drawingState() = {};
    launch::launchSettings() = {};
}

}  // namespace platform::testing
