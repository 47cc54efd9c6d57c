#include "link/Handoff.h"

namespace orv {

Handoff::Handoff() : state_(std::make_shared<State>()) {}

Handoff::Baton Handoff::TakeBaton() const {
    return Baton(nullptr, [state = state_](void*) {
        {
            const std::lock_guard lock(state->mutex);
            state->released = true;
        }
        state->releasedChanged.notify_all();
    });
}

void Handoff::Pass() const {
    const std::lock_guard lock(state_->mutex);
    state_->passed = true;
}

bool Handoff::Await() const {
    std::unique_lock lock(state_->mutex);
    state_->releasedChanged.wait(lock, [this] { return state_->released; });
    return state_->passed;
}

} // namespace orv
