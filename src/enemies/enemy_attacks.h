#pragma once
// The target detector an enemy looks ahead with, and its attack components. Each
// attack keeps its own cool-down (an action is allowed once now - lastShoot > rate),
// checks for a target in reach, and performs the attack when the animation reaches
// the frame of the shot, strike or throw.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/layers.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace ww {
class GameObject;
class SkeletonFigure;
}  // namespace ww

namespace wallward {

class CheckTargetHelper : public ww::Component {
 public:
  float detectDistance = 5;
  float width = 5;
  ww::LayerMask targetLayer;
  int numberLineCheck = 5;
  ww::Ref<ww::GameObject> checkPoint;
  int dir = 1;
  ww::Vec3 limitUp;

  void Start() override;
  // Fans numberLineCheck + 1 lines from the eye over a vertical segment ahead.
  bool CheckTarget(int direction);
  bool CheckTargetManual(int direction, float customDistance);
};

class EnemyRangeAttack : public ww::Component {
 public:
  ww::LayerMask enemyLayer;
  ww::Ref<ww::GameObject> checkPoint;
  std::string targetBone = "hip";
  std::string soundShoot;
  float soundShootVolume = 0.5f;
  ww::Ref<ww::GameObject> shootingPoint;
  float damage = 30;
  float detectDistance = 5;
  ww::Ref<ww::GameObject> bullet;
  float shootingRate = 1;
  int multiShoot = 1;
  float multiShootRate = 0.2f;
  float lastShoot = 0;
  ww::Ref<ww::GameObject> GunObj;
  ww::Vec3 dir{1, 0, 0};
  bool isAttacking = false;
  int bone = -1;
  ww::Ref<ww::SkeletonFigure> skeletonAnimation;
  ww::Ref<ww::GameObject> objToNewEnemy;

  void Start() override;
  bool AllowAction() const;
  bool CheckPlayer(bool isFacingRight);
  void Action();
  void Shoot(bool isFacingRight);
  void EndAttack() { isAttacking = false; }
  // Where the shots come from: the muzzle, else the bone, else the object itself.
  ww::Vec3 MuzzlePosition() const;

  // Shots fired since the component was created.
  int shotsFired = 0;

 private:
  ww::Routine ShotRoutine(bool isFacingRight);
};

class EnemyMeleeAttack : public ww::Component {
 public:
  ww::LayerMask targetPlayer;
  ww::Ref<ww::GameObject> checkPoint;
  ww::Ref<ww::GameObject> meleeDamageObj;
  float detectDistance = 1;
  float meleeRate = 1;
  float lastShoot = -999;
  bool isAttacking = false;
  ww::Ref<ww::GameObject> MeleeObj;
  float soundAttacksVol = 0.5f;
  std::vector<std::string> soundAttacks;
  ww::Ref<ww::GameObject> DestroyEffect;

  void Start() override;
  bool AllowAction() const;
  bool CheckPlayer(bool isFacingRight);
  void Action();
  void Check4Hit();
  void EndCheck4Hit();
  void EndAttack() { isAttacking = false; }

  // Offset of the strike's impact effect for an enemy of this name (world units).
  static ww::Vec2 ImpactOffset(const std::string& objectName);
};

class EnemyThrowAttack : public ww::Component {
 public:
  float angleThrow = 60;
  float throwForceMin = 290;
  float throwForceMax = 320;
  float addTorque = 100;
  float throwRate = 0.5f;
  ww::Ref<ww::GameObject> throwPosition;
  ww::Ref<ww::GameObject> _Grenade;
  std::string soundAttack;
  float soundAttacksVol = 0.5f;
  float lastShoot = 0;
  ww::LayerMask targetPlayer;
  ww::Ref<ww::GameObject> checkPoint;
  float radiusDetectPlayer = 5;
  bool isAttacking = false;

  bool AllowAction() const;
  bool CheckPlayer();
  void Action();
  // Returns the thrown copy (null without a template).
  ww::GameObject* Throw(bool isFacingRight);
};

class EnemyCallMinion : public ww::Component {
 public:
  ww::Ref<ww::GameObject> minion;
  ww::LayerMask layerAsGround;
  float delayCallMin = 3;
  float delayCallMax = 6;
  float distanceMin = 1;
  float distanceMax = 3;
  int numberMinionMax = 3;
  float lastCallTime = 0;
  bool isSpawning = false;
  float delaySpawn = 0;
  std::vector<ww::Ref<ww::GameObject>> listEnemy;
  // How many minions one caller may raise in all (0: no end), so that a summoner left
  // alive cannot stretch a battle without bound.
  int numberMinionTotalMax = 0;
  // The look of a call: an effect where the minion appears, a sound, and whether the
  // minion climbs out of the ground rather than walking in.
  ww::Ref<ww::GameObject> callFX;
  std::vector<std::string> soundCall;
  float soundCallVol = 0.5f;
  bool minionRises = false;
  float minionRiseTime = 1;

  void Start() override;
  int numberEnemyLive() const;
  bool CanCallMinion() const;
  ww::GameObject* CallMinion(bool isFacingRight);
  // The summoner has fallen: its living minions fall with it. Returns how many.
  int ReleaseMinions();
  int minionsCalled() const { return int(listEnemy.size()); }
};

}  // namespace wallward
