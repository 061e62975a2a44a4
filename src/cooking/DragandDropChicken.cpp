/*
 * Registers the chicken relay by name; its behaviour comes from MixingDragRelay.
 */
#include "cooking/DragandDropChicken.h"

ENG_REGISTER(DragandDropChicken, "DragandDropChicken")
