/*
 * Redeems a typed code against a downloaded list, with helpers that count characters, raise
 * letters and word the outcome.
 */
#include "extras/promo_code.h"

#include <climits>

#include "core/pref_keys.h"
#include "platform/preferences.h"

namespace wallward {

int CharacterCount(const std::string& utf8) {
  int n = 0;
  // Continuation bytes (10xxxxxx) are skipped, so a two-byte é counts once.
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string UpperCased(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

CodeOutcome RedeemPromoCode(const std::string& list, const std::string& code, ww::PreferenceStore& prefs) {
  if (CharacterCount(code) != kPromoCodeLength || list.find(code) == std::string::npos) return CodeOutcome::Invalid;
  if (prefs.HasKey(code)) return CodeOutcome::Expired;
  prefs.SetString(code, "CodeUsed");
  // Added in 64 bits and capped, so a balance near INT_MAX stops there instead of overflowing.
  long long coins = (long long)prefs.GetInt(keys::Coins, 0) + kPromoCodeCoins;
  prefs.SetInt(keys::Coins, coins > INT_MAX ? INT_MAX : int(coins));
  return CodeOutcome::Success;
}

const char* CodeOutcomeText(CodeOutcome outcome) {
  switch (outcome) {
    case CodeOutcome::Success: return "SUCCESS!";
    case CodeOutcome::Expired: return "EXPIRED...";
    case CodeOutcome::Invalid: return "INVALID...";
  }
  // Reached only by a value outside the enum.
  return "INVALID...";
}

}  // namespace wallward
