// Scene and template descriptions as the content reader gets them from a file: parsed with
// the same bounds, then built into detached objects against the shipped templates.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/app_runner.h"
#include "platform/content.h"
#include "platform/json_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ww::ContentLibrary* shipped = [] {
    auto* lib = new ww::ContentLibrary(ww::DefaultContentDir());
    std::vector<ww::DataProblem> problems;
    lib->Open(problems);
    return lib;
  }();
  std::string error;
  auto j = ww::ParseJsonInput(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!j) return 0;
  // A template file is one object; a scene file holds "objects".
  ww::Json scene = j->is_object() && j->contains("objects") ? *j : ww::Json{{"objects", ww::Json::array({*j})}};
  std::vector<ww::GameObject*> roots;
  std::vector<std::unique_ptr<ww::GameObject>> owned;
  std::vector<ww::DataProblem> problems;
  shipped->BuildPrototype(scene, "fuzz", roots, owned, problems);
  for (auto& p : problems) (void)p.ToString();
  ww::FreeDetached(owned);
  return 0;
}
