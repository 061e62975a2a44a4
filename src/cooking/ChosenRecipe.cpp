/*
 * Holds one process-wide filling name that starts as "aloo". Choose stores only names that Known
 * accepts, so Filling can return nothing but one of the three.
 */
#include "cooking/ChosenRecipe.h"

#include "platform/core/Log.h"

namespace {

std::string& Chosen() {
  static std::string filling = "aloo";
  return filling;
}

}  // namespace

bool ChosenRecipe::Known(const std::string& filling) {
  return filling == "aloo" || filling == "chicken" || filling == "paneer";
}

void ChosenRecipe::Choose(const std::string& filling) {
  if (!Known(filling)) {
    eng::Log::Write("ChosenRecipe: unknown filling '" + filling + "', keeping " + Chosen());
    return;
  }
  Chosen() = filling;
}

const std::string& ChosenRecipe::Filling() { return Chosen(); }
