/*
 * Tests the application event handlers of platform::events: installing, dispatching command
 * events, removing handlers, and reading event parameters. Each handler is recordEvent with a
 * Recorder as its user data. The recorder appends its name to the fixture's shared call list,
 * keeps the class, kind and modifiers of the event it saw, and answers with a preset result.
 * Handlers are called in installation order until one answers something other than
 * kEventNotHandled. The fixture removes every handler it installed at teardown and expects none to
 * remain.
 */
#include "platform/Events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformTest.h"

namespace {

namespace events = platform::events;
using ::testing::ElementsAre;

// What one handler saw and what it answers.
struct Recorder {
    std::string name;
    // Not handled by default, so dispatch goes on to the next handler unless a test sets another
    // answer.
    std::int32_t answer = events::kEventNotHandled;
    // Points at the fixture's m_calls once install has run, so all recorders of a test log into
    // one list in call order.
    std::vector<std::string>* calls = nullptr;
    std::uint32_t eventClass = 0;
    std::uint32_t kind = 0;
    std::uint32_t modifiers = 0;
    bool hasModifiers = false;
    // Set when the event carries a parameter under a tag that command events are expected not to
    // have.
    bool hasOtherParameter = false;
    // When set, the handler removes this other handler from inside its own call, to test removal
    // during dispatch.
    events::Handler* removeOnCall = nullptr;
};

// Matches the handler function type: it receives the event and the user data pointer given at
// installation.
std::int32_t recordEvent(const events::Event* event, void* userData) {
    auto* recorder = static_cast<Recorder*>(userData);
    recorder->calls->push_back(recorder->name);
    recorder->eventClass = events::eventClass(event);
    recorder->kind = events::eventKind(event);
    // parameter returns whether the event carries the parameter and, if so, writes it into
    // modifiers.
    recorder->hasModifiers = events::parameter(event, events::kParamKeyModifiers, recorder->modifiers);
    std::uint32_t other = 0;
    recorder->hasOtherParameter = events::parameter(event, 'mcmd', other);
    // Removes the other handler before returning, so that handler is still installed when this
    // dispatch reaches its turn.
    if (recorder->removeOnCall) {
        events::removeHandler(recorder->removeOnCall);
    }
    return recorder->answer;
}

// Installs handlers for a test and removes whatever is left of them afterwards.
class EventsTest : public PlatformTest {
protected:
    // m_installed also lists handlers that a test already removed itself, and those are passed to
    // removeHandler again here.
    void TearDown() override {
        for (auto* handler : m_installed) {
            events::removeHandler(handler);
        }
        // A nonzero count means some handler outlived its test and could reach a recorder that no
        // longer exists.
        EXPECT_EQ(events::installedHandlerCount(), 0);
        PlatformTest::TearDown();
    }

    // Defaults to the command class and process kind, the pair that sendCommandEvent is dispatched
    // to.
    events::Handler* install(Recorder& recorder, std::uint32_t eventClass = events::kClassCommand,
                             std::uint32_t kind = events::kCommandProcess) {
        recorder.calls = &m_calls;
        auto* handler = events::installApplicationHandler(eventClass, kind, &recordEvent, &recorder);
        m_installed.push_back(handler);
        return handler;
    }

    std::vector<std::string> m_calls;
    std::vector<events::Handler*> m_installed;
};

TEST_F(EventsTest, CommandEventCarriesTheModifierWord) {
    Recorder recorder{.name = "framework"};
    install(recorder);

    // The argument becomes the kParamKeyModifiers parameter of the event.
    events::sendCommandEvent(0x0A00);

    EXPECT_THAT(m_calls, ElementsAre("framework"));
    EXPECT_EQ(recorder.eventClass, 'cmds');
    EXPECT_EQ(recorder.kind, 1u);
    EXPECT_TRUE(recorder.hasModifiers);
    EXPECT_EQ(recorder.modifiers, 0x0A00u);
}

TEST_F(EventsTest, HandlersRunInInstallationOrderUntilOneHandlesTheEvent) {
    Recorder first{.name = "first"};
    // Answer 0 counts as handled, so this handler stops the dispatch before the third one.
    Recorder second{.name = "second", .answer = 0};
    Recorder third{.name = "third"};
    install(first);
    install(second);
    install(third);

    events::sendCommandEvent(0);
    EXPECT_THAT(m_calls, ElementsAre("first", "second"));

    second.answer = events::kEventNotHandled;
    m_calls.clear();
    // Once no handler claims the event, all three run, and each sees the same modifier word.
    events::sendCommandEvent(0x0200);
    EXPECT_THAT(m_calls, ElementsAre("first", "second", "third"));
    EXPECT_EQ(third.modifiers, 0x0200u);
}

TEST_F(EventsTest, OnlyHandlersOfTheCommandClassAndKindAreCalled) {
    Recorder otherClass{.name = "other class"};
    Recorder otherKind{.name = "other kind"};
    Recorder command{.name = "command"};
    install(otherClass, 'keyb', events::kCommandProcess);
    // Same class but kind 2, so sendCommandEvent passes it over just as it does the other class.
    install(otherKind, events::kClassCommand, 2);
    install(command);

    events::sendCommandEvent(0);

    EXPECT_THAT(m_calls, ElementsAre("command"));
    // Handlers that were passed over stay installed.
    EXPECT_EQ(events::installedHandlerCount(), 3);
}

TEST_F(EventsTest, RemovedHandlerIsNoLongerCalled) {
    Recorder kept{.name = "kept"};
    Recorder removed{.name = "removed"};
    install(kept);
    auto* handler = install(removed);
    ASSERT_EQ(events::installedHandlerCount(), 2);

    events::removeHandler(handler);
    events::sendCommandEvent(0);

    EXPECT_EQ(events::installedHandlerCount(), 1);
    EXPECT_THAT(m_calls, ElementsAre("kept"));
}

TEST_F(EventsTest, HandlerRemovedDuringAnEventIsNotCalledForIt) {
    Recorder later{.name = "later"};
    Recorder remover{.name = "remover"};
    install(remover);
    // The remover runs first and removes the later handler in the middle of dispatch.
    remover.removeOnCall = install(later);

    events::sendCommandEvent(0);

    EXPECT_THAT(m_calls, ElementsAre("remover"));
    EXPECT_EQ(events::installedHandlerCount(), 1);
}

TEST_F(EventsTest, ParameterTheEventLacksIsReportedAbsent) {
    Recorder recorder{.name = "reader"};
    install(recorder);
    events::sendCommandEvent(0);

    EXPECT_TRUE(recorder.hasModifiers);
    EXPECT_FALSE(recorder.hasOtherParameter);
    std::uint32_t value = 0;
    // A null event is reported as lacking every parameter.
    EXPECT_FALSE(events::parameter(nullptr, events::kParamKeyModifiers, value));
}

TEST_F(EventsTest, NoHandlerWithoutAFunction) {
    // Installing without a function yields no handler and adds nothing to the count.
    EXPECT_EQ(
        events::installApplicationHandler(events::kClassCommand, events::kCommandProcess, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(events::installedHandlerCount(), 0);
}

}  // namespace
