// Controls for the command-line host and the tests. The suite's own code never calls these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Browser.h"
#include "platform/DialogSpecs.h"
#include "platform/LegacyPrefsFolder.h"

namespace platform::testing {

// Preferences. The store's folder is the one named by the environment variable FXSIM_PREFS_DIR, else
// $XDG_CONFIG_HOME/torvane-fxsim/preferences, else ~/.config/torvane-fxsim/preferences.
// setPreferencesRoot switches folders and forgets everything held in memory.
void setPreferencesRoot(const std::string& folder);
std::string preferencesRoot();
// Makes every later synchronise fail (true) or succeed again (false).
void failPreferenceWrites(bool fail);
// Makes only the nth synchronise from now fail (1-based); 0 turns it off.
void failPreferenceWriteAt(int nth);
// Forgets what is held in memory so that the next access reads the files again.
void reloadPreferences();

// Function names that lookups report as absent. Also read once from FXSIM_HIDDEN_FUNCTIONS
// (comma-separated) at the first lookup of the process.
void hideFunction(const std::string& name);

// Keyboard and the modifiers of the next command events.
void setKeyDown(int keyCode, bool down);

// System information.
void setSystemVersion(std::uint32_t version);
void setAppearanceAttributes(std::uint32_t attributes);

// The legacy Preferences folder: empties the model.
void clearLegacyFolder();

// Windows: the screens (the desktop is their union), and a failure of the next title read.
void setScreens(const std::vector<Rect>& screens);
void failNextTitleRead();

// The browser fails to start (true) or starts again (false). Addresses opened: the platform log's
// lines "browser: <address>".
void failBrowser(bool fail);
// Replies of the put-file dialog, in order; nothing = the user cancels. A dialog with no reply queued is
// a test failure (platform::failures), then a cancel. Requests are logged as "put-file: ...".
void queuePutFileReply(const std::optional<launch::PutFileReply>& reply);
std::size_t pendingPutFileReplies();

// Returns every control above to its default (keys up, system 0x1049, appearance present, no hidden
// names added by hideFunction, every write succeeds, empty legacy folder, one screen, browser working, no
// put-file replies, every window disposed of, and the preferences folder named
// by the environment, which forgets the domains in memory when another folder was in use).
void resetAll();

}  // namespace platform::testing
