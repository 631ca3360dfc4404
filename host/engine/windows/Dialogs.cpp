/*
 * Keeps the open dialogs and routes every message through Send. Send counts nesting with Level and
 * makes the dialog's resource file current during the callback. End only marks a dialog.
 * DestroyEnded runs when the last Level ends, or at once when End is called at the top level, and
 * destroys each marked dialog. Destroy sends the destroy message before it stops the timers,
 * removes the record and disposes of the window.
 */
#include "Dialogs.h"

#include <algorithm>
#include <string>

#include "EngineLog.h"
#include "platform/Windows.h"

namespace fxengine {

Dialogs::Level::Level(Dialogs& dialogs) : m_dialogs(dialogs) {
    ++m_dialogs.m_depth;
}

Dialogs::Level::~Level() {
    // When the outermost callback returns, the dialogs ended during it are destroyed.
    if (--m_dialogs.m_depth == 0) {
        m_dialogs.DestroyEnded();
    }
}

void Dialogs::Add(const OpenDialog& dialog) {
    m_open.push_back(std::make_unique<OpenDialog>(dialog));
}

OpenDialog* Dialogs::Find(OpaqueWindowPtr* window) {
    const auto found = std::ranges::find(m_open, window, [](const auto& dialog) { return dialog->window; });
    return found == m_open.end() ? nullptr : found->get();
}

OpaqueWindowPtr* Dialogs::FrontMost(twobyte id) const {
    for (OpaqueWindowPtr* window : platform::windows::frontToBack()) {
        const bool match = std::ranges::any_of(
            m_open, [&](const auto& dialog) { return dialog->window == window && dialog->id == id; });
        if (match) {
            return window;
        }
    }
    return nullptr;
}

bool Dialogs::Send(OpaqueWindowPtr* window, ufourbyte message, fourbyte wParam, fourbyte lParam) {
    const OpenDialog* dialog = Find(window);
    if (!dialog) {
        return false;
    }
    // Copied: the callback may open, end or destroy other dialogs.
    const OpenDialog target = *dialog;
    // The level lives across the callback, so an End inside it only marks the dialog; the previous
    // resource file is restored afterwards.
    Level level(*this);
    const platform::resources::ResFile previous = platform::resources::current();
    platform::resources::use(target.resources);
    target.callback(window, message, wParam, lParam, target.data);
    platform::resources::use(previous);
    return true;
}

bool Dialogs::End(OpaqueWindowPtr* window) {
    OpenDialog* dialog = Find(window);
    if (!dialog) {
        return false;
    }
    dialog->ended = true;
    if (AtTopLevel()) {
        DestroyEnded();
    }
    return true;
}

void Dialogs::Destroy(OpaqueWindowPtr* window) {
    OpenDialog* dialog = Find(window);
    // The destroying flag stops a destroy message from destroying its own dialog a second time.
    if (!dialog || dialog->destroying) {
        return;
    }
    dialog->destroying = true;
    // The id is read before the send, since the record is erased before the log line is written.
    const twobyte id = dialog->id;
    Send(window, FX_MSG_DESTROY, 0, 0);
    m_timers.StopAll(window);
    std::erase_if(m_open, [window](const auto& open) { return open->window == window; });
    platform::windows::dispose(window);
    TheLog().Write(logkind::kDialog, "closed " + std::to_string(id));
}

void Dialogs::DestroyEnded() {
    // A destroy message may end further dialogs; the outermost pass picks them up.
    if (m_destroyingEnded) {
        return;
    }
    m_destroyingEnded = true;
    for (;;) {
        // The search starts afresh on each pass, because Destroy erases from m_open and its
        // destroy message may end other dialogs.
        const auto ended = std::ranges::find_if(
            m_open, [](const auto& dialog) { return dialog->ended && !dialog->destroying; });
        if (ended == m_open.end()) {
            break;
        }
        Destroy((*ended)->window);
    }
    m_destroyingEnded = false;
}

void Dialogs::AdvanceTime(std::uint64_t milliseconds) {
    // Timers due up to until are taken one at a time and sent; only then does the clock move to
    // until.
    const std::uint64_t until = m_timers.Now() + milliseconds;
    while (const auto due = m_timers.TakeDue(until)) {
        Send(due->dialog, FX_MSG_TIMER, due->id, 0);
    }
    m_timers.MoveClockTo(until);
}

void Dialogs::Reset() {
    for (const auto& dialog : m_open) {
        platform::windows::dispose(dialog->window);
    }
    m_open.clear();
    m_timers.Clear();
}

}  // namespace fxengine
