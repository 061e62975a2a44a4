#include "audio/Vibration.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"

void Vibration::GoodDrop() {
  if (eng::Prefs::Store().GetInt("Vibrate", 1) == 1) eng::Application::Vibrate(kGoodDropMs);
}
