#include "cooking/CStep3.h"

#include <charconv>
#include <cmath>

#include "helpers/ExtensionMethods.h"
#include "helpers/ExtensionMethodsTweens.h"
#include "platform/Scene.h"
#include "platform/ui/DragEventRelay.h"

ENG_REGISTER(CStep3, "CStep3")

namespace {
constexpr float kDropReach = 3.0f;  // world units, strictly less counts

// Item names are decimal ids; a malformed one reads as 0 rather than throwing mid-frame.
int ItemId(const std::string& name) {
  int id = 0;
  std::from_chars(name.data(), name.data() + name.size(), id);
  return id;
}

bool IsDecimal(const std::string& name) {
  int id = 0;
  const char* end = name.data() + name.size();
  auto [p, ec] = std::from_chars(name.data(), end, id);
  return ec == std::errc() && p == end;
}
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
        if (l.type != &StaticType() || l.target.Get() != step.gameObject || !item || !item->Get()) continue;
        if (!IsDecimal(item->Get()->Name()))
          ctx.Error("item '" + item->Get()->Path() + "' is dragged into this step but its name is not a decimal id");
      }
    });
}

void CStep3::OnBeginDrag(eng::GameObject* obj) {
  CurrObj = obj;
  if (!CurrObj) return;
  CurrId = ItemId(CurrObj->Name());
  Pos = CurrObj->Position();
  TempIndex = CurrObj->SiblingIndex();
  TempParent = CurrObj->Parent();
  CurrObj->SetParent(ParentObj, true);
  dragOpen = true;
}

void CStep3::OnDrag() {
  ExtensionMethods::HideHand(HandAnim);
  // A drag with no begin before it (a scene missing the begin binding), or after its end,
  // has nothing to move: the item is back in its place.
  if (!CurrObj || !dragOpen) return;
  ExtensionMethods::getMousePosition(CurrObj);
}

void CStep3::OnEndDrag() {
  if (!CurrObj || !dragOpen) return;
  dragOpen = false;
  const eng::Vec3 a = CurrObj->Position(), b = BowlHit->Position();
  const float dx = a.x - b.x, dy = a.y - b.y;
  if (std::sqrt(dx * dx + dy * dy) < kDropReach) {
    ++curCount;
    ExtensionMethods::EnableDrag(CurrObj, false);
    CurrObj->SetActive(false);
  }
  CurrObj->SetParent(TempParent, true);
  CurrObj->SetSiblingIndex(TempIndex);
  CurrObj->SetPosition(Pos);
}
