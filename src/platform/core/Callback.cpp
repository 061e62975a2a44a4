/*
 * Binds a function to its component's object; with a null owner it never runs.
 */
#include "platform/core/Callback.h"

#include "platform/core/Component.h"

namespace eng {

Callback::Callback(const Component* owner, std::function<void()> fn)
    : owner_(owner ? owner->gameObject : nullptr), component_(owner), fn_(std::move(fn)) {}

}  // namespace eng
