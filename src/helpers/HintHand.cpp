#include "helpers/HintHand.h"

#include "helpers/ExtensionMethodsTweens.h"

ENG_REGISTER(HintHand, "HintHand")

void HintHand::Start() { ExtensionMethods::arrowhandAnim(hand ? hand : gameObject, from, to, time); }
