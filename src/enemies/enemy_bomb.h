#pragma once
// A bomb thrown by an enemy. It flies as a physics body and goes off when it touches
// the ground or the fortress, or when its fuse runs out; the blast is its own template
// (pooled when the scene's pool holds it), which deals the damage to what it covers.
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/layers.h"

namespace wallward {

class EnemyBomb : public ww::Component {
 public:
  ww::Ref<ww::GameObject> explosion;
  ww::LayerMask explodeOn;
  float fuseTime = 4;
  std::string soundExplode;
  float soundExplodeVolume = 0.7f;
  bool exploded = false;

  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter2D(const ww::Collision2D& collision) override;
  void OnTriggerEnter2D(ww::Collider2D* other) override;
  void Explode();

 private:
  float fuseLeft_ = 0;
};

}  // namespace wallward
