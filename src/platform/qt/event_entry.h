// The one way a user's action reaches the program: through System::dispatch, which catches what
// the handlers let escape, so that nothing is thrown through Qt's frames.
#pragma once

#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace plat::qt {

class EventEntry {
public:
    explicit EventEntry(System& system) : system_(system) {}
    EventEntry(const EventEntry&) = delete;
    EventEntry& operator=(const EventEntry&) = delete;

    // Runs the action now, as one top-level event.
    void run(const std::function<void()>& action);
    // Runs it now, or, while another action runs (a focus change caused by a handler hiding a
    // control), right after that one has finished: handlers never nest through the binding.
    // `context` cancels a deferred action when it is destroyed.
    void runSoon(QObject* context, std::function<void()> action);
    bool busy() const { return depth_ > 0; }
    // From now on nothing reaches the program (the binding is being torn down).
    void shutDown() { closed_ = true; }
    bool open() const { return !closed_ && !system_.terminated(); }

    System& system() const { return system_; }
    // Runs after every outermost action (the binding refreshes what models do not announce).
    std::function<void()> afterEvent;

private:
    System& system_;
    int depth_ = 0;
    bool closed_ = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> deferred_;
};

}  // namespace plat::qt
