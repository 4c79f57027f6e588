// The set-up the screenshot tools share: the shipped content, the headless services and a
// driver at 60 frames a second; a command that fails is reported and remembered.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/app_services.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/headless_driver.h"

namespace tools {

class DrivenShots {
 public:
  // `tool` names the program in its error lines; `options` says the screen to draw on.
  DrivenShots(std::string tool, std::string out, ww::AppOptions options) : tool_(std::move(tool)), out_(std::move(out)) {
    auto lib = std::make_unique<ww::ContentLibrary>(WALLWARD_CONTENT_DIR);
    std::vector<ww::DataProblem> problems;
    lib->Open(problems);
    for (auto& p : problems) std::fprintf(stderr, "%s\n", p.ToString().c_str());
    engine_.SetContent(std::move(lib));
    options.headless = true;
    options.contentDir = WALLWARD_CONTENT_DIR;
    ww::InstallServices(engine_, options);
    driver_ = std::make_unique<ww::HeadlessDriver>(engine_, 1.0f / 60);
    engine_.platform().OverrideLanguage(false);
  }
  ~DrivenShots() { engine_.world().DestroyEverything(); }
  DrivenShots(const DrivenShots&) = delete;
  DrivenShots& operator=(const DrivenShots&) = delete;

  bool ok() const { return ok_; }

 protected:
  void Run(const std::string& line) {
    ww::Json r = driver_->Execute(line);
    if (!r.value("ok", false)) {
      std::fprintf(stderr, "%s: %s -> %s\n", tool_.c_str(), line.c_str(), r.dump().c_str());
      ok_ = false;
    }
  }
  // Draws the screen into OUTPUT_FOLDER/file.
  void ShotAs(const std::string& file) { Run("screenshot " + out_ + "/" + file); }

  ww::Engine engine_;

 private:
  std::string tool_;
  std::string out_;
  bool ok_ = true;
  std::unique_ptr<ww::HeadlessDriver> driver_;
};

}  // namespace tools
