#pragma once
// Redeeming a promotional code against the studio's published list. A code counts
// once per device: its own preference key (value "CodeUsed") marks it spent.
#include <string>

namespace ww {
class PreferenceStore;
}

namespace wallward {

enum class CodeOutcome { Success, Expired, Invalid };

// Every code the studio hands out is this long, in characters.
inline constexpr int kPromoCodeLength = 13;
inline constexpr int kPromoCodeCoins = 15000;

// Checks `code` against the downloaded list and, when it is good and unspent, marks
// it spent and pays the coins. The store binds the key as a parameter, so any text
// the player typed is stored as it stands.
CodeOutcome RedeemPromoCode(const std::string& list, const std::string& code, ww::PreferenceStore& prefs);

// What the result line shows for an outcome.
const char* CodeOutcomeText(CodeOutcome outcome);

// Characters (UTF-8 code points) in a text.
int CharacterCount(const std::string& utf8);
// ASCII letters raised to capitals; every other byte kept.
std::string UpperCased(std::string text);

}  // namespace wallward
