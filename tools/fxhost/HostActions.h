// Playing the host actions of a script: selections, the current score, the menu item chosen again.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ActionScript.h"
#include "FXTypes.h"

// The region of the current score that measures ("3-5", "3:2-5:3") and staves ("1-2"; empty: every
// staff) select; nothing with the reason when they select none.
std::optional<EREGION> SelectionOfCurrentScore(const std::string& measures, const std::string& staves,
                                               std::string& error);
// Plays one host step over the run's documents (in the order the scores were given); chooseMenuItem
// chooses the run's menu item with the modifier keys held. False with the reason when it cannot be done.
bool PlayHostStep(const HostStep& step, const std::vector<utwobyte>& documents,
                  const std::function<void(std::uint32_t)>& chooseMenuItem, std::string& error);
// Once the menu command has returned: plays the dialog actions queued so far to the windows left open,
// then each host step from index next on, each followed by the dialog steps after it up to the next host
// step (QueueStepsFrom queued the first ones). False with the reason at a host step that cannot be
// played; the actions still queued are dropped then.
bool PlayStepsAfterCommand(const std::vector<ScriptStep>& steps, std::size_t next,
                           const std::vector<utwobyte>& documents,
                           const std::function<void(std::uint32_t)>& chooseMenuItem, std::string& error);
