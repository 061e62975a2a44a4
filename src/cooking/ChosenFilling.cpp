/*
 * Holds one process-wide filling name, empty until noted, and stores it unchecked.
 */
#include "cooking/ChosenFilling.h"

namespace {
std::string& Chosen() {
  static std::string filling;
  return filling;
}
}  // namespace

std::string ChosenFilling() { return Chosen(); }
void NoteChosenFilling(const std::string& filling) { Chosen() = filling; }
