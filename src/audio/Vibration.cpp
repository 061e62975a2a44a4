/*
 * Reads the stored toggle afresh on each call, so changes apply at once.
 */
#include "audio/Vibration.h"

#include "platform/core/Engine.h"
#include "platform/services/Prefs.h"

void Vibration::GoodDrop() {
  if (eng::Prefs::Store().GetInt("Vibrate", 1) == 1) eng::Application::Vibrate(kGoodDropMs);
}
