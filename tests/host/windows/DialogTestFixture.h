// The fixture of the dialog tests: resource files with test dialogs (the main one current during each
// test), and dialogs whose callbacks write every message into a journal and then react as the test says.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "FXDialogFunctions.h"
#include "FXSimDialogs.h"
#include "platform/Resources.h"

constexpr fourbyte kDialogVersion = FX_INTERFACE_VERSION;

// Dialogs of the main resource file.
constexpr twobyte kAlertDialog = 20001;    // OK 1, Cancel 2, text 3, check box 4
constexpr twobyte kOptionsDialog = 20003;  // one item of every kind, see DialogTestFixture.cpp
constexpr twobyte kPaletteDialog = 20005;  // Apply 1, edit 2
constexpr twobyte kMissingDialog = 20999;

using Journal = std::vector<std::string>;

struct Message {
    OpaqueWindowPtr* dialog;
    ufourbyte message;
    fourbyte wParam;
    fourbyte lParam;
};

// One dialog's callback. Each message goes into the journal as "<id> <name>", followed by wParam and
// lParam when either is non-zero ("20003 command 1 0"); then react runs. Close requests and the close
// box end the dialog, as the framework's dialogs do, unless endsOnClose is cleared.
class TestDialog {
public:
    TestDialog(twobyte id, Journal& journal) : m_id(id), m_journal(journal) {}

    OpaqueWindowPtr* Run(twobyte mode) {
        return FX_Dialog(m_id, &Callback, nullptr, mode, this, kDialogVersion);
    }

    std::function<void(const Message&)> react;
    bool endsOnClose = true;
    OpaqueWindowPtr* window = nullptr;                        // the handle given at initialise
    std::vector<platform::resources::ResFile> resourcesSeen;  // current file during each message

private:
    static tbool Callback(OpaqueWindowPtr* dialog, ufourbyte message, fourbyte wParam, fourbyte lParam,
                          void* data);

    twobyte m_id;
    Journal& m_journal;
};

class DialogTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static platform::resources::ResFile MainResources();
    // Holds only kPaletteDialog, titled "Other palette".
    static platform::resources::ResFile OtherResources();

    // Every line of a log kind.
    static std::vector<std::string> LogLines(const char* kind);

    Journal journal;
};

// Scripted actions, built with the fields each kind uses.
FXSimAction Click(twobyte dialog, fourbyte item, fourbyte code = 0);
FXSimAction Type(twobyte dialog, fourbyte item, const char* text);
FXSimAction Choose(twobyte dialog, fourbyte item, fourbyte entry);
FXSimAction Set(twobyte dialog, fourbyte item, fourbyte value);
FXSimAction ClickAt(twobyte dialog, fourbyte h, fourbyte v, ufourbyte modifiers);
FXSimAction Simple(FXSimActionKind kind, twobyte dialog, fourbyte value = 0);
FXSimAction FontChoice(twobyte font, twobyte size, twobyte effects);
void Queue(const FXSimAction& action);
