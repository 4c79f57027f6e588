#pragma once
// A label that shows the cloud save's state in words: signed in or not, the last
// upload, the last problem. Sits on an object with a Text.
#include "platform/component.h"

namespace wallward {

class CloudStateText : public ww::Component {
 public:
  void Update() override;
};

}  // namespace wallward
