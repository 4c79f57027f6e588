/*
 * Checks how a tree of bones becomes a posed, drawn figure. The fixture builds a four-bone arm and
 * an animator with a clip whose results can be worked out by hand. In most tests frames run first:
 * the clip and any update callbacks set the bones' local values, from which world places follow
 * through the parents. Later tests look at the sprites made from that pose, the ragdoll, malformed
 * trees and the shipped demo template. The animation library used by the last test is shared, so
 * that test clears it before and after.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "anim_fixture.h"
#include "platform/animator.h"
#include "platform/content.h"
#include "platform/game_object.h"
#include "platform/particle_system.h"
#include "platform/skeleton_figure.h"
#include "platform/time.h"

namespace ww {
namespace {

// An arm: shoulder at (0, 1) on a root, elbow 1 unit along the shoulder's down axis,
// hand 1 unit further; the "Raise" clip turns the shoulder from 0 to 90 degrees.
const char* kArm = R"({
  "clips": [{"name": "Raise", "length": 1.0, "bones": {"shoulder": {"rotation": [[0, 0], [1, 90]]},
                                                       "hand": {"offset": [[0, 0, 0], [1, 0, -1]]}}},
            {"name": "Still", "length": 1.0, "loop": true}],
  "controllers": [{"name": "Arm", "parameters": [{"name": "raise", "type": "trigger"}],
                   "states": [{"name": "Still", "clip": "Still"}, {"name": "Raise", "clip": "Raise"}],
                   "transitions": [{"from": "*", "to": "Raise", "conditions": [{"parameter": "raise"}]}]}]
})";

// An empty parent makes a root. Fields not set here keep SkeletonBone's defaults.
SkeletonBone Joint(const char* name, const char* parent, Vec2 at = {}) {
  SkeletonBone b;
  b.name = name;
  b.parent = parent;
  b.position = at;
  return b;
}

// Compares x and y; z is ignored, as the expected places are flat.
void ExpectNear(Vec3 got, Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4) << what;
}

class FigureTest : public testing::AnimFixture {
 protected:
  void SetUp() override {
    AnimFixture::SetUp();
    // Added before the animator is given "Arm", the controller that this data defines.
    AddAnimation(kArm);
    go = engine.world().CreateObject("Archer");
    anim = go->AddComponent<Animator>();
    anim->SetRuntimeAnimatorController("Arm");
    fig = go->AddComponent<SkeletonFigure>();
    // Parents are found by name and places are relative to the parent. The part orders are root 1,
    // shoulder 2 and hand 0, so the hand is drawn first although it is listed last. The elbow has
    // no texture and so draws nothing, but still carries the hand.
    fig->bones = {
        {"root", "", {0, 0}, 0, {1, 1}, "body", {1, 2}, {0.5f, 0}, 1, Color::White()},
        {"shoulder", "root", {0, 1}, 0, {1, 1}, "arm", {0.2f, 1}, {0.5f, 1}, 2, Color::White()},
        {"elbow", "shoulder", {0, -1}, 0, {1, 1}, "", {0, 0}, {0.5f, 0.5f}, 0, Color::White()},
        {"hand", "elbow", {0, -1}, 0, {1, 1}, "fist", {0.3f, 0.3f}, {0.5f, 0.5f}, 0, {1, 0, 0, 1}},
    };
  }
  GameObject* go = nullptr;
  Animator* anim = nullptr;
  SkeletonFigure* fig = nullptr;
};

TEST_F(FigureTest, BoneWorldPositionsFollowTheTreeAndTheObjectTransform) {
  Frames(1);
  // The places add up along the chain: 0 + 1 - 1 - 1 = -1.
  ExpectNear(fig->GetBoneWorldPosition("hand"), {0, -1}, "rest");
  go->transform().setPosition({10, 5, 0});
  ExpectNear(fig->GetBoneWorldPosition("hand"), {10, 4}, "moved");
  go->transform().setLocalScale({2, 2, 1});
  // The elbow rests on the object's own origin (1 - 1 = 0), so scaling leaves it in place; the
  // hand, 1 below, ends up 2 below.
  ExpectNear(fig->GetBoneWorldPosition("elbow"), {10, 5}, "scaled");
  ExpectNear(fig->GetBoneWorldPosition("hand"), {10, 3}, "scaled");
  go->transform().setLocalScale({1, 1, 1});
  go->transform().setEulerAngles({0, 0, 90});
  // A quarter turn takes the shoulder's (0, 1) to (-1, 0), which gives (9, 5) from the object at
  // (10, 5).
  ExpectNear(fig->GetBoneWorldPosition("shoulder"), {9, 5}, "rotated");
  // An unknown name gives the object's own position here, and -1 from FindBone.
  EXPECT_EQ(fig->GetBoneWorldPosition("nope"), go->transform().position());
  EXPECT_EQ(fig->FindBone("nope"), -1);
}

TEST_F(FigureTest, MirroredObjectMirrorsBonesAndFlipsParts) {
  anim->SetTrigger("raise");
  // At the end of the clip the elbow is at (1, 1). The hand's offset of -1 is added to its rest
  // place of -1, so it lies 2 further on, at (3, 1).
  Frames(60);  // shoulder at 90 degrees: the arm points right (+x), the hand 2 out
  ExpectNear(fig->GetBoneWorldPosition("hand"), {3, 1}, "raised");
  go->transform().setEulerAngles({0, 180, 0});  // faces the other way
  // A half turn about y negates x: the same pose seen from behind.
  ExpectNear(fig->GetBoneWorldPosition("hand"), {-3, 1}, "mirrored");
  DrawList dl;
  fig->Draw(dl);
  ASSERT_FALSE(dl.sprites.empty());
  for (auto& s : dl.sprites) EXPECT_TRUE(s.flipX) << s.texture;
  EXPECT_EQ(dl.sprites[0].texture, "fist");
  EXPECT_FLOAT_EQ(dl.sprites[0].pivot.x, 0.5f);
  fig->bones[3].pivot = {0.2f, 0.5f};
  dl.Clear();
  fig->Draw(dl);
  // The pivot is a fraction of the picture's width, so in a flipped picture 0.2 is measured from
  // the other side: 1 - 0.2.
  EXPECT_FLOAT_EQ(dl.sprites[0].pivot.x, 0.8f);  // mirrored with the picture
}

TEST_F(FigureTest, ClipKeyframesDriveBonesFromTheAnimatorsState) {
  anim->SetTrigger("raise");
  Frames(30);  // half way: shoulder 45 degrees, hand pushed 0.5 further out
  float a = 45 * kDeg2Rad;
  // The rest arm (0, -1) turned by a is (sin a, -cos a), added to the shoulder at (0, 1): about
  // (0.71, 0.29).
  Vec2 elbow{std::sin(a), 1 - std::cos(a)};
  // The hand is 1 out at rest plus half of the clip's extra 1, hence 1.5, which puts it at about
  // (1.77, -0.77).
  Vec2 hand = elbow + Vec2{std::sin(a), -std::cos(a)} * 1.5f;
  ExpectNear(fig->GetBoneWorldPosition("elbow"), elbow, "elbow");
  ExpectNear(fig->GetBoneWorldPosition("hand"), hand, "hand");
  EXPECT_NEAR(fig->GetBoneWorldRotation(fig->FindBone("shoulder")), 45, 1e-3);
  // A paused game holds the pose.
  Time::setTimeScale(0);
  // With the time scale at 0 these frames must not advance the clip, which would otherwise finish
  // its turn.
  Frames(30);
  ExpectNear(fig->GetBoneWorldPosition("hand"), hand, "paused");
}

TEST_F(FigureTest, LocalUpdateCallbackOverridesTheClipAndMovesChildren) {
  anim->SetTrigger("raise");
  int calls = 0;
  int elbow = fig->FindBone("elbow");
  // The callback runs once per frame, after the clip has set the bones and before children take
  // their parents' places. That is why its value wins and the hand moves along.
  int id = fig->AddLocalUpdate([&](SkeletonFigure& f) {
    ++calls;
    f.SetBoneLocalPosition(elbow, {0, -3});
  });
  Frames(60);  // shoulder at 90: the elbow's local down axis points +x
  EXPECT_EQ(calls, 60);
  // (0, -3) turned 90 degrees is (3, 0), plus the shoulder's (0, 1).
  ExpectNear(fig->GetBoneWorldPosition("elbow"), {3, 1}, "aimed elbow");
  ExpectNear(fig->GetBoneWorldPosition("hand"), {5, 1}, "hand follows");
  fig->RemoveLocalUpdate(id);
  Frames(1);
  EXPECT_EQ(calls, 60);
  // The place set by the callback is not kept: without it the next frame puts the elbow back 1
  // from the shoulder.
  ExpectNear(fig->GetBoneWorldPosition("elbow"), {1, 1}, "released");
}

TEST_F(FigureTest, DrawsPartsInOrderWithTintAndMaterialSwaps) {
  fig->color = {0.5f, 1, 1, 0.5f};
  fig->sortingOrder = 7;
  fig->SetMaterialOverride("arm", "arm_frozen");
  fig->SetMaterialOverride("arm", "arm_burnt");  // replaces the pair
  Frames(1);
  DrawList dl;
  DrawFigures(dl);
  ASSERT_EQ(dl.sprites.size(), 3u);          // the elbow has no part
  EXPECT_EQ(dl.sprites[0].texture, "fist");  // order 0
  EXPECT_EQ(dl.sprites[1].texture, "body");
  EXPECT_EQ(dl.sprites[2].texture, "arm_burnt");
  // The figure's colour times the part's own red, channel by channel: 0.5 * 1, 1 * 0, 1 * 0, 0.5 *
  // 1.
  EXPECT_EQ(dl.sprites[0].tint, (Color{0.5f, 0, 0, 0.5f}));
  EXPECT_EQ(dl.sprites[1].tint, (Color{0.5f, 1, 1, 0.5f}));
  // Sprites carry the figure's sortingOrder; the part's order, 1 for the body, decides just the
  // sequence within the list.
  EXPECT_EQ(dl.sprites[1].order, 7);
  EXPECT_EQ(dl.sprites[2].position, (Vec2{0, 1}));
  EXPECT_EQ(dl.sprites[2].pivot, (Vec2{0.5f, 1}));
  fig->ClearMaterialOverride("arm");
  dl.Clear();
  go->SetActive(false);
  DrawFigures(dl);
  EXPECT_TRUE(dl.sprites.empty());
  go->SetActive(true);
  DrawFigures(dl);
  // Shown again and with the override cleared, the part uses its own texture. The arm has the
  // highest part order, so it is last.
  EXPECT_EQ(dl.sprites.back().texture, "arm");
}

TEST_F(FigureTest, TheServiceFillsItsDrawTargetEveryFrame) {
  DrawList frame;
  // The service asks for the list through this function and draws into it during the frame, with
  // no DrawFigures call here.
  engine.service<AnimationSystem>()->SetDrawTarget([&frame] { return &frame; });
  Frames(1);
  EXPECT_EQ(frame.sprites.size(), 3u);
  go->SetActive(false);
  // Emptied by hand, so that a sprite found after the next frame could come only from that frame.
  frame.Clear();
  Frames(1);
  EXPECT_TRUE(frame.sprites.empty());
}

TEST_F(FigureTest, RagdollFallsToTheGroundSettlesAndResetsWhenPooledAgain) {
  anim->SetTrigger("raise");
  Frames(60);
  fig->StartRagdoll({1, 0});
  EXPECT_TRUE(fig->isRagdoll());
  EXPECT_FALSE(fig->ragdollSettled());
  float ground = 1e9f;
  // The lowest bone before the fall stands for the ground. With the arm raised the root is at 0
  // and the other bones at 1, so the shoulder has 1 unit to fall.
  for (int i = 0; i < fig->boneCount(); ++i) ground = std::min(ground, fig->GetBoneWorldPosition(i).y);
  Frames(30);
  EXPECT_FALSE(fig->ragdollSettled());
  Frames(150);
  EXPECT_TRUE(fig->ragdollSettled());
  for (int i = 0; i < fig->boneCount(); ++i) EXPECT_GE(fig->GetBoneWorldPosition(i).y, ground - 1e-4);
  EXPECT_NEAR(fig->GetBoneWorldPosition("shoulder").y, ground, 0.05);  // it fell
  // Switching the object off and on is what reuse from a pool looks like to the figure; it must
  // end the ragdoll.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_FALSE(fig->isRagdoll());
}

TEST_F(FigureTest, BadBoneTreesDoNotCrash) {
  // Two bones that are each other's parent, a repeated name, a parent that does not exist and a
  // bone that is its own parent. Following parents blindly would loop for good on the first pair.
  fig->bones = {Joint("a", "b"), Joint("b", "a"), Joint("a", "missing"), Joint("c", "c")};
  Frames(2);
  // With a repeated name the first bone in the list is found.
  EXPECT_EQ(fig->FindBone("a"), 0);
  ExpectNear(fig->GetBoneWorldPosition("c"), {0, 0}, "self parent is a root");
  // An index outside the list is ignored when setting and gives a zero place when reading.
  fig->SetBoneLocalPosition(99, {1, 1});
  EXPECT_EQ(fig->GetBoneLocalPosition(-1), (Vec2{}));
}

TEST_F(FigureTest, FigureWithoutAnimatorKeepsItsRestPose) {
  GameObject* lone = engine.world().CreateObject("Lone");
  auto* f = lone->AddComponent<SkeletonFigure>();
  f->bones = {Joint("root", "", {0, 2}), Joint("tip", "root", {1, 0})};
  Frames(3);
  ExpectNear(f->GetBoneWorldPosition("tip"), {1, 2}, "rest");
}

// A bone turned to a new angle, back, or from 0 to -0 poses exactly as a figure posed
// at that angle from the start.
TEST_F(FigureTest, KeptTurnsOfBonesGiveTheSameNumbersAsFreshOnes) {
  // 30 twice tests an unchanged angle, the later 30 a return to an old one, and 0, -0, 0 a change
  // that == cannot see.
  for (float turn : {30.f, 30.f, 90.f, 0.f, -0.f, 0.f, 30.f}) {
    SCOPED_TRACE(turn);
    fig->bones[1].rotation = turn;
    Frames(1);
    GameObject* other = engine.world().CreateObject("Fresh");
    auto* fresh = other->AddComponent<SkeletonFigure>();
    fresh->bones = fig->bones;
    Frames(1);
    for (int b = 0; b < fig->boneCount(); ++b) {
      Vec2 got = fig->GetBoneFigurePosition(b), want = fresh->GetBoneFigurePosition(b);
      // Compares bytes because == takes 0 and -0 as equal and would hide a kept result with the
      // wrong sign.
      EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "bone " << b;
    }
    engine.world().Destroy(other);
  }
}

// The shipped demo figure: built from the template data, animated, drawn.
TEST(DemoFigure, TemplateBuildsAnimatesAndFiresItsAttackEffect) {
  // The library is shared by the whole process, so clips left by earlier tests are dropped before
  // the shipped ones are used.
  AnimationLibrary::Shared().Clear();
  AnimationLibrary::Shared().SetContentDir(WALLWARD_CONTENT_DIR);
  {
    Engine engine;
    InstallAnimation(engine);
    ContentLibrary content(WALLWARD_CONTENT_DIR);
    std::vector<DataProblem> problems;
    ASSERT_TRUE(content.Open(problems));
    GameObject* t = content.FindTemplate("DemoFigure");
    ASSERT_NE(t, nullptr);
    GameObject* go = engine.world().Instantiate(*t);
    auto* anim = go->GetComponent<Animator>();
    auto* fig = go->GetComponent<SkeletonFigure>();
    auto* sparks = go->GetComponent<ParticleSystem>();
    ASSERT_TRUE(anim && fig && sparks);
    ASSERT_TRUE(anim->isInitialized());
    // A length above 0 shows that the clip was found in the shipped data.
    for (const char* clip : {"Demo_Idle", "Demo_Walk", "Demo_Attack", "Demo_Die"})
      EXPECT_GT(anim->GetClipLength(clip), 0) << clip;
    EXPECT_GE(fig->FindBone("fire"), 0);
    engine.Step(10);
    DrawList dl;
    DrawAnimated(dl);
    EXPECT_EQ(dl.sprites.size(), 7u);  // every bone but the hip and the fire point
    anim->SetFloat("speed", 1);
    engine.Step(2);
    EXPECT_EQ(anim->currentStateName(), "Walk");
    anim->SetTrigger("attack");
    engine.Step(30);  // the strike event at 0.4 s throws sparks
    EXPECT_EQ(sparks->particleCount(), 12);
    anim->SetBool("isDead", true);
    engine.Step(70);
    EXPECT_EQ(anim->currentStateName(), "Die");
    EXPECT_LT(fig->GetBoneWorldPosition("head").y, 1.0f);  // lying down
    // Empties the world while the content library and its templates still exist; as the later
    // local, content is destroyed before the engine.
    engine.world().DestroyEverything();
  }
  AnimationLibrary::Shared().Clear();
  AnimationLibrary::Shared().SetContentDir("");
}

}  // namespace
}  // namespace ww
