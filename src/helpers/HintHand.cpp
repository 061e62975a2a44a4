/*
 * Hands the scene's fields to arrowhandAnim once, in Start.
 */
#include "helpers/HintHand.h"

#include "helpers/ExtensionMethodsTweens.h"

ENG_REGISTER(HintHand, "HintHand")

void HintHand::Start() { ExtensionMethods::arrowhandAnim(hand ? hand.Get() : gameObject, from, to, time); }
