/*
 * Changes scenes at a frame's end. LoadScene and LoadSceneAsync just record what is wanted;
 * EndOfFrame advances the asynchronous load or takes up the pending name, and both paths end in
 * SwitchNow. That builds the new scene from its description before it destroys the old one, so a
 * failed build leaves the current scene running. A pending immediate load takes precedence over an
 * asynchronous one.
 */
#include "platform/scene_manager.h"

#include <cstdio>
#include <vector>

#include "platform/content.h"
#include "platform/engine.h"

namespace ww {

namespace {
// A function-local static is built on first use, so preparers can be registered from static
// initialisers in whatever order these run.
std::vector<SceneManager::LoadPreparer>& Preparers() {
  static std::vector<SceneManager::LoadPreparer> list;
  return list;
}
}  // namespace

bool SceneManager::AddLoadPreparer(LoadPreparer preparer) {
  Preparers().push_back(std::move(preparer));
  return true;
}

bool SceneManager::ServicesPreparing() const {
  for (const auto& s : engine_.services())
    if (s->preparing()) return true;
  return false;
}

bool SceneManager::HasScene(const std::string& name) const {
  ContentLibrary* c = engine_.content();
  return c && c->HasScene(name);
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    std::fprintf(stderr, "wallward: no scene named \"%s\"\n", name.c_str());
    return false;
  }
  pending_ = name;
  asked_ = std::chrono::steady_clock::now();
  return true;
}

// An unknown name yields a failed operation, not null, and leaves a load already under way
// untouched.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  if (!HasScene(name)) {
    std::fprintf(stderr, "wallward: no scene named \"%s\"\n", name.c_str());
    op->failed_ = true;
    return op;
  }
  // A newer request replaces an older one that has not switched yet.
  async_ = op;
  return op;
}

void SceneManager::EndOfFrame() {
  if (async_ && !pending_) {
    auto& op = *async_;
    // Reads once per load, and not at all when the same scene's description is still held from a
    // replaced request.
    if (op.framesLoaded_ == 0 && preparedName_ != op.scene_) {
      // Read the description during the loading frames rather than in the switch.
      ContentLibrary* content = engine_.content();
      std::string file;
      std::shared_ptr<const Json> desc = content ? content->SharedSceneDescription(op.scene_, file) : nullptr;
      prepared_ = desc;
      preparedName_ = desc ? op.scene_ : "";
      preparedFile_ = file;
    }
    if (op.framesLoaded_ == 0) {
      prepareStarted_ = std::chrono::steady_clock::now();
      if (prepared_ && preparedName_ == op.scene_)
        for (const LoadPreparer& p : Preparers()) p(engine_, op.scene_, *prepared_);
    }
    op.framesLoaded_ += 1;
    // With 6 frames progress goes 0.15, 0.3, 0.45 and so on up to the 0.9 cap; a count of 0 or
    // less is treated as 1.
    float target = 0.9f * float(op.framesLoaded_) / float(std::max(1, asyncLoadFrames));
    op.progress_ = std::min(0.9f, target);
    const bool waitForServices =
        ServicesPreparing() &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - prepareStarted_).count() < maxPrepareSeconds;
    if (op.progress_ >= 0.9f && op.allowSceneActivation && !waitForServices) {
      // op refers to the object async_ owns, so this copy keeps it alive after the reset.
      auto keep = async_;
      async_.reset();
      asked_ = std::chrono::steady_clock::now();
      if (SwitchNow(op.scene_)) {
        op.progress_ = 1.0f;
      } else {
        op.failed_ = true;
      }
      // Set on failure too, since a routine waiting on the operation resumes only once isDone() is
      // true.
      op.done_ = true;
      return;
    }
  }
  if (pending_) {
    std::string name = *pending_;
    // Cleared before the switch, so a LoadScene call made while it runs stays pending for the next
    // frame's end.
    pending_.reset();
    async_.reset();
    SwitchNow(name);
  }
}

bool SceneManager::SwitchNow(const std::string& name, std::string* error) {
  const auto asked = asked_.value_or(std::chrono::steady_clock::now());
  asked_.reset();
  ContentLibrary* content = engine_.content();
  std::string file;
  std::shared_ptr<const Json> desc;
  if (prepared_ && preparedName_ == name) {
    desc = prepared_;
    file = preparedFile_;
  } else if (content) {
    desc = content->SharedSceneDescription(name, file);
  }
  // Read-ahead data serves one switch at most, whichever scene that is; desc still shares
  // ownership of it.
  prepared_.reset();
  preparedName_.clear();
  if (!desc || !content) {
    if (error) *error = "no scene named \"" + name + "\"";
    std::fprintf(stderr, "wallward: no scene named \"%s\"\n", name.c_str());
    return false;
  }
  // Check the data before tearing the old scene down, so a broken scene never
  // leaves the player with nothing.
  std::vector<GameObject*> roots;
  std::vector<std::unique_ptr<GameObject>> owned;
  std::vector<DataProblem> problems;
  if (!content->BuildPrototype(*desc, file, roots, owned, problems)) {
    std::string msg;
    for (auto& p : problems) msg += p.ToString() + "\n";
    std::fprintf(stderr, "wallward: scene \"%s\" cannot be loaded:\n%s", name.c_str(), msg.c_str());
    if (error) *error = msg;
    FreeDetached(owned);
    return false;
  }
  engine_.world().DestroyAllExceptSurvivors();
  engine_.prefs().Commit();
  // Must precede the next line, as active_ still names the scene being left.
  lastSwitch_ = {asked, active_, name, engine_.stats().enabled};
  active_ = name;
  engine_.world().InstantiateMany(roots, false);
  FreeDetached(owned);
  engine_.NotifySceneChanged();
  return true;
}

}  // namespace ww
