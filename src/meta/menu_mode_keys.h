#pragma once
// The kind-of-battle keys as the main menu writes them: the reset every time the menu
// opens, and the two automatic-play choices that every battle-loading button writes.
namespace wallward::menu_keys {

// "removeInterstitialAds" = 1, then 0 to every kind-of-battle key, so that nothing a
// special battle set leaks into the next battle started from the menu.
void ResetKindOfBattle();
// The "50%" choice: partial automatic play.
void SetPartialIdle();
// The "100%" choice: full automatic play.
void SetFullIdle();

}  // namespace wallward::menu_keys
