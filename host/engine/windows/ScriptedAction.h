// One scripted user action or answer, as the control interface queued it, with its text owned.
#pragma once

#include <optional>
#include <string>

#include "FXSimDialogs.h"
#include "FXTypes.h"

namespace fxengine {

struct ScriptedAction {
    FXSimActionKind kind = FXSIM_CLICK;
    twobyte dialog = 0;
    fourbyte item = 0;
    fourbyte value = 0;
    fourbyte h = 0;
    fourbyte v = 0;
    ufourbyte modifiers = 0;
    std::optional<std::string> text;
    twobyte alertType = -1;
    twobyte font = 0;
    twobyte size = 0;
    twobyte effects = 0;

    // The kind as a number: a C caller may store any number there, so it is read as one before it is trusted.
    static long long KindNumber(const FXSimAction& action);
    // Nothing for a kind the control interface does not define.
    static std::optional<ScriptedAction> From(const FXSimAction& action);
    static ScriptedAction AlertAnswer(twobyte answer, twobyte expectedType,
                                      std::optional<std::string> expectedText);

    // Whether the action is played on an open dialog (rather than on an alert, the font dialog or the clock).
    bool AddressesDialog() const;
    // Short readable form for failure reports: "click 20003 item 1", "alert answer 6".
    std::string Describe() const;
};

}  // namespace fxengine
