/*
 * Runs an action through System::dispatch while depth_ counts the nesting, and lets only an
 * outermost run drain what runSoon queued and then call afterEvent.
 */
#include "platform/qt/event_entry.h"

#include <QObject>

namespace plat::qt {

void EventEntry::run(const std::function<void()>& action) {
    if (!open() || !action) return;
    ++depth_;
    system_.dispatch(action);
    --depth_;
    if (depth_ > 0 || closed_) return;
    // What arrived meanwhile runs now, each as an event of its own.
    while (!deferred_.empty() && open()) {
        auto [context, next] = std::move(deferred_.front());
        // Removed before it runs, because run(next) drains the same queue itself once its own
        // action is over.
        deferred_.erase(deferred_.begin());
        if (context) run(next);
    }
    deferred_.clear();
    if (afterEvent && open()) afterEvent();
}

void EventEntry::runSoon(QObject* context, std::function<void()> action) {
    if (!open() || !action) return;
    if (depth_ == 0) {
        run(action);
        return;
    }
    deferred_.emplace_back(context, std::move(action));
}

}  // namespace plat::qt
