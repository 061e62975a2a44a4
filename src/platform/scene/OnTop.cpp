/*
 * Keeps a list of open layers and hands the back key to the top one. A layer whose callback has
 * died with its owner is pruned before the list is used.
 */
#include "platform/scene/OnTop.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"

namespace eng {

void OnTop::Add(const Component* owner, int rank, std::function<void()> close) {
  // Adding again moves the owner to the end, making it the newest among equal ranks.
  Remove(owner);
  layers_.push_back({owner, rank, Callback(owner, std::move(close))});
}

void OnTop::Remove(const Component* owner) {
  std::erase_if(layers_, [owner](const Layer& l) { return l.owner == owner; });
}

void OnTop::DropDead() {
  std::erase_if(layers_, [](const Layer& l) { return !l.close; });
}

bool OnTop::AnyOpen() {
  DropDead();
  return !layers_.empty();
}

bool OnTop::TakeBackKey(Input& input) {
  if (!input.KeyDown(kKeyEscape) || !AnyOpen()) return false;
  // The highest rank wins; among equals the one added last (it opened over the others).
  const Layer* top = &layers_.front();
  for (const Layer& l : layers_)
    if (l.rank >= top->rank) top = &l;
  // Copied because closing may remove the layer from layers_, which would destroy the callback
  // while it runs and leave top dangling.
  const Callback close = top->close;
  input.ConsumeKey(kKeyEscape);
  close.Run();
  return true;
}

void OnTop::AddCurrent(const Component* owner, int rank, std::function<void()> close) {
  if (Engine::HasCurrent()) Engine::Current().onTop.Add(owner, rank, std::move(close));
}

void OnTop::RemoveCurrent(const Component* owner) {
  if (Engine::HasCurrent()) Engine::Current().onTop.Remove(owner);
}

}  // namespace eng
