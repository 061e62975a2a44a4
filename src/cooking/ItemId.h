#pragma once
// Item ids of the cooking steps: every draggable table item carries a decimal integer as
// its object name, read when a drag of it begins and used to index the step's per-item
// arrays.
#include <string>

namespace eng {
class GameObject;
}

/// Whether `name` is a decimal item id: one or more digits, no sign, small enough for an int.
bool IsItemId(const std::string& name);
/// The item id of `item`, its object name read as a decimal integer; 0 for a missing item or
/// a name that is not an id (the scene check reports such names before the scene can load).
int ItemId(const eng::GameObject* item);
