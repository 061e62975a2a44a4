/*
 * Registers the paneer relay by name; its behaviour comes from MixingDragRelay.
 */
#include "cooking/DragandDropPanner.h"

ENG_REGISTER(DragandDropPanner, "DragandDropPanner")
