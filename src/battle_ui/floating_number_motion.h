#pragma once
// What keeps a battle's damage numbers readable when many land together. Sits on the
// pooled floating-text object beside its FloatingText. A number shown at the very spot
// of another in the same frame, in the same colour and size (one target struck by
// several arrows at once), is added into that one instead of drawn over it. Any other
// number that would start on top of one still showing takes the next free line above
// it (then beside it); all rise at one steady pace, so none comes to cover another.
// Each number then fades and gives itself back to the pool.
//
// Numbers about one enemy are kept few: a hit on it soon after another of the same
// colour and size adds into that number, and when it has `maxPerOwner` numbers showing
// the oldest fades out quickly to make room, so a crowd under fire shows a few growing
// sums rather than a wall of numbers.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace ww {
class Text;
}

namespace wallward {

class FloatingText;

class FloatingNumberMotion : public ww::Component {
 public:
  float lifeTime = 1.1f;      // seconds from showing to gone
  float fadeTime = 0.4f;      // the last part of the life, in which it fades out
  float rise = 0.9f;          // world units risen over the life (easing out)
  float lineSpacing = 1.05f;  // one line is the font size times this
  int lanesUp = 4;            // lines stacked above the spot before moving aside
  float mergeWindow = 0.3f;   // seconds in which a hit on the same enemy adds into its last number
  int maxPerOwner = 3;        // numbers about one enemy showing at once (besides one fading out)
  float quickFade = 0.15f;    // the fade of a number making room for a newer one

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // Where the number is pinned now, and where it was first asked to show.
  ww::Vec2 anchor() const { return anchor_; }
  int lane() const { return lane_; }
  float age() const { return age_; }
  // Fading out early to make room for newer numbers about the same enemy.
  bool makingRoom() const { return retireLeft_ >= 0; }
  const void* owner() const;

 private:
  // The numbers on screen, so a new one looks at its neighbours without searching the scene.
  static std::vector<FloatingNumberMotion*>& Shown();
  void Begin();
  bool MergeIntoNeighbour();
  bool MergeIntoOwnersLast();
  void MakeRoomAmongOwners();
  void TakeFreeLane();
  float LineHeightWorld() const;
  ww::Vec2 LaneOffset() const;
  ww::Vec2 Risen() const;
  void Place();

  FloatingText* text_ = nullptr;
  ww::Vec2 anchor_;
  ww::Vec2 lastWritten_;
  ww::Color baseColor_;
  ww::Color baseOutline_;
  int64_t shownFrame_ = -1;
  float age_ = 0;
  float retireLeft_ = -1;  // seconds of the quick fade left; negative while not making room
  int lane_ = 0;
  float line_ = 0.5f;
  bool live_ = false;
};

}  // namespace wallward
