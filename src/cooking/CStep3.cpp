/*
 * Carries one item at a time through begin, drag and end, with drag_ doing the moving and curCount
 * growing by one for each hit. The same object is reused for the next item, so an end that finds
 * nothing lifted must change nothing.
 */
#include "cooking/CStep3.h"

#include "audio/Vibration.h"
#include "cooking/ItemId.h"
#include "helpers/ExtensionMethods.h"
#include "helpers/ExtensionMethodsTweens.h"
#include "platform/core/Scene.h"
#include "platform/scene/ui/DragEventRelay.h"

ENG_REGISTER(CStep3, "CStep3")

namespace {
constexpr float kDropReach = 3.0f;  // world units, strictly less counts
}  // namespace

void CStep3::CheckScene(const CStep3& step, eng::LoadContext& ctx) {
  if (!step.HandAnim) ctx.Error("HandAnim (the hint hand) is not set");
  if (!step.ParentObj) ctx.Error("ParentObj (the drag layer) is not set");
  if (!step.BowlHit) ctx.Error("BowlHit (the bowl) is not set");
  if (!ctx.scene) return;
  for (auto& root : ctx.scene->Roots())
    eng::ForEachInTree(root.get(), [&](eng::GameObject* o) {
      auto* relay = o->GetComponent<eng::DragEventRelay>();
      if (!relay) return;
      for (const eng::Event::Listener& l : relay->beginDrag.Authored()) {
        const auto* item = std::get_if<eng::WeakRef>(&l.arg);
        // Only listeners that call this very step and pass an object count; relays feeding other
        // steps may carry items with any name.
        if (l.type != &StaticType() || l.target.Get() != step.gameObject || !item || !item->Get()) continue;
        if (!IsItemId(item->Get()->Name()))
          ctx.Error("item '" + item->Get()->Path() + "' is dragged into this step but its name is not a decimal id");
      }
    });
}

void CStep3::OnBeginDrag(eng::GameObject* obj) {
  CurrId = ItemId(obj);
  drag_.Lift(obj, ParentObj.Get());
}

void CStep3::OnDrag() {
  ExtensionMethods::HideHand(HandAnim.Get());
  drag_.Follow();
}

void CStep3::OnEndDrag() {
  if (!drag_.Lifted()) return;
  if (drag_.Reaches(BowlHit.Get(), kDropReach)) {
    Vibration::GoodDrop();
    ++curCount;
    ExtensionMethods::EnableDrag(CurrObj.Get(), false);
    CurrObj->SetActive(false);
  }
  // Runs after a hit too, so the hidden item does not stay behind in the drag layer.
  drag_.PutBack();
}
