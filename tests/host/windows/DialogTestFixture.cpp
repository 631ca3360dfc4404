/*
 * Sets up the dialog tests: two JSON resource files are written to disk and opened at most once
 * per process, and DialogTest makes the main one current for each test and resets the simulator
 * afterwards. TestDialog::Callback is the callback every test dialog runs with. It turns each
 * message into a journal line, records which resource file was current, keeps the handle given at
 * initialise, ends the dialog on close requests and then hands the message to react. The free
 * functions fill an FXSimAction with the fields its kind uses, and Queue passes it to the
 * simulator.
 */
#include "DialogTestFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;

// Three dialogs: in 20003, item 6 is hidden, item 7 is disabled and item 10 is tri-state. The
// tests rely on edit 4 starting at "12" and on pop-up 5 having exactly three entries.
constexpr const char* kMainFile = R"({
  "strings": {},
  "dialogs": {
    "20001": {"title": "Don't show again", "size": [320, 120], "topLeft": [60, 50]},
    "20003": {"title": "Options", "size": [300, 200], "topLeft": [40, 60]},
    "20005": {"title": "Palette", "size": [200, 100], "topLeft": [100, 80]}
  },
  "itemLists": {
    "20001": [
      {"item": 1, "kind": "button", "rect": [240, 90, 300, 110], "text": "OK"},
      {"item": 2, "kind": "button", "rect": [170, 90, 230, 110], "text": "Cancel"},
      {"item": 3, "kind": "static", "rect": [10, 10, 300, 60], "text": "Message"},
      {"item": 4, "kind": "checkbox", "rect": [10, 90, 150, 110], "text": "Don't show again"}
    ],
    "20003": [
      {"item": 1, "kind": "button", "rect": [220, 170, 290, 190], "text": "OK"},
      {"item": 2, "kind": "button", "rect": [140, 170, 210, 190], "text": "Cancel"},
      {"item": 3, "kind": "checkbox", "rect": [10, 10, 150, 30], "text": "All documents"},
      {"item": 4, "kind": "edit", "rect": [10, 40, 80, 60], "text": "12"},
      {"item": 5, "kind": "popup", "rect": [100, 40, 200, 60], "text": "Size",
       "entries": ["First", "Second", "Third"]},
      {"item": 6, "kind": "static", "rect": [10, 70, 200, 90], "text": "Hidden note", "visible": false},
      {"item": 7, "kind": "radio", "rect": [10, 100, 150, 120], "text": "Disabled choice", "enabled": false},
      {"item": 8, "kind": "user", "rect": [160, 100, 290, 160]},
      {"item": 9, "kind": "group", "rect": [5, 95, 155, 165], "text": "Group"},
      {"item": 10, "kind": "checkbox", "rect": [10, 130, 150, 150], "text": "Mixed", "triState": true}
    ],
    "20005": [
      {"item": 1, "kind": "button", "rect": [120, 70, 190, 90], "text": "Apply"},
      {"item": 2, "kind": "edit", "rect": [10, 10, 190, 30]}
    ]
  }
})";

// Declares only dialog 20005, with its own title and position and just the Apply button, so a test
// can tell which file a dialog was loaded from.
constexpr const char* kOtherFile = R"({
  "dialogs": {"20005": {"title": "Other palette", "size": [200, 100], "topLeft": [300, 80]}},
  "itemLists": {"20005": [{"item": 1, "kind": "button", "rect": [120, 70, 190, 90], "text": "Apply"}]}
})";

// Written once per test process into its own folder and kept open; resource file ids are never reused.
platform::resources::ResFile OpenOnce(const char* name, const char* content) {
    // Keyed by file name; a second call for the same name returns the cached handle without
    // touching the disk.
    static std::map<std::string, platform::resources::ResFile> opened;
    if (const auto found = opened.find(name); found != opened.end()) {
        return found->second;
    }
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's folder.
    const fs::path folder = fs::temp_directory_path() / ("fxengine-dialogs-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // open reads the file.
    std::ofstream(path) << content;
    std::string error;
    const platform::resources::ResFile file = platform::resources::open(path.string(), error);
    // A failed open fails the test and prints the message that open wrote into error.
    EXPECT_NE(file, platform::resources::kNoResFile) << error;
    // The folder is removed as soon as the file is open; later calls reach the file only through
    // the cached handle.
    fs::remove_all(folder);
    opened.emplace(name, file);
    return file;
}

// Names used in journal lines; a message not listed here is written as its number.
const std::map<ufourbyte, const char*> kMessageNames{
    {FX_MSG_DESTROY, "destroy"}, {FX_MSG_ACTIVATE, "activate"},
    {FX_MSG_PAINT, "paint"},     {FX_MSG_CLOSE, "close"},
    {FX_MSG_CHAR, "char"},       {FX_MSG_INITDIALOG, "init"},
    {FX_MSG_COMMAND, "command"}, {FX_MSG_SYSCOMMAND, "syscommand"},
    {FX_MSG_TIMER, "timer"},     {FX_MSG_LBUTTONDOWN, "click"},
};

}  // namespace

tbool TestDialog::Callback(OpaqueWindowPtr* dialog, ufourbyte message, fourbyte wParam, fourbyte lParam,
                           void* data) {
    // data is the this pointer that Run passes to FX_Dialog.
    auto& self = *static_cast<TestDialog*>(data);
    const auto name = kMessageNames.find(message);
    // Example: a command with wParam 1 and lParam 0 on dialog 20003 gives "20003 command 1 0",
    // while an init with both zero gives just "20003 init".
    std::string line = std::to_string(self.m_id) + " " +
                       (name == kMessageNames.end() ? std::to_string(message) : std::string(name->second));
    if (wParam != 0 || lParam != 0) {
        line.append(" ").append(std::to_string(wParam)).append(" ").append(std::to_string(lParam));
    }
    self.m_journal.push_back(line);
    // One entry per message, in journal order, so a test can pair each line with the file that was
    // current when it arrived.
    self.resourcesSeen.push_back(platform::resources::current());
    if (message == FX_MSG_INITDIALOG) {
        // Only initialise sets window, so it stays null until the dialog has been initialised.
        self.window = dialog;
    }
    // Both a close request and the close box's system command count as closing.
    const bool closing = message == FX_MSG_CLOSE || (message == FX_MSG_SYSCOMMAND && wParam == FX_SC_CLOSE);
    if (closing && self.endsOnClose) {
        // The dialog is ended before react runs, so for a closing message react is called after
        // FX_EndDialog.
        FX_EndDialog(dialog, kDialogVersion);
    }
    if (self.react) {
        self.react({dialog, message, wParam, lParam});
    }
    // Every message is answered as handled.
    return 1;
}

void DialogTest::SetUp() {
    EngineTest::SetUp();
    // Each test starts with the main file current, so FX_Dialog finds 20001, 20003 and 20005
    // there.
    platform::resources::use(MainResources());
}

void DialogTest::TearDown() {
    // Resets the simulator between tests and then leaves no resource file current.
    FXSim_Reset();
    platform::resources::use(platform::resources::kNoResFile);
}

platform::resources::ResFile DialogTest::MainResources() {
    return OpenOnce("Main.rsrc.json", kMainFile);
}

platform::resources::ResFile DialogTest::OtherResources() {
    return OpenOnce("Other.rsrc.json", kOtherFile);
}

std::vector<std::string> DialogTest::LogLines(const char* kind) {
    std::vector<std::string> lines;
    // The count is read again on each pass, and each line is copied into a std::string.
    for (size_t i = 0; i < FXSim_LogCount(kind); ++i) {
        lines.emplace_back(FXSim_LogLine(kind, i));
    }
    return lines;
}

FXSimAction Click(twobyte dialog, fourbyte item, fourbyte code) {
    FXSimAction action{};
    action.kind = FXSIM_CLICK;
    action.dialog = dialog;
    action.item = item;
    // The click code goes into value; PlayedActionTest shows a code of 3 arriving as lParam
    // 196608.
    action.value = code;
    return action;
}

FXSimAction Type(twobyte dialog, fourbyte item, const char* text) {
    // Type starts from a click with code 0 and adds the text, which the tests give as UTF-8.
    FXSimAction action = Click(dialog, item);
    action.kind = FXSIM_TYPE;
    action.text = text;
    return action;
}

FXSimAction Choose(twobyte dialog, fourbyte item, fourbyte entry) {
    // The entry number goes into value, where a click keeps its code.
    FXSimAction action = Click(dialog, item, entry);
    action.kind = FXSIM_CHOOSE;
    return action;
}

FXSimAction Set(twobyte dialog, fourbyte item, fourbyte value) {
    FXSimAction action = Click(dialog, item, value);
    action.kind = FXSIM_SET;
    return action;
}

// No item is given: h, v and the modifiers go into their own fields.
FXSimAction ClickAt(twobyte dialog, fourbyte h, fourbyte v, ufourbyte modifiers) {
    FXSimAction action{};
    action.kind = FXSIM_CLICK_AT;
    action.dialog = dialog;
    action.h = h;
    action.v = v;
    action.modifiers = modifiers;
    return action;
}

FXSimAction Simple(FXSimActionKind kind, twobyte dialog, fourbyte value) {
    FXSimAction action{};
    action.kind = kind;
    action.dialog = dialog;
    action.value = value;
    // alertType is set to -1 for every kind. For FXSIM_ALERT_ANSWER this lets the answer serve an
    // alert of any type, as AlertAnswerQueuedAsAnActionAnswersAnyAlert shows with an alert of type
    // 1.
    action.alertType = -1;
    return action;
}

// A font choice names no dialog; the font dialog takes the next one from the queue.
FXSimAction FontChoice(twobyte font, twobyte size, twobyte effects) {
    FXSimAction action{};
    action.kind = FXSIM_FONT_CHOICE;
    action.font = font;
    action.size = size;
    action.effects = effects;
    return action;
}

void Queue(const FXSimAction& action) {
    FXSim_QueueAction(&action);
}
