/*
 * Loads templates and scenes from JSON, builds them as detached objects outside any world, and
 * collects what is wrong as DataProblem entries. Open only indexes the files; a template is built
 * on first request and then kept, while a scene's description is parsed when asked for.
 * FileBuilder does the building for both: Build for every top-level object first, SetFields once
 * after them. It may call back into BuildTemplate, so templates nest. Success is mostly judged by
 * whether the problem list grew during a call, so callers may pass a list that already has
 * entries.
 */
#include "platform/content.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/json_input.h"
#include "platform/world.h"

namespace fs = std::filesystem;

namespace ww {

// Empty parts are left out. A problem with only a file and a message reads "a.json: message"; one
// without a file starts with "<data>".
std::string DataProblem::ToString() const {
  std::string s = file.empty() ? "<data>" : file;
  if (!object.empty()) s += ": object \"" + object + "\"";
  if (!component.empty()) s += ", component \"" + component + "\"";
  if (!field.empty()) s += ", field \"" + field + "\"";
  return s + ": " + message;
}

// Parent and child are separate entries of the list, each with its own owner. All links are cut
// before the first object is freed, so none is destroyed while still tied to another.
void FreeDetached(std::vector<std::unique_ptr<GameObject>>& owned) {
  for (auto& o : owned) o->transform().SetParent(nullptr, false);
  owned.clear();
}

namespace {

// Build reports a key outside this set as unknown, so a new object key must be added here as well
// as handled there.
const std::set<std::string> kObjectKeys = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                           "scale", "components", "children", "template", "override"};

// Copies a detached tree into detached objects, references inside remapped.
GameObject* CloneDetached(const GameObject& src, GameObject* parent, std::vector<std::pair<Object*, Object*>>& map,
                          std::vector<std::unique_ptr<GameObject>>& owned) {
  // Each copy goes into owned before its children, and each original is paired with its copy in
  // map. The references inside still point at the source until RemapDetached runs over the
  // finished map.
  owned.push_back(std::make_unique<GameObject>(src.name));
  GameObject* copy = owned.back().get();
  copy->tag = src.tag;
  copy->layer = src.layer;
  copy->SetActive(src.activeSelf());
  copy->transform().setLocalPosition(src.transform().localPosition());
  copy->transform().setLocalRotation(src.transform().localRotation());
  copy->transform().setLocalScale(src.transform().localScale());
  if (parent) copy->transform().SetParent(&parent->transform(), false);
  map.emplace_back(const_cast<GameObject*>(&src), copy);
  for (auto& c : src.components()) {
    const ComponentType* t = c->type();
    // A component whose type is unregistered or has no clone function is left out of the copy and
    // of the map, so the remapping finds no counterpart for it.
    if (!t || !t->clone) continue;
    auto cc = t->clone(*c);
    Component* raw = copy->AttachComponent(std::move(cc));
    map.emplace_back(c.get(), raw);
  }
  for (Transform* child : src.transform().children()) CloneDetached(*child->gameObject(), copy, map, owned);
  return copy;
}

// Runs after the whole tree is cloned, because a component may refer to an object that is copied
// later than itself. The lookup answers null for an object outside the copied tree.
void RemapDetached(const std::vector<std::pair<Object*, Object*>>& pairs) {
  std::unordered_map<Object*, Object*> m(pairs.begin(), pairs.end());
  RemapFn fn = [&m](Object* o) -> Object* {
    auto it = m.find(o);
    return it == m.end() ? nullptr : it->second;
  };
  for (auto& [from, to] : pairs)
    if (auto* c = dynamic_cast<Component*>(to))
      if (const ComponentType* t = c->type())
        for (const FieldInfo* f : t->AllFields()) f->remap(*c, fn);
}

// Builds one file's objects in two passes: structure first, then fields, so that
// references to any object of the file resolve.
class FileBuilder : public LoadContext {
 public:
  // owned and problems are held by reference and must outlive the builder. templates is asked for
  // a template by name and may build it on the spot.
  FileBuilder(ContentLibrary& lib, std::string file, std::vector<std::unique_ptr<GameObject>>& owned,
              std::vector<DataProblem>& problems, std::function<GameObject*(const std::string&)> templates)
      : lib_(lib), file_(std::move(file)), owned_(owned), problems_(problems), templates_(std::move(templates)) {}

  GameObject* Build(const Json& j, GameObject* parent, const std::string& parentPath) {
    if (!j.is_object()) {
      Problem(parentPath, "", "", "an object description must be a JSON object, got " + JsonTypeName(j));
      return nullptr;
    }
    // A missing or non-string name becomes empty. That is allowed for a template instance, which
    // then keeps the template's name, but is reported for a plain object.
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    GameObject* go = nullptr;
    std::string path;
    if (j.contains("template")) {
      if (!j["template"].is_string()) {
        Problem(parentPath, "", "template", "expected a template name");
        return nullptr;
      }
      std::string tname = j["template"].get<std::string>();
      // The returned object belongs to the library. Only its clone goes into owned_ and gets
      // changed below, so the other users of the template see none of this.
      GameObject* t = templates_(tname);
      if (!t) {
        Problem(Join(parentPath, name.empty() ? tname : name), "", "template", "unknown template \"" + tname + "\"");
        return nullptr;
      }
      std::vector<std::pair<Object*, Object*>> map;
      go = CloneDetached(*t, parent, map, owned_);
      // This has to come before the description's own fields are loaded: those may refer to
      // objects outside the clone, for which this map has no entry.
      RemapDetached(map);
      if (!name.empty()) go->name = name;
    } else {
      if (name.empty()) {
        Problem(parentPath, "", "name", "every object needs a name");
        // The placeholder lets the build go on, so that one run also reports the problems further
        // down.
        name = "?";
      }
      owned_.push_back(std::make_unique<GameObject>(name));
      go = owned_.back().get();
      if (parent) go->transform().SetParent(&parent->transform(), false);
    }
    path = Join(parentPath, go->name);
    // Only objects without a parent are recorded. ResolveObjectPath starts its search from this
    // list, in file order.
    if (!parent) tops_.push_back(go);

    for (auto it = j.begin(); it != j.end(); ++it)
      if (!kObjectKeys.count(it.key())) Problem(path, "", it.key(), "unknown key");

    if (j.contains("tag")) {
      if (j["tag"].is_string()) go->tag = j["tag"].get<std::string>();
      else Problem(path, "", "tag", "expected a text");
    }
    if (j.contains("layer")) {
      const Json& l = j["layer"];
      // A layer is either a number from 0 to 31 or a name the library knows; the object keeps its
      // layer if neither fits.
      if (l.is_number_integer() && l >= 0 && l < 32) go->layer = l.get<int>();
      else if (l.is_string() && lib_.LayerIndex(l.get<std::string>()) >= 0)
        go->layer = lib_.LayerIndex(l.get<std::string>());
      else Problem(path, "", "layer", "unknown layer " + JsonText(l));
    }
    if (j.contains("active")) {
      if (j["active"].is_boolean()) go->SetActive(j["active"].get<bool>());
      else Problem(path, "", "active", "expected a boolean");
    }
    // Each of the three keys is optional. A value that cannot be read is reported and leaves the
    // transform as it was, which for a template instance is the template's value.
    auto vec = [&](const char* key, auto setter) {
      if (!j.contains(key)) return;
      Vec3 v;
      try {
        FieldCodec<Vec3>::Load(v, j[key], nullptr);
        setter(v);
      } catch (const DataError& e) {
        Problem(path, "", key, e.what());
      }
    };
    vec("position", [&](Vec3 v) { go->transform().setLocalPosition(v); });
    vec("rotation", [&](Vec3 v) { go->transform().setLocalEulerAngles(v); });
    vec("scale", [&](Vec3 v) {
      // A negative scale mirrors; a zero one flattens the object and everything under it.
      if (v.x == 0 || v.y == 0 || v.z == 0) Problem(path, "", "scale", "a scale of 0 flattens the object");
      else go->transform().setLocalScale(v);
    });

    if (j.contains("components")) {
      if (!j["components"].is_array()) {
        Problem(path, "", "components", "expected an array");
      } else {
        for (const Json& cj : j["components"]) AddComponent(go, path, cj);
      }
    }
    // Overrides come before the description's own children are attached, so an override path can
    // only reach objects that the template brought along. They come after the components, so an
    // override may also address one added just above.
    if (j.contains("override")) {
      if (!j["override"].is_array()) Problem(path, "", "override", "expected an array");
      else
        for (const Json& oj : j["override"]) Override(go, path, oj);
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) Problem(path, "", "children", "expected an array");
      else
        for (const Json& c : j["children"]) Build(c, go, path);
    }
    return go;
  }

  // Call once, after every Build of the file, since a field may name an object that stands later
  // in it. Entries load in the order they were queued, so where two set the same field of one
  // component, the later one wins.
  void SetFields() {
    for (auto& p : pending_) {
      const ComponentType* t = p.component->type();
      for (auto it = p.fields.begin(); it != p.fields.end(); ++it) {
        const std::string& key = it.key();
        // These keys were dealt with when the component was queued. A component field that has one
        // of these names cannot be set from data.
        if (key == "type" || key == "enabled" || key == "path") continue;
        const FieldInfo* f = t->FindField(key);
        if (!f) {
          Problem(p.path, t->name, key, "unknown field");
          continue;
        }
        // A bad value costs only its own field; the loop goes on so that all problems of the file
        // are listed together.
        try {
          f->load(*p.component, it.value(), this);
        } catch (const DataError& e) {
          Problem(p.path, t->name, key, e.what());
        } catch (const std::exception& e) {
          Problem(p.path, t->name, key, e.what());
        }
      }
    }
  }

  const std::vector<GameObject*>& tops() const { return tops_; }

  // Paths start at the top objects of this file. "Gate/Left" takes the top object named Gate and
  // looks for "Left" below it; "./Left" does the same from the first top object, whichever
  // component asks. "Gate" or "." alone gives the top object itself, and a path that leads nowhere
  // gives null.
  GameObject* ResolveObjectPath(const std::string& path) override {
    if (tops_.empty()) return nullptr;
    std::string rest;
    GameObject* root = nullptr;
    if (path == "." || path.rfind("./", 0) == 0) {
      root = tops_.front();
      rest = path.size() > 2 ? path.substr(2) : "";
    } else {
      size_t slash = path.find('/');
      std::string first = path.substr(0, slash);
      // With several top objects of one name the first in the file is taken, even if only a later
      // one has the rest of the path.
      for (GameObject* t : tops_)
        if (t->name == first) {
          root = t;
          break;
        }
      rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    }
    if (!root) return nullptr;
    if (rest.empty()) return root;
    Transform* t = root->transform().Find(rest);
    return t ? t->gameObject() : nullptr;
  }
  GameObject* ResolveTemplate(const std::string& name) override { return templates_(name); }
  int ResolveLayer(const std::string& name) override { return lib_.LayerIndex(name); }

 private:
  struct Pending {
    Component* component;
    // A copy of the description, so the entry does not depend on how long the source JSON lives.
    Json fields;
    std::string path;
  };
  // Top objects have an empty parent path and get no leading slash: "" and "Gate" give "Gate",
  // then "Gate" and "Left" give "Gate/Left".
  static std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "/" + b; }
  void Problem(const std::string& obj, const std::string& comp, const std::string& field, const std::string& msg) {
    problems_.push_back({file_, obj, comp, field, msg});
  }
  // Attaches the component at once, so later overrides and references can find it, but leaves its
  // fields to SetFields. A component that is refused here is never queued, so its fields are not
  // checked either.
  void AddComponent(GameObject* go, const std::string& path, const Json& cj) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      Problem(path, "", "components", "each component needs a \"type\"");
      return;
    }
    std::string tname = cj["type"].get<std::string>();
    const ComponentType* t = ComponentRegistry::Get().Find(tname);
    if (!t || !t->create) {
      Problem(path, tname, "", t ? "component type cannot be created" : "unknown component type");
      return;
    }
    // This also refuses a second component of the type when the first one came with the template;
    // such a component is changed through "override".
    if (t->onePerObject && go->GetComponentByTypeName(tname)) {
      Problem(path, tname, "", "an object can carry only one " + tname);
      return;
    }
    Component* c = go->AttachComponent(t->create());
    ApplyEnabled(c, path, cj);
    pending_.push_back({c, cj, path});
  }
  // Changes a component that is already there and never adds one. Without "path" the target is the
  // object itself; a path that is not a text is reported the same way as a child that is not
  // found.
  void Override(GameObject* go, const std::string& path, const Json& oj) {
    if (!oj.is_object() || !oj.contains("type") || !oj["type"].is_string()) {
      Problem(path, "", "override", "each override needs a \"type\"");
      return;
    }
    GameObject* target = go;
    std::string tpath = path;
    if (oj.contains("path")) {
      Transform* t = oj["path"].is_string() ? go->transform().Find(oj["path"].get<std::string>()) : nullptr;
      if (!t) {
        Problem(path, "", "override", "no child " + JsonText(oj["path"]));
        return;
      }
      target = t->gameObject();
      tpath = Join(path, oj["path"].get<std::string>());
    }
    std::string tname = oj["type"].get<std::string>();
    Component* c = target->GetComponentByTypeName(tname);
    if (!c) {
      Problem(tpath, tname, "", "the template has no such component to override");
      return;
    }
    ApplyEnabled(c, tpath, oj);
    pending_.push_back({c, oj, tpath});
  }
  // Runs at once and not with the fields. Both callers have already checked that "type" is a text,
  // which the message below relies on.
  void ApplyEnabled(Component* c, const std::string& path, const Json& cj) {
    if (!cj.contains("enabled")) return;
    if (cj["enabled"].is_boolean()) c->SetEnabled(cj["enabled"].get<bool>());
    else Problem(path, cj["type"].get<std::string>(), "enabled", "expected a boolean");
  }

  ContentLibrary& lib_;
  std::string file_;
  std::vector<std::unique_ptr<GameObject>>& owned_;
  std::vector<DataProblem>& problems_;
  std::function<GameObject*(const std::string&)> templates_;
  std::vector<GameObject*> tops_;
  std::vector<Pending> pending_;
};

}  // namespace

// The list is filled up to 32 entries, one for each layer number Build accepts. An empty entry is
// a layer without a name.
ContentLibrary::ContentLibrary(std::string root) : root_(std::move(root)) {
  layers_ = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  layers_.resize(32);
}

// templates_ holds plain pointers into owned_, so it is emptied before the objects go.
ContentLibrary::~ContentLibrary() {
  templates_.clear();
  FreeDetached(owned_);
}

// Returns nothing, with one problem added, both when the file cannot be opened and when it does
// not parse.
std::optional<Json> ContentLibrary::ReadJson(const std::string& file, std::vector<DataProblem>& problems) const {
  std::ifstream in(file);
  if (!in) {
    problems.push_back({file, "", "", "", "cannot read the file"});
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  auto j = ParseJsonInput(ss.str(), error);
  if (!j) problems.push_back({file, "", "", "", "not valid JSON: " + error});
  return j;
}

// A "layers" array replaces the built-in names as a whole. Given two names, layers 2 to 31 end up
// unnamed, and a built-in name such as "UI" is no longer found unless it is one of the two.
// Entries past 32 and entries that are not texts are ignored.
void ContentLibrary::SetProject(const Json& project) {
  project_ = project;
  if (project.contains("layers") && project["layers"].is_array()) {
    layers_.assign(32, "");
    for (size_t i = 0; i < project["layers"].size() && i < 32; ++i)
      if (project["layers"][i].is_string()) layers_[i] = project["layers"][i].get<std::string>();
  }
}

// Returns true when this call added no problem. Reading goes on after a bad entry, so the good
// ones are still indexed. An empty root means there is no content directory, and descriptions then
// come only from AddTemplate and AddScene.
bool ContentLibrary::Open(std::vector<DataProblem>& problems) {
  size_t before = problems.size();
  if (root_.empty()) return true;
  std::string projectFile = root_ + "/project.json";
  if (!fs::exists(projectFile)) {
    // No project settings: the built-in layer names stand.
  } else if (auto p = ReadJson(projectFile, problems)) {
    if (p->contains("layers") && (!(*p)["layers"].is_array() || (*p)["layers"].size() > 32))
      problems.push_back({projectFile, "", "", "layers", "expected an array of at most 32 names"});
    SetProject(*p);
  }
  // Templates: every .json under templates/, named by its top-level object.
  std::string tdir = root_ + "/templates";
  if (fs::is_directory(tdir)) {
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(tdir))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no fixed order. Sorting makes the same file win each time when two
    // claim one template name.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
      auto j = ReadJson(f.string(), problems);
      if (!j) continue;
      if (!j->is_object() || !j->contains("name") || !(*j)["name"].is_string()) {
        problems.push_back({f.string(), "", "", "name", "a template file holds one object with a name"});
        continue;
      }
      std::string name = (*j)["name"].get<std::string>();
      if (templateFiles_.count(name)) {
        problems.push_back({f.string(), name, "", "", "template name already used by " + templateFiles_[name]});
        continue;
      }
      // Only the name and the file are kept; the text is read again when the template is built.
      templateFiles_[name] = f.string();
    }
  }
  // Scenes: index.json names files; families map number ranges to one file.
  std::string indexFile = root_ + "/scenes/index.json";
  if (fs::exists(indexFile)) {
    if (auto idx = ReadJson(indexFile, problems)) {
      if (idx->contains("scenes") && (*idx)["scenes"].is_object())
        for (auto it = (*idx)["scenes"].begin(); it != (*idx)["scenes"].end(); ++it) {
          if (!it.value().is_string()) {
            problems.push_back({indexFile, "", "", "scenes." + it.key(), "expected a file name"});
            continue;
          }
          sceneFiles_[it.key()] = root_ + "/scenes/" + it.value().get<std::string>();
        }
      if (idx->contains("families") && (*idx)["families"].is_array())
        for (const Json& f : (*idx)["families"]) {
          if (!f.is_object() || !f.value("from", Json()).is_number_integer() ||
              !f.value("to", Json()).is_number_integer() || !f.value("file", Json()).is_string()) {
            problems.push_back({indexFile, "", "", "families", "each family needs integer from, to and a file"});
            continue;
          }
          // The starting values make a failed conversion fail the range check below. If "from"
          // throws, it stays 0 and is under 1; if "from" is 3 and "to" throws, "to" stays -1 and
          // is below it.
          int from = 0, to = -1;
          try {
            from = JsonNumberAsInt(f["from"]);
            to = JsonNumberAsInt(f["to"]);
          } catch (const DataError&) {
          }
          if (from < 1 || from > to) {
            problems.push_back(
                {indexFile, "", "", "families", "a family runs from a level number >= 1 to one not below it"});
            continue;
          }
          families_.push_back({from, to, root_ + "/scenes/" + f["file"].get<std::string>()});
        }
    }
  }
  return problems.size() == before;
}

int ContentLibrary::LayerIndex(const std::string& name) const {
  // Unnamed layers are stored as empty texts, so without this check an empty name would match the
  // first of them: layer 3 in the built-in list.
  if (name.empty()) return -1;
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == name) return int(i);
  return -1;
}

const std::string& ContentLibrary::LayerName(int index) const {
  // The function returns a reference, so the answer for an index out of range must outlive the
  // call.
  static const std::string none;
  return index >= 0 && index < int(layers_.size()) ? layers_[size_t(index)] : none;
}

bool ContentLibrary::HasTemplate(const std::string& name) const {
  return templates_.count(name) || templateFiles_.count(name) || templateData_.count(name);
}

std::vector<std::string> ContentLibrary::TemplateNames() const {
  // One template can be in more than one map, for example indexed and built. The set lists it once
  // and sorts the names.
  std::set<std::string> names;
  for (auto& [n, f] : templateFiles_) names.insert(n);
  for (auto& [n, f] : templateData_) names.insert(n);
  for (auto& [n, f] : templates_) names.insert(n);
  return {names.begin(), names.end()};
}

// For callers without a problem list: problems go to stderr. Only a successful build is kept, so
// asking again for a broken template builds it again and prints the problems again.
GameObject* ContentLibrary::FindTemplate(const std::string& name) {
  auto it = templates_.find(name);
  if (it != templates_.end()) return it->second;
  std::vector<DataProblem> problems;
  GameObject* t = BuildTemplate(name, problems);
  for (auto& p : problems) std::fprintf(stderr, "wallward: %s\n", p.ToString().c_str());
  return t;
}

GameObject* ContentLibrary::BuildTemplate(const std::string& name, std::vector<DataProblem>& problems) {
  auto it = templates_.find(name);
  if (it != templates_.end()) return it->second;
  std::optional<Json> j;
  std::string file;
  // A description added in code wins over a file that has the same template name.
  if (auto d = templateData_.find(name); d != templateData_.end()) {
    j = d->second;
    file = "<template " + name + ">";
  } else if (auto f = templateFiles_.find(name); f != templateFiles_.end()) {
    file = f->second;
    j = ReadJson(file, problems);
  }
  if (!j) return nullptr;
  // If A uses B and B uses A, the inner request for A ends here instead of recursing without end.
  // The problem it adds makes B fail, and then A.
  if (building_.count(name)) {
    problems.push_back({file, name, "", "template", "template contains itself"});
    return nullptr;
  }
  building_.insert(name);
  size_t before = problems.size();
  std::vector<std::unique_ptr<GameObject>> owned;
  FileBuilder b(*this, file, owned, problems,
                [this, &problems](const std::string& n) { return BuildTemplate(n, problems); });
  GameObject* root = b.Build(*j, nullptr, "");
  // The name stays in building_ during this step, because a field can ask for a template as well.
  // A field that names the template being built is therefore reported as a template containing
  // itself.
  b.SetFields();
  building_.erase(name);
  // One problem anywhere discards the whole template, including problems of a nested template that
  // was built along the way.
  if (!root || problems.size() != before) {
    FreeDetached(owned);
    return nullptr;
  }
  // Templates are stored inactive-agnostic: their own active flag is what copies get.
  for (auto& o : owned) owned_.push_back(std::move(o));
  // Moving the owners does not move the objects, so root still points at the right one.
  templates_[name] = root;
  return root;
}

GameObject* ContentLibrary::AddTemplate(const Json& description, const std::string& file,
                                        std::vector<DataProblem>& problems) {
  if (!description.is_object() || !description.contains("name") || !description["name"].is_string()) {
    problems.push_back({file, "", "", "name", "a template needs a name"});
    return nullptr;
  }
  std::string name = description["name"].get<std::string>();
  // The description must be stored and the built entry dropped before the build, or BuildTemplate
  // would return the old object. Objects of the old version stay in owned_ until the library is
  // destroyed, so pointers to them remain valid, and templates already built from it keep their
  // copies.
  templateData_[name] = description;
  templates_.erase(name);
  return BuildTemplate(name, problems);
}

bool ContentLibrary::LoadAllTemplates(std::vector<DataProblem>& problems) {
  size_t before = problems.size();
  // TemplateNames returns its own list, so the maps may change while the templates are built.
  for (auto& n : TemplateNames()) BuildTemplate(n, problems);
  return problems.size() == before;
}

namespace {
// The file a scene's description is read from: its own, or its numbered family's; "" for none.
template <class Files, class Families>
std::string ScenePathIn(const Files& sceneFiles, const Families& families, const std::string& name) {
  // An exact name wins over a family, so one level of a range can have its own file.
  if (auto it = sceneFiles.find(name); it != sceneFiles.end()) return it->second;
  // Numbered scenes: the decimal number, no sign, no leading zeros.
  bool numeric = !name.empty() && name.size() < 9 && name[0] != '0' &&
                 std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!numeric) return "";
  // At most eight digits get here, so the value fits an int. With a family from 10 to 20, "12"
  // gives that family's file, while "012" and "0" were turned away above. Where ranges overlap,
  // the first family listed wins.
  int n = std::stoi(name);
  for (auto& f : families)
    if (n >= f.from && n <= f.to) return f.file;
  return "";
}
}  // namespace

bool ContentLibrary::HasScene(const std::string& name) const {
  // Where the description would come from, without reading it: a scene file is parsed once,
  // when the scene is built (the menu's is hundreds of kilobytes).
  return sceneData_.count(name) || sceneFiles_.count(name) || !ScenePathIn(sceneFiles_, families_, name).empty();
}

void ContentLibrary::AddScene(const std::string& name, Json description) { sceneData_[name] = std::move(description); }

// Gives the caller a copy of its own to change. file is set for messages and stays untouched when
// the scene is unknown.
std::optional<Json> ContentLibrary::SceneDescription(const std::string& name, std::string& file) const {
  if (auto it = sceneData_.find(name); it != sceneData_.end()) {  // one copy, not two
    file = "<scene " + name + ">";
    return it->second;
  }
  std::shared_ptr<const Json> j = SharedSceneDescription(name, file);
  if (!j) return std::nullopt;
  return *j;
}

// A null pointer means the scene is unknown. A pointer to a null JSON value means the scene is
// known but its file could not be read or parsed, so callers must tell the two apart.
std::shared_ptr<const Json> ContentLibrary::SharedSceneDescription(const std::string& name, std::string& file) const {
  if (auto it = sceneData_.find(name); it != sceneData_.end()) {
    file = "<scene " + name + ">";
    return std::make_shared<const Json>(it->second);
  }
  const std::string path = ScenePathIn(sceneFiles_, families_, name);
  if (path.empty()) return nullptr;
  file = path;
  // The battle files a player goes back and forth between. A large file (the menu's) is not
  // kept: its parsed tree takes megabytes for the few milliseconds a parse costs.
  constexpr size_t kKept = 3;
  constexpr uintmax_t kLargestKept = 256 * 1024;
  // The error_code forms report a missing file without throwing. If size or time cannot be had,
  // the file is neither taken from the cache nor put into it.
  std::error_code sizeError, timeError;
  const uintmax_t size = fs::file_size(path, sizeError);
  const long long modified = static_cast<long long>(fs::last_write_time(path, timeError).time_since_epoch().count());
  const bool stamped = !sizeError && !timeError;
  // parsed_ is ordered by use, latest first. A hit needs the same time and the same size, so an
  // edited file is parsed again without a restart.
  for (size_t i = 0; i < parsed_.size(); ++i)
    if (parsed_[i].path == path) {
      if (stamped && parsed_[i].modified == modified && parsed_[i].size == size) {
        // Brings the hit to the front and keeps the order of the rest: with i = 2, a, b, c becomes
        // c, a, b.
        std::rotate(parsed_.begin(), parsed_.begin() + long(i), parsed_.begin() + long(i) + 1);
        return parsed_.front().json;
      }
      // The outdated entry goes before the file is read again, so a path has at most one entry.
      parsed_.erase(parsed_.begin() + long(i));
      break;
    }
  std::vector<DataProblem> problems;
  auto j = ReadJson(path, problems);
  for (auto& p : problems) std::fprintf(stderr, "wallward: %s\n", p.ToString().c_str());
  if (!j) return std::make_shared<const Json>();  // a known scene whose file is broken: the build reports it
  auto shared = std::make_shared<const Json>(std::move(*j));
  if (stamped && size <= kLargestKept) {
    // The entry used longest ago sits at the back and is dropped first. Callers that still hold
    // its pointer keep the description alive.
    parsed_.insert(parsed_.begin(), {path, modified, size, shared});
    if (parsed_.size() > kKept) parsed_.pop_back();
  }
  return shared;
}

// A family's file serves many level numbers but is listed once, so validation reads it once.
std::vector<std::string> ContentLibrary::SceneFiles() const {
  std::set<std::string> files;
  for (auto& [n, f] : sceneFiles_) files.insert(f);
  for (auto& f : families_) files.insert(f.file);
  return {files.begin(), files.end()};
}

bool ContentLibrary::BuildPrototype(const Json& description, const std::string& file, std::vector<GameObject*>& roots,
                                    std::vector<std::unique_ptr<GameObject>>& owned,
                                    std::vector<DataProblem>& problems) {
  // The objects stay outside any world. owned may hold objects even when the result is false, and
  // the caller must pass it to FreeDetached in both cases; the pointers in roots end with it.
  size_t before = problems.size();
  if (!description.is_object() || !description.contains("objects") || !description["objects"].is_array()) {
    problems.push_back({file, "", "", "objects", "a scene description holds an array \"objects\""});
    return false;
  }
  for (auto it = description.begin(); it != description.end(); ++it)
    if (it.key() != "objects" && it.key() != "comment" && it.key() != "fixture")
      problems.push_back({file, "", "", it.key(), "unknown key"});
  if (description.contains("fixture") && !description["fixture"].is_boolean())
    problems.push_back({file, "", "", "fixture", "expected a boolean"});
  FileBuilder b(*this, file, owned, problems,
                [this, &problems](const std::string& n) { return BuildTemplate(n, problems); });
  // All objects of the scene must exist before the fields are set, since a reference may cross
  // from one top object to another.
  for (const Json& o : description["objects"]) b.Build(o, nullptr, "");
  b.SetFields();
  roots = b.tops();
  return problems.size() == before;
}

namespace {
// A reference that its field list marks as required and that the scene left null (or
// pointed at nothing): in play it would quietly skip whatever it was there for.
void CheckRequiredReferences(const GameObject& go, const std::string& file, std::vector<DataProblem>& problems) {
  // Uses the field's own save function: a reference that is not set is written as a JSON null, so
  // no knowledge of the field's type is needed here.
  for (const auto& c : go.components()) {
    const ComponentType* t = c->type();
    if (!t) continue;
    for (const FieldInfo* f : t->AllFields())
      if (f->requiredInScene && f->save(*c).is_null())
        problems.push_back({file, go.Path(), t->name, f->name, "required reference is not set"});
  }
  for (Transform* child : go.transform().children()) CheckRequiredReferences(*child->gameObject(), file, problems);
}

void ValidateScene(ContentLibrary& lib, const Json& description, const std::string& file,
                   std::vector<DataProblem>& problems) {
  // The build has to be the first condition. Only after it succeeds is the description known to be
  // an object with a boolean "fixture", if it has one, which value() depends on. A scene marked as
  // a fixture is still built but may leave required references empty.
  std::vector<GameObject*> roots;
  std::vector<std::unique_ptr<GameObject>> owned;
  // A scene with problems of its own is reported for those; its references may be off.
  if (lib.BuildPrototype(description, file, roots, owned, problems) && !description.value("fixture", false))
    for (const GameObject* root : roots) CheckRequiredReferences(*root, file, problems);
  FreeDetached(owned);
}
}  // namespace

// Reads each scene file directly, past the cache of parsed scenes, and goes on after a failure so
// that one run lists the problems of all content.
bool ContentLibrary::ValidateAll(std::vector<DataProblem>& problems) {
  size_t before = problems.size();
  LoadAllTemplates(problems);
  for (const std::string& file : SceneFiles()) {
    auto j = ReadJson(file, problems);
    if (j) ValidateScene(*this, *j, file, problems);
  }
  for (auto& [name, j] : sceneData_) ValidateScene(*this, j, "<scene " + name + ">", problems);
  return problems.size() == before;
}

bool BuildSceneIntoWorld(ContentLibrary& content, World& world, const Json& description, const std::string& file,
                         std::vector<DataProblem>& problems) {
  std::vector<GameObject*> roots;
  std::vector<std::unique_ptr<GameObject>> owned;
  // Nothing enters the world unless the whole description was built without a problem. The
  // detached objects serve only as the source for InstantiateMany and are freed either way.
  bool ok = content.BuildPrototype(description, file, roots, owned, problems);
  if (ok) world.InstantiateMany(roots, false);
  FreeDetached(owned);
  return ok;
}

namespace {
std::vector<std::pair<std::string, ContentValidator>>& ContentValidators() {
  // A local static is created on first use, so registrars that run during static initialisation of
  // other source files find the list ready in whatever order they come.
  static std::vector<std::pair<std::string, ContentValidator>> checks;
  return checks;
}
}  // namespace

ContentValidatorRegistrar::ContentValidatorRegistrar(const char* name, ContentValidator check) {
  ContentValidators().emplace_back(name, check);
}

bool RunContentValidators(const std::string& contentDir, std::vector<DataProblem>& problems) {
  bool ok = true;
  // The call stands before "&& ok" on purpose: the other way round, the first failure would skip
  // the remaining validators and their problems.
  for (const auto& [name, check] : ContentValidators()) ok = check(contentDir, problems) && ok;
  return ok;
}

}  // namespace ww
