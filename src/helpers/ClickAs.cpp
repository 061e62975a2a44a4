/*
 * Passes a click on to another button's listeners while it is clickable.
 */
#include "helpers/ClickAs.h"

ENG_REGISTER(ClickAs, "ClickAs")

void ClickAs::Click() {
  if (button && button->Clickable()) button->onClick.Invoke();
}
