/*
 * Works out afresh on every update what the hint hand should point at, from the state of the
 * Decorations step. It picks a start and a target, then compares them with the pair remembered
 * from the last hint, so the animation is started or hidden only when something changes.
 */
#include "cooking/DecorationHint.h"

#include "cooking/Decorations.h"
#include "helpers/ExtensionMethodsTweens.h"
#include "platform/scene/ui/GroupAlpha.h"

ENG_REGISTER(DecorationHint, "DecorationHint")

void DecorationHint::Reflect(eng::TypeBuilder<DecorationHint>& t) {
  t.Field("step", &DecorationHint::step).Field("hand", &DecorationHint::hand);
  t.Field("categoryButtons", &DecorationHint::categoryButtons).Field("pokeFrom", &DecorationHint::pokeFrom);
  t.Field("time", &DecorationHint::time, 0.1, 60).Field("pokeTime", &DecorationHint::pokeTime, 0.1, 60);
  t.Validate([](const DecorationHint& h, eng::LoadContext& ctx) {
    if (!h.step) ctx.Error("step (the Decorations of the table) is not set");
    if (!h.hand) ctx.Error("hand is not set");
    if (h.pokeFrom.size() != h.categoryButtons.size()) ctx.Error("pokeFrom needs one entry per category button");
  });
}

void DecorationHint::Update() {
  Decorations* d = step.Get();
  eng::GameObject* h = hand.Get();
  if (!d || !h) return;
  eng::GameObject* from = nullptr;
  eng::GameObject* to = nullptr;
  const bool done = d->DoneBtn && d->DoneBtn->ActiveInHierarchy();
  const int shown = d->ShownCategory();
  const bool panelOpen = d->Panel2 && d->Panel2->ActiveInHierarchy();
  // The no-video popup covers the table: nothing to point at until it is closed.
  const bool popup = !d->AdPopups.empty() && d->AdPopups[0] && d->AdPopups[0]->ActiveInHierarchy();
  if (!done && !popup && !d->Dragging()) {
    // In an open panel whose category is not yet done, the hand shows a drag from the first usable
    // slot to MainHit. Otherwise, even with a finished category's panel open, it pokes the first
    // unfinished category's button.
    if (panelOpen && shown < static_cast<int>(d->CheckArr.size()) && d->CheckArr[shown] != 1) {
      for (const eng::WeakRef& slot : d->Panel2Content)
        if (slot && slot->ActiveInHierarchy() && eng::GroupAlpha::InheritedInteractable(slot.Get())) {
          from = slot.Get(), to = d->MainHit.Get();
          break;
        }
    } else {
      for (size_t c = 0; c < d->CheckArr.size() && c < categoryButtons.size(); ++c)
        if (d->CheckArr[c] != 1) {
          // The loop is bounded by categoryButtons, so pokeFrom must have as many entries, as the
          // Validate check demands.
          from = pokeFrom[c].Get(), to = categoryButtons[c].Get();
          break;
        }
    }
  }
  if (from && to) {
    // The same hint is already showing; going on would restart its animation on every update.
    if (shown_ && from_.Get() == from && to_.Get() == to) return;
    ExtensionMethods::arrowhandAnim(h, from, to, to == d->MainHit.Get() ? time : pokeTime);
    from_ = from, to_ = to, shown_ = true;
  } else if (shown_) {
    ExtensionMethods::HideHand(h);
    from_.Reset(), to_.Reset(), shown_ = false;
  }
}
