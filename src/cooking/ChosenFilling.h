#pragma once
// The filling the child chose for the recipe in play ("aloo", "chicken" or "paneer"; "" when
// the recipe was not started from a filling), as the celebration, the album and the
// tasting need it.
#include <string>

/// The chosen filling of this run.
std::string ChosenFilling();
/// Notes the chosen filling (until the recipe is carried through the scenes by itself).
void NoteChosenFilling(const std::string& filling);
