/*
 * Reads item numbers from object names, with one strict test shared by both functions.
 */
#include "cooking/ItemId.h"

#include <charconv>

#include "platform/core/GameObject.h"

bool IsItemId(const std::string& name) {
  if (name.empty() || name[0] < '0' || name[0] > '9') return false;  // no sign, no blank
  int id = 0;
  const char* end = name.data() + name.size();
  auto [p, ec] = std::from_chars(name.data(), end, id);
  // "12a" fails because parsing stops before the end, and a number too large for int fails through
  // ec.
  return ec == std::errc() && p == end;
}

int ItemId(const eng::GameObject* item) {
  if (!item || !IsItemId(item->Name())) return 0;
  int id = 0;
  std::from_chars(item->Name().data(), item->Name().data() + item->Name().size(), id);
  return id;
}
