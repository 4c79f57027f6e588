#pragma once
// Three small companions of an enemy: its floating health bar, the trigger below the
// level that puts fallen enemies back at the spawn point, and the relay that lets
// animation events on a child object reach the grounded controller.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace ww {
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace ww

namespace wallward {

class SmartEnemyGrounded;

class HealthBarEnemyNew : public ww::Component {
 public:
  ww::Ref<ww::GameObject> healthBar;  // the fill; its x scale is the health fraction
  float showTime = 1;
  float hideSpeed = 0.5f;
  ww::Ref<ww::SpriteRenderer> backgroundImage;
  ww::Ref<ww::SpriteRenderer> barImage;
  ww::Color oriBGImage;
  ww::Color oriBarImage;
  ww::Ref<ww::GameObject> target;
  ww::Vec3 offset;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Init(ww::Transform* targetTransform, ww::Vec3 targetOffset);
  void UpdateValue(float value);
  void HideBar();

 private:
  ww::Routine Fade(float duration);
  bool started_ = false;
};

class DetectEnemyFallOut : public ww::Component {
 public:
  void OnTriggerEnter2D(ww::Collider2D* other) override;
};

class AttackEventNew : public ww::Component {
 public:
  ww::Ref<SmartEnemyGrounded> meleeAttack;

  void AnimMeleeAttackStart();
  void AnimMeleeAttackEnd();
  void AnimShoot();
};

}  // namespace wallward
