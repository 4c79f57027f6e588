/*
 * Polls four reward prefs every frame and, for the first one raised, sets its text, shows the
 * object and plays its animation. It only announces: no coins are added here.
 */
#include "battle_ui/gc_text_rewarded.h"

#include "battle_ui/ui_show.h"
#include "platform/animator.h"
#include "platform/reflection.h"

namespace wallward {

void GCTextRewarded::Update() {
  struct Reward {
    const char* flag;
    const char* text;
  };
  static constexpr Reward kRewards[] = {{keys::isRewardedVideo, "+500"},
                                        {keys::isRewardedCoinSmall, "+20000"},
                                        {keys::isRewardedCoinMedium, "+40000"},
                                        {keys::isRewardedCoinBig, "+80000"}};
  // One announcement per frame; the next pending one follows on the next frame.
  for (const Reward& r : kRewards) {
    // Table order is priority: with the video and the big pack both raised, +500 comes first and
    // +80000 a frame later.
    if (ui::Pref(r.flag) != 1) continue;
    // Without this reset the same entry would win every frame, restarting the animation and
    // holding back the entries below it.
    ui::SetPref(r.flag, 0);
    if (textRewarded) textRewarded->text = r.text;
    ui::Show(objRewarded);
    if (animTextRewarded) animTextRewarded->Play("FloatingText", 0);
    return;
  }
}

WW_COMPONENT(GCTextRewarded) {
  t.Field("objRewarded", &GCTextRewarded::objRewarded)
      .Field("animTextRewarded", &GCTextRewarded::animTextRewarded)
      .Field("textRewarded", &GCTextRewarded::textRewarded);
}

}  // namespace wallward
