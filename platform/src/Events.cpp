/*
 * Keeps one process-wide list of application event handlers, each matched to events by class and
 * kind, and dispatches the events built here to them. installApplicationHandler appends a
 * heap-allocated Handler with a fresh serial and returns its address as the handle, which
 * removeHandler later erases by address. dispatch takes the serials of the matching handlers
 * before calling any of them and looks each one up again before calling it, so callbacks may
 * change the list. An event's named values are read back through parameter(), and sendCommandEvent
 * builds a command event that carries the key modifiers.
 */
#include "platform/Events.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace platform::events {

// parameters holds pairs of name and value; parameter() returns the first pair with a given name.
struct Event {
    std::uint32_t eventClass = 0;
    std::uint32_t kind = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> parameters;
};

struct Handler {
    std::uint64_t serial = 0;  // tells handlers apart even when one is freed and another takes its address
    std::uint32_t eventClass = 0;
    std::uint32_t kind = 0;
    HandlerFn fn = nullptr;
    void* userData = nullptr;
};

namespace {

// nextSerial starts at 1 and only grows, so no two handlers installed in the process share a
// serial.
struct ApplicationTarget {
    std::uint64_t nextSerial = 1;
    std::vector<std::unique_ptr<Handler>> handlers;  // in installation order
};

// Created on first use and never destroyed here, so handlers stay reachable for the rest of the
// process.
ApplicationTarget& application() {
    static auto* target = new ApplicationTarget();
    return *target;
}

// A linear search by serial; it gives nullptr once that handler has been removed.
Handler* installedHandler(std::uint64_t serial) {
    for (const auto& handler : application().handlers) {
        if (handler->serial == serial) {
            return handler.get();
        }
    }
    return nullptr;
}

// Calls the matching handlers in installation order until one handles the event. Handlers may
// install or remove handlers while it runs: those installed now wait for the next event, and those
// removed are no longer called.
void dispatch(const Event& event) {
    // Serials are collected first because callbacks may grow or shrink the vector, which would
    // break iteration over it directly.
    std::vector<std::uint64_t> serials;
    for (const auto& handler : application().handlers) {
        if (handler->eventClass == event.eventClass && handler->kind == event.kind) {
            serials.push_back(handler->serial);
        }
    }
    for (const std::uint64_t serial : serials) {
        const Handler* handler = installedHandler(serial);
        // Any return other than kEventNotHandled counts as handled and ends dispatch.
        if (handler && handler->fn(&event, handler->userData) != kEventNotHandled) {
            return;
        }
    }
}

}  // namespace

Handler* installApplicationHandler(std::uint32_t eventClass, std::uint32_t kind, HandlerFn fn,
                                   void* userData) {
    // A null callback installs nothing, and the caller gets nullptr.
    if (!fn) {
        return nullptr;
    }
    auto& target = application();
    // The unique_ptr keeps each Handler at a fixed address while the vector grows, so the returned
    // pointer stays usable until removal.
    target.handlers.push_back(std::make_unique<Handler>(Handler{.serial = target.nextSerial++,
                                                                .eventClass = eventClass,
                                                                .kind = kind,
                                                                .fn = fn,
                                                                .userData = userData}));
    return target.handlers.back().get();
}

void removeHandler(Handler* handler) {
    auto& handlers = application().handlers;
    // Matches by address only: nullptr or an unknown pointer removes nothing.
    std::erase_if(handlers, [handler](const auto& installed) { return installed.get() == handler; });
}

// A null event reads as class 0; eventKind does the same for kind.
std::uint32_t eventClass(const Event* event) {
    return event ? event->eventClass : 0;
}

std::uint32_t eventKind(const Event* event) {
    return event ? event->kind : 0;
}

// On false, value is left untouched.
bool parameter(const Event* event, std::uint32_t name, std::uint32_t& value) {
    if (!event) {
        return false;
    }
    const auto found = std::find_if(event->parameters.begin(), event->parameters.end(),
                                    [name](const auto& parameter) { return parameter.first == name; });
    if (found == event->parameters.end()) {
        return false;
    }
    value = found->second;
    return true;
}

void sendCommandEvent(std::uint32_t modifiers) {
    dispatch(Event{.eventClass = kClassCommand,
                   .kind = kCommandProcess,
                   .parameters = {{kParamKeyModifiers, modifiers}}});
}

int installedHandlerCount() {
    return static_cast<int>(application().handlers.size());
}

}  // namespace platform::events
