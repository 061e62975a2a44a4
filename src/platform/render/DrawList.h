#pragma once
// What a frame draws, in order: the active scene's objects in hierarchy order (parents before
// children, siblings by index), then the surviving scene's on top. Inactive objects and
// subtrees, disabled components and anything whose alpha comes to 0 are left out. Built
// without a window, so the order and the alphas can be checked in tests.
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

class Component;
class GameObject;
class Image;
class ParticleEmitter;
class SceneManager;
class Text;
struct TypeInfo;

struct DrawItem {
  enum Kind { kImage, kText, kParticles } kind = kImage;
  const GameObject* object = nullptr;
  const Image* image = nullptr;                // kImage
  const Text* text = nullptr;                  // kText
  const ParticleEmitter* particles = nullptr;  // kParticles
  Color color;                                 // rgb of the graphic; a = colour alpha x rendered alpha x group alpha
  Vec3 position;                               // world position of the pivot
  Vec2 size;                                   // world units, the object's scale applied (negative: mirrored)
  Vec2 pivot{0.5f, 0.5f};
  float rotation = 0;  // degrees about z, anticlockwise
};

class DrawList {
 public:
  /// Rebuilds the list from the loaded scenes; reuses its storage, so steady frames do not
  /// allocate.
  void Build(const SceneManager& scenes);
  const std::vector<DrawItem>& Items() const { return items_; }

 private:
  enum class Kind { kOther, kImage, kText, kParticles, kGroupAlpha };
  Kind KindOf(const Component& c);
  void Walk(const GameObject* obj, float groupAlpha);
  std::vector<DrawItem> items_;
  std::unordered_map<const TypeInfo*, Kind> kinds_;  // what each component class is, for drawing
};

}  // namespace eng
