// Application events: handlers installed on the application for an event class and kind.
#pragma once

#include <cstdint>

namespace platform::events {

constexpr std::uint32_t kClassCommand = 'cmds';
constexpr std::uint32_t kCommandProcess = 1;
constexpr std::uint32_t kParamKeyModifiers = 'kmod';
constexpr std::int32_t kEventNotHandled = -9874;

struct Event;
struct Handler;
using HandlerFn = std::int32_t (*)(const Event* event, void* userData);

Handler* installApplicationHandler(std::uint32_t eventClass, std::uint32_t kind, HandlerFn fn,
                                   void* userData);
void removeHandler(Handler* handler);

std::uint32_t eventClass(const Event* event);
std::uint32_t eventKind(const Event* event);
// Reads a 32-bit parameter of the event; false when the event does not carry it.
bool parameter(const Event* event, std::uint32_t name, std::uint32_t& value);

// Host side: sends a command event carrying the keyboard modifiers to every installed handler of
// class 'cmds', kind 1, in installation order, until one answers other than kEventNotHandled.
void sendCommandEvent(std::uint32_t modifiers);
int installedHandlerCount();

}  // namespace platform::events
