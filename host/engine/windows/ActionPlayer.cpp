/*
 * Turns a scripted action into the messages a user's gesture would cause and delivers them through
 * Dialogs::Send. Click, type, choose and set actions first pass Obstacle, which checks that the
 * item exists, is visible and enabled and suits the action. The first obstacle found is reported
 * and nothing is sent. Pointer, key, close and paint actions go straight to the dialog without
 * checks.
 */
#include "ActionPlayer.h"

#include <optional>
#include <string>

#include "Failures.h"
#include "platform/TextEncoding.h"
#include "platform/Windows.h"

namespace fxengine {
namespace {

namespace windows = platform::windows;

// The notification code travels in the high 16 bits.
fourbyte CommandCode(fourbyte code) {
    // The shift is done on the unsigned value so that no signed value overflows; for example, a
    // code of 1 gives 0x00010000.
    return static_cast<fourbyte>(static_cast<ufourbyte>(code) << 16);
}

// The point of a click, packed as (v << 16) | (h & 0xFFFF).
fourbyte PackedPoint(fourbyte h, fourbyte v) {
    // For example, h 10 and v 20 give 0x0014000A; masking h keeps a negative h from filling the
    // high half with sign bits.
    return static_cast<fourbyte>((static_cast<ufourbyte>(v) << 16) | (static_cast<ufourbyte>(h) & 0xFFFF));
}

// Why no user could act on the item this way, nothing when one could.
std::optional<std::string> Obstacle(OpaqueWindowPtr* window, const ScriptedAction& action) {
    const int item = action.item;
    // The checks run in order, so a missing item is reported before a hidden one and a hidden one
    // before a disabled one.
    if (!windows::hasItem(window, item)) {
        return "there is no item " + std::to_string(item);
    }
    if (!windows::isItemVisible(window, item)) {
        return "item " + std::to_string(item) + " is hidden";
    }
    if (!windows::isItemEnabled(window, item)) {
        return "item " + std::to_string(item) + " is disabled";
    }
    const platform::ItemKind kind = windows::itemKind(window, item);
    if (action.kind == FXSIM_TYPE && kind != platform::ItemKind::EditText) {
        return "item " + std::to_string(item) + " is not an edit item";
    }
    if (action.kind == FXSIM_CHOOSE) {
        if (kind != platform::ItemKind::PopUp) {
            return "item " + std::to_string(item) + " is not a pop-up";
        }
        // Pop-up entries count from 1, so an entry of 0, or one past the entry count, is refused
        // before its enabled state is asked.
        if (action.value < 1 || action.value > windows::popupEntryCount(window, item)) {
            return "pop-up " + std::to_string(item) + " has no entry " + std::to_string(action.value);
        }
        if (!windows::isPopupEntryEnabled(window, item, action.value)) {
            return "entry " + std::to_string(action.value) + " of pop-up " + std::to_string(item) +
                   " is disabled";
        }
    }
    if (action.kind == FXSIM_SET) {
        if (kind != platform::ItemKind::CheckBox && kind != platform::ItemKind::RadioButton) {
            return "item " + std::to_string(item) + " is not a check box or radio button";
        }
        // Only 0 and 1 are taken, because PlayAction compares this value with the control's
        // current value to decide whether to click.
        if (action.value != 0 && action.value != 1) {
            return "a check box or radio button is set on (1) or off (0), not to " +
                   std::to_string(action.value);
        }
        if (kind == platform::ItemKind::RadioButton && action.value == 0) {
            return "radio button " + std::to_string(item) + " is turned off by choosing another";
        }
    }
    return std::nullopt;
}

bool Reachable(OpaqueWindowPtr* window, const ScriptedAction& action) {
    const std::optional<std::string> obstacle = Obstacle(window, action);
    if (obstacle) {
        ReportFailure("cannot play " + action.Describe() + ": " + *obstacle);
    }
    return !obstacle;
}

void Type(Dialogs& dialogs, OpaqueWindowPtr* window, const ScriptedAction& action) {
    // A missing text types an empty string; text that fails to convert is reported and the item
    // keeps its old text.
    const std::optional<std::u16string> text = platform::text::fromUtf8(action.text.value_or(""));
    if (!text) {
        ReportFailure("cannot play " + action.Describe() + ": the text is not UTF-8");
        return;
    }
    windows::setItemText(window, action.item, *text);
    // The command with notification 0 comes after the new text is in place, so the callback reads
    // the typed text.
    dialogs.Send(window, FX_MSG_COMMAND, action.item, 0);
}

}  // namespace

void PlayAction(Dialogs& dialogs, OpaqueWindowPtr* window, const ScriptedAction& action) {
    switch (action.kind) {
        case FXSIM_CLICK:
            if (Reachable(window, action)) {
                // The script's value becomes the notification code in the high half of the
                // parameter.
                dialogs.Send(window, FX_MSG_COMMAND, action.item, CommandCode(action.value));
            }
            return;
        case FXSIM_TYPE:
            if (Reachable(window, action)) {
                Type(dialogs, window, action);
            }
            return;
        case FXSIM_CHOOSE:
            if (Reachable(window, action)) {
                // The pop-up's value is set before the command so that the callback sees the new
                // entry.
                windows::setControlValue(window, action.item, action.value);
                dialogs.Send(window, FX_MSG_COMMAND, action.item, 0);
            }
            return;
        case FXSIM_SET:
            // A user clicks the control only when it does not show the state wanted; the dialog's own
            // handling of the click changes it, as for any click.
            if (Reachable(window, action) && windows::controlValue(window, action.item) != action.value) {
                dialogs.Send(window, FX_MSG_COMMAND, action.item, 0);
            }
            return;
        case FXSIM_CLICK_AT:
            // A click at a point skips the item checks: the modifiers go in the first parameter
            // and the packed point in the second.
            dialogs.Send(window, FX_MSG_LBUTTONDOWN, static_cast<fourbyte>(action.modifiers),
                         PackedPoint(action.h, action.v));
            return;
        case FXSIM_KEY:
            // Only the low 16 bits of the value are sent as the character.
            dialogs.Send(window, FX_MSG_CHAR, action.value & 0xFFFF, 0);
            return;
        case FXSIM_CLOSE_BOX:
            dialogs.Send(window, FX_MSG_SYSCOMMAND, FX_SC_CLOSE, 0);
            return;
        case FXSIM_CLOSE_REQUEST:
            dialogs.Send(window, FX_MSG_CLOSE, 0, 0);
            return;
        case FXSIM_ACTIVATE:
            // The platform tells the engine, which sends activate.
            windows::select(window);
            return;
        case FXSIM_PAINT:
            dialogs.Send(window, FX_MSG_PAINT, 0, 0);
            return;
        // These kinds have no dialog message, so reaching one here is reported and nothing is
        // sent.
        case FXSIM_ADVANCE_TIME:
        case FXSIM_ALERT_ANSWER:
        case FXSIM_FONT_CHOICE:
        case FXSIM_FONT_CANCEL:
            ReportFailure("cannot play " + action.Describe() + " on a dialog");
            return;
    }
}

}  // namespace fxengine
