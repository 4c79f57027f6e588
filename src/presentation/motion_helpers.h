#pragma once
// Spinning, parallax scrolling and camera framing.
#include <cstdint>

#include "core/game_state.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/reflection.h"
#include "platform/sprite.h"

namespace wallward {

// Spins about z by speed degrees per second (negative: clockwise).
class Auto_Rotate : public ww::Component {
 public:
  float speed = -400;
  void Update() override;
};

enum class RotateType : int32_t { Clk = 0, CClk = 1 };
inline const ww::EnumNames& NamesOf(RotateType) {
  static const ww::EnumNames names{{"Clk", 0}, {"CClk", 1}};
  return names;
}

// Spins by a fixed angle per frame, whatever the frame time. It listens to the battle
// only so the state machine can enlist it harmlessly.
class RotateAround : public ww::Component, public IListener {
 public:
  RotateType rotateType = RotateType::Clk;
  float speed = 0.5f;
  bool isStop = false;

  void Update() override;
  void IPlay() override {}
  void ISuccess() override {}
  void IPause() override {}
  void IUnPause() override {}
  void IGameOver() override {}
};

// Three-layer parallax by texture scrolling.
class BackGroundControllerX : public ww::Component {
 public:
  bool autoScrolling = true;
  float autoScrollingSpeed = 1;
  int timeBase = 0;  // 0: every physics step; 1: every frame
  ww::Ref<ww::SpriteRenderer> Background;
  float speedBG = 0.1f;
  ww::Ref<ww::SpriteRenderer> Midground;
  float speedMG = 0.2f;
  ww::Ref<ww::SpriteRenderer> Forceground;
  float speedFG = 0.3f;
  ww::Ref<ww::Camera> target;
  float startPosX = 0;
  float x = 0;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  void Advance(float step);
};

// Keeps the visible world width at 2 x sizeSort on every screen shape, and the
// visible height at no less than 2 x minHalfHeight (0: no floor), so that a wide
// phone shows more of the world's sides instead of a strip. Follows window resizes.
class FixedWidthCamera : public ww::Component {
 public:
  float sizeSort = 9;
  float minHalfHeight = 0;
  void Start() override;
  void LateUpdate() override { Start(); }
};

}  // namespace wallward
