// Lines of the headless driver's protocol against the first story battle. Commands that
// advance frames or write files are left out: the parser and the field and operation
// paths are what is under test, and a hostile "run 1e6" is slow by design, not a fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app_runner.h"
#include "platform/app_services.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/headless_driver.h"
#include "platform/json_input.h"

namespace {
ww::Engine* MakeEngine() {
  auto* engine = new ww::Engine();
  auto content = std::make_unique<ww::ContentLibrary>(ww::DefaultContentDir());
  std::vector<ww::DataProblem> problems;
  content->Open(problems);
  engine->SetContent(std::move(content));
  ww::AppOptions opts;
  opts.headless = true;
  opts.contentDir = ww::DefaultContentDir();
  ww::InstallServices(*engine, opts);
  ww::RunSceneStartHooks(*engine, "1");
  engine->scenes().SwitchNow("1");
  engine->Step(2, 1.0f / 60);
  return engine;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ww::Engine* engine = MakeEngine();
  static const std::set<std::string> kSkipped = {"step", "run", "swipe", "load", "screenshot", "quit"};
  ww::HeadlessDriver driver(*engine, 1.0f / 60);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> words;
    try {
      words = ww::HeadlessDriver::Split(line);
    } catch (const std::exception&) {
    }
    if (!words.empty() && kSkipped.count(words[0])) continue;
    (void)ww::JsonText(driver.Execute(line));
  }
  return 0;
}
