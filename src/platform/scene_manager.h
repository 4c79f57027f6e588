#pragma once
// Scenes by name: immediate loads switch at the end of the frame; asynchronous loads
// report progress from 0 to 0.9, then switch when activation is allowed.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/reflection.h"

namespace ww {

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return scene_; }

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  int framesLoaded_ = 0;
};

class Engine;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  const std::string& activeSceneName() const { return active_; }
  bool HasScene(const std::string& name) const;
  // A request for an unknown scene is refused (returns false / a failed operation).
  bool LoadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  bool isSwitchPending() const { return pending_.has_value(); }

  // Where descriptions come from: the content library, or data registered by tests.
  void SetSource(std::function<std::optional<Json>(const std::string& name, std::string& file)> source) {
    source_ = std::move(source);
  }

  // End-of-frame work: advance asynchronous loads, perform a due switch.
  void EndOfFrame();
  // Switch now (start-up, tests). Returns false and keeps the current scene on error.
  bool SwitchNow(const std::string& name, std::string* error = nullptr);

  // Frames an asynchronous load takes to reach 0.9, so that progress bars move.
  int asyncLoadFrames = 6;

  // Work a scene can have done while an asynchronous load shows its progress (decoding
  // the pictures it will show, making its music): each preparer is called on the load's
  // first frame with the scene's name and description and asks the engine's services for
  // what it wants. The switch then waits until no service is still preparing, at most
  // maxPrepareSeconds of real time, so that the new scene's first frame finds it ready.
  using LoadPreparer = std::function<void(Engine&, const std::string& scene, const Json& description)>;
  static bool AddLoadPreparer(LoadPreparer preparer);
  double maxPrepareSeconds = 1.5;

  // The last switch, for frame statistics: when it was asked for (a load request, an
  // asynchronous load's activation, or SwitchNow itself), from and to which scene, and
  // whether the new scene has yet to finish its first frame.
  struct SwitchMark {
    std::chrono::steady_clock::time_point asked;
    std::string from, to;
    bool firstFrameDue = false;
  };
  SwitchMark& lastSwitch() { return lastSwitch_; }

 private:
  Engine& engine_;
  std::string active_;
  std::optional<std::string> pending_;
  std::optional<std::chrono::steady_clock::time_point> asked_;
  SwitchMark lastSwitch_;
  std::shared_ptr<AsyncOperation> async_;
  // The description an asynchronous load read ahead, for the switch to build from.
  std::string preparedName_, preparedFile_;
  std::shared_ptr<const Json> prepared_;
  std::chrono::steady_clock::time_point prepareStarted_;
  bool ServicesPreparing() const;
  std::function<std::optional<Json>(const std::string&, std::string&)> source_;
};

}  // namespace ww
