#pragma once
// The one argument a by-name method call may carry: nothing, an int, a float, a bool,
// a text or a scene object.
#include <string>
#include <variant>

#include "platform/core/WeakRef.h"

namespace eng {

class GameObject;

using Arg = std::variant<std::monostate, int, float, bool, std::string, WeakRef>;

/// The kind of argument a registered method takes, in the order of Arg's alternatives.
enum class ArgKind { None, Int, Float, Bool, Text, Object };

const char* ArgKindName(ArgKind kind);

}  // namespace eng
