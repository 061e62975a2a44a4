#pragma once
// The recipe the child chose: which filling ("aloo", "chicken" or "paneer") goes into the
// samosas. Chosen when a filling scene opens, it lasts the whole run (scene loads and a
// trip back to the menu leave it) so that the shaping bowl, the samosas and the happy ending
// show the child's own filling. Before any choice it is aloo.
#include <string>

class ChosenRecipe {
 public:
  /// Chooses `filling`; a name other than "aloo", "chicken" or "paneer" leaves the choice as it was.
  static void Choose(const std::string& filling);
  /// The filling chosen last ("aloo" before any choice).
  static const std::string& Filling();
  /// Whether `filling` is one of the three fillings.
  static bool Known(const std::string& filling);
};
