#pragma once
// The battle's state and the contract of everything that reacts to its changes.
#include <cstdint>

#include "platform/reflection.h"

namespace wallward {

enum class GameState : int32_t { Menu = 0, Playing = 1, GameOver = 2, Success = 3, Pause = 4 };

inline const ww::EnumNames& NamesOf(GameState) {
  static const ww::EnumNames names{{"Menu", 0}, {"Playing", 1}, {"GameOver", 2}, {"Success", 3}, {"Pause", 4}};
  return names;
}

class IListener {
 public:
  virtual ~IListener() = default;
  virtual void IPlay() = 0;
  virtual void ISuccess() = 0;
  virtual void IPause() = 0;
  virtual void IUnPause() = 0;
  virtual void IGameOver() = 0;
};

}  // namespace wallward
