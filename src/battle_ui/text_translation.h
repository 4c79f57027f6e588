#pragma once
// The Portuguese form of a fixed interface text, put in place when the device
// speaks Portuguese; every other device keeps the English text of the data.
#include <string>

#include "platform/component.h"

namespace wallward {

class TextTranslation : public ww::Component {
 public:
  std::string portuguese;

  void Awake() override;
};

}  // namespace wallward
