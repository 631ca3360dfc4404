/*
 * Turns the control interface's C action records into owned ScriptedAction values, rejecting kinds
 * outside the defined range, builds alert-answer actions, tells which kinds are played on an open
 * dialog, and renders each action as short text for failure reports.
 */
#include "ScriptedAction.h"

#include <cstring>
#include <type_traits>

namespace fxengine {

long long ScriptedAction::KindNumber(const FXSimAction& action) {
    std::underlying_type_t<FXSimActionKind> kind = 0;
    // Copying the bytes into the enum's underlying integer reads whatever a C caller stored
    // without loading an out-of-range enum value.
    std::memcpy(&kind, &action.kind, sizeof kind);
    return kind;
}

std::optional<ScriptedAction> ScriptedAction::From(const FXSimAction& action) {
    const long long kind = KindNumber(action);
    // Only numbers from FXSIM_CLICK through FXSIM_SET pass; anything outside that range gives
    // nothing rather than an enum value no case handles.
    if (kind < FXSIM_CLICK || kind > FXSIM_SET) {
        return std::nullopt;
    }
    return ScriptedAction{.kind = static_cast<FXSimActionKind>(kind),
                          .dialog = action.dialog,
                          .item = action.item,
                          .value = action.value,
                          .h = action.h,
                          .v = action.v,
                          .modifiers = action.modifiers,
                          .text = action.text ? std::optional<std::string>(action.text) : std::nullopt,
                          .alertType = action.alertType,
                          .font = action.font,
                          .size = action.size,
                          .effects = action.effects};
}

ScriptedAction ScriptedAction::AlertAnswer(twobyte answer, twobyte expectedType,
                                           std::optional<std::string> expectedText) {
    // The answer goes in value and the expected alert type and text in alertType and text; dialog,
    // item and the rest keep their defaults.
    return ScriptedAction{.kind = FXSIM_ALERT_ANSWER,
                          .value = answer,
                          .text = std::move(expectedText),
                          .alertType = expectedType};
}

bool ScriptedAction::AddressesDialog() const {
    // Clock moves, alert answers and both font actions are played elsewhere; any other kind counts
    // as addressing a dialog.
    return kind != FXSIM_ADVANCE_TIME && kind != FXSIM_ALERT_ANSWER && kind != FXSIM_FONT_CHOICE &&
           kind != FXSIM_FONT_CANCEL;
}

std::string ScriptedAction::Describe() const {
    const std::string target = std::to_string(dialog);
    const std::string onItem = target + " item " + std::to_string(item);
    switch (kind) {
        case FXSIM_CLICK:
            return "click " + onItem;
        case FXSIM_TYPE:
            return "type " + onItem + " \"" + text.value_or("") + "\"";
        case FXSIM_CHOOSE:
            return "choose " + onItem + " entry " + std::to_string(value);
        case FXSIM_CLICK_AT:
            return "click " + target + " at (" + std::to_string(h) + ", " + std::to_string(v) + ")";
        case FXSIM_KEY:
            return "key " + target + " " + std::to_string(value);
        case FXSIM_CLOSE_BOX:
            return "close box " + target;
        case FXSIM_CLOSE_REQUEST:
            return "close request " + target;
        case FXSIM_ACTIVATE:
            return "activate " + target;
        case FXSIM_PAINT:
            return "paint " + target;
        case FXSIM_ADVANCE_TIME:
            return "advance time " + std::to_string(value) + " ms";
        case FXSIM_ALERT_ANSWER:
            return "alert answer " + std::to_string(value);
        case FXSIM_FONT_CHOICE:
            return "font choice " + std::to_string(font) + " size " + std::to_string(size) + " effects " +
                   std::to_string(effects);
        case FXSIM_FONT_CANCEL:
            return "font cancel";
        case FXSIM_SET:
            return "set " + onItem +
                   (value == 1   ? " on"
                    : value == 0 ? " off"
                                 : " to " + std::to_string(value));
    }
    // Reached only for a kind no case names, such as one stored without going through From; the
    // bare number is shown.
    return "action " + std::to_string(kind);
}

}  // namespace fxengine
