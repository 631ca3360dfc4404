// The open dialogs and the delivery of their messages. Every callback runs with the dialog's resource file
// current. A dialog that was ended gets its destroy message only once no callback is in progress (the top
// level); a modal dialog's own loop counts as that level for the dialog it runs and destroys it itself. After
// destroy the dialog's timers stop and its window is disposed of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "FXDialogFunctions.h"
#include "FXTypes.h"
#include "Timers.h"
#include "platform/Resources.h"

namespace fxengine {

namespace logkind {
// Each dialog's description once it is initialised and painted, and "closed <id>" at its destroy.
inline constexpr std::string_view kDialog = "dialog";
}  // namespace logkind

struct OpenDialog {
    OpaqueWindowPtr* window;
    twobyte id;  // resource id of its template and item list
    FXDialogCallback callback;
    void* data;
    platform::resources::ResFile resources;  // current while its callback runs
    bool ended = false;
    bool destroying = false;
};

class Dialogs {
public:
    // Counts as a callback in progress while it lives: ended dialogs wait for their destroy message.
    class Level {
    public:
        explicit Level(Dialogs& dialogs);
        ~Level();
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        Dialogs& m_dialogs;
    };

    // Takes a window the platform created for the dialog; it receives messages from now on.
    void Add(const OpenDialog& dialog);
    // nullptr when the window is not an open dialog (never created as one, or destroyed).
    OpenDialog* Find(OpaqueWindowPtr* window);
    // The front-most open dialog with that resource id, nullptr when none.
    OpaqueWindowPtr* FrontMost(twobyte id) const;
    std::size_t Count() const { return m_open.size(); }
    bool AtTopLevel() const { return m_depth == 0; }

    // Calls the dialog's callback; false when the window is not an open dialog.
    bool Send(OpaqueWindowPtr* window, ufourbyte message, fourbyte wParam, fourbyte lParam);
    // Marks the dialog ended; at the top level it is destroyed at once. False when it is not open.
    bool End(OpaqueWindowPtr* window);
    // Sends destroy, stops the dialog's timers, logs its closing and disposes of its window.
    void Destroy(OpaqueWindowPtr* window);

    Timers& Clock() { return m_timers; }
    // Moves the clock: one timer message per whole period elapsed, in order of due time.
    void AdvanceTime(std::uint64_t milliseconds);

    // Disposes of every dialog's window without sending anything; stops the timers and resets the clock.
    // Callbacks in progress still unwind as levels.
    void Reset();

private:
    void DestroyEnded();

    std::vector<std::unique_ptr<OpenDialog>> m_open;
    Timers m_timers;
    int m_depth = 0;
    bool m_destroyingEnded = false;
};

}  // namespace fxengine
