#pragma once
// Game content as data: project settings, templates and scene descriptions under
// content/. Every problem names the file, the object path, the component and field.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/reflection.h"

namespace ww {

class World;

struct DataProblem {
  std::string file;
  std::string object;     // path of names from the file's top level
  std::string component;  // type name, if any
  std::string field;
  std::string message;
  std::string ToString() const;
};

class ContentLibrary {
 public:
  // `root` is the content folder; an empty root gives an empty library (tests).
  explicit ContentLibrary(std::string root = "");
  ~ContentLibrary();
  ContentLibrary(const ContentLibrary&) = delete;
  ContentLibrary& operator=(const ContentLibrary&) = delete;

  // Reads project settings, the template index and the scene index. Templates are
  // built on first use; LoadAll builds all of them.
  bool Open(std::vector<DataProblem>& problems);
  bool LoadAllTemplates(std::vector<DataProblem>& problems);
  // Builds every scene description once without running it, and reports each reference
  // that a field list marks as required in a scene (TypeBuilder::RequiredInScene) and
  // that a scene leaves null. A scene marked `"fixture": true` (a test scene that holds
  // only what its tests need) is not held to the required references.
  bool ValidateAll(std::vector<DataProblem>& problems);

  const std::string& root() const { return root_; }

  // Layers and tags from project data.
  int LayerIndex(const std::string& name) const;  // -1 when unknown
  const std::string& LayerName(int index) const;
  const Json& project() const { return project_; }
  void SetProject(const Json& project);

  // Templates by name ("[Enemy] M2 Barbarian", "HealthBar").
  GameObject* FindTemplate(const std::string& name);
  bool HasTemplate(const std::string& name) const;
  std::vector<std::string> TemplateNames() const;
  // Adds a template from data (tests, tools); returns it or null with problems.
  GameObject* AddTemplate(const Json& description, const std::string& file, std::vector<DataProblem>& problems);

  // Scenes by name: explicit names, then numbered families (battles share one file).
  bool HasScene(const std::string& name) const;
  std::optional<Json> SceneDescription(const std::string& name, std::string& file) const;
  // The same, shared: a scene file is parsed once and kept while it stays unchanged on disk
  // (the last few files read), so switching back and forth does not parse it again.
  std::shared_ptr<const Json> SharedSceneDescription(const std::string& name, std::string& file) const;
  void AddScene(const std::string& name, Json description);
  std::vector<std::string> SceneFiles() const;

  // Builds a description into detached prototype objects (owned by the caller's list).
  bool BuildPrototype(const Json& description, const std::string& file, std::vector<GameObject*>& roots,
                      std::vector<std::unique_ptr<GameObject>>& owned, std::vector<DataProblem>& problems);

 private:
  struct Family {
    int from, to;
    std::string file;
  };
  GameObject* BuildTemplate(const std::string& name, std::vector<DataProblem>& problems);
  std::optional<Json> ReadJson(const std::string& file, std::vector<DataProblem>& problems) const;

  std::string root_;
  Json project_ = Json::object();
  std::vector<std::string> layers_;
  std::map<std::string, std::string> templateFiles_;  // name -> file
  std::map<std::string, Json> templateData_;          // registered from memory
  std::map<std::string, GameObject*> templates_;
  std::set<std::string> building_;
  std::vector<std::unique_ptr<GameObject>> owned_;
  std::map<std::string, std::string> sceneFiles_;
  std::map<std::string, Json> sceneData_;
  std::vector<Family> families_;
  struct ParsedFile {
    std::string path;
    // Modification time and size: a changed file is read again.
    long long modified = 0;
    uintmax_t size = 0;
    std::shared_ptr<const Json> json;
  };
  mutable std::vector<ParsedFile> parsed_;  // most recently used first
};

// Builds a scene into the world from its description (used by the scene manager).
bool BuildSceneIntoWorld(ContentLibrary& content, World& world, const Json& description, const std::string& file,
                         std::vector<DataProblem>& problems);

// Checks of content files the scene loader does not read (the game registers them from static
// initialisers); `wallward --validate-data` runs every one after the scenes and templates.
using ContentValidator = bool (*)(const std::string& contentDir, std::vector<DataProblem>& problems);
struct ContentValidatorRegistrar {
  ContentValidatorRegistrar(const char* name, ContentValidator check);
};
bool RunContentValidators(const std::string& contentDir, std::vector<DataProblem>& problems);

// Teardown of detached object trees (templates, prototypes).
void FreeDetached(std::vector<std::unique_ptr<GameObject>>& owned);

}  // namespace ww
