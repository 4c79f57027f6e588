/*
 * Checks that faulty animation data is reported with file, field and reason, and that good data
 * loads. The first tests hand JSON documents straight to an AnimationLibrary and read the list of
 * problems it fills. The ContentDir tests write small files into a temporary folder and run the
 * folder check on it, directly or through the command line, and the last test runs that check on
 * the shipped content. The wording of messages and the field paths are part of what is tested, so
 * changing either in the loader means changing it here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "anim_fixture.h"
#include "platform/anim_controller.h"
#include "platform/app_runner.h"

namespace ww {
namespace {

namespace fs = std::filesystem;

// Puts one problem on a line, both for searching in the tests and for showing what was reported
// when one fails.
std::string Describe(const std::vector<DataProblem>& problems) {
  std::string s;
  for (auto& p : problems) s += p.ToString() + "\n";
  return s;
}

// The field has to match exactly, while the message just has to contain the given text, so its
// wording around that text may change.
struct BadCase {
  const char* doc;
  const char* field;    // expected in the problem's field
  const char* message;  // expected in its message
};

TEST(AnimationData, FaultyDocumentsNameTheFieldAndLoadNothingBroken) {
  // Two valid clips shared by the controller cases, so that the fault under test lies in the
  // controller.
  const char* clips = R"("clips": [{"name": "A", "length": 1}, {"name": "B", "length": 0.5, "loop": true}])";
  // Wraps the inside of a controller into a whole document with those clips. A body of "states":
  // [] becomes a document whose controller C has an empty state list.
  auto ctrl = [&](const std::string& body) {
    return std::string("{") + clips + R"(, "controllers": [{"name": "C", )" + body + "}]}";
  };
  // Valid building blocks; the cases join them with commas and add the faulty part.
  const std::string states = R"("states": [{"name": "S", "clip": "A"}, {"name": "T", "clip": "B"}])";
  const std::string params =
      R"("parameters": [{"name": "go", "type": "trigger"}, {"name": "f", "type": "float"}, {"name": "b", "type": "bool"}])";
  // Field paths count from 0 and point at the innermost faulty entry. In the rotation case the
  // second key has a time but no angle, so the path ends in rotation[1]; in the offset case time
  // falls from 0.6 to 0.2 at the second key, so it ends in offset[1]. Of two entries with the same
  // name the second is blamed. A document that is not an object has no field to name, so its path
  // is empty.
  const std::vector<std::pair<std::string, BadCase>> cases = {
      {R"({"clips": [{"name": "X"}]})", {"", "clips[0].length", "missing"}},
      {R"({"clips": [{"name": "X", "length": -1}]})", {"", "clips[0].length", "negative"}},
      {R"({"clips": [{"name": "X", "length": "1"}]})", {"", "clips[0].length", "expected a number"}},
      {R"({"clips": [{"name": "X", "length": 1, "events": [{"time": 2, "operation": "Hit"}]}]})",
       {"", "clips[0].events[0].time", "outside the clip"}},
      {R"({"clips": [{"name": "X", "length": 1, "events": [{"time": 0.5}]}]})",
       {"", "clips[0].events[0].operation", "missing"}},
      {R"({"clips": [{"name": "X", "length": 1, "bones": {"arm": {"rotation": [[0, 1], [0.5]]}}}]})",
       {"", "clips[0].bones.arm.rotation[1]", "expected [time, degrees]"}},
      {R"({"clips": [{"name": "X", "length": 1, "bones": {"arm": {"offset": [[0.6, 0, 0], [0.2, 1, 1]]}}}]})",
       {"", "clips[0].bones.arm.offset[1]", "must not decrease"}},
      {R"({"clips": [{"name": "X", "length": 1, "lenght": 2}]})", {"", "clips[0].lenght", "unknown key"}},
      {R"({"clips": [{"name": "X", "length": 1}, {"name": "X", "length": 2}]})", {"", "clips[1].name", "already used"}},
      {ctrl(states + R"(, "defaultState": "Nope")"), {"", "controllers[0].defaultState", "unknown state \"Nope\""}},
      {ctrl(R"("states": [{"name": "S", "clip": "Missing"}])"), {"", "controllers[0].states[0].clip", "unknown clip"}},
      {ctrl(R"("states": [])"), {"", "controllers[0].states", "non-empty"}},
      {ctrl(params + ", " + states + R"(, "transitions": [{"from": "S", "to": "Q", "atEnd": true}])"),
       {"", "controllers[0].transitions[0].to", "unknown state \"Q\""}},
      {ctrl(params + ", " + states + R"(, "transitions": [{"from": "S", "to": "T"}])"),
       {"", "controllers[0].transitions[0]", "needs conditions"}},
      {ctrl(params + ", " + states +
            R"(, "transitions": [{"from": "*", "to": "T", "conditions": [{"parameter": "nope"}]}])"),
       {"", "controllers[0].transitions[0].conditions[0].parameter", "unknown parameter"}},
      {ctrl(
           params + ", " + states +
           R"(, "transitions": [{"from": "*", "to": "T", "conditions": [{"parameter": "f", "op": "==", "value": 1}]}])"),
       {"", "controllers[0].transitions[0].conditions[0]", "float condition"}},
      {ctrl(params + ", " + states +
            R"(, "transitions": [{"from": "*", "to": "T", "conditions": [{"parameter": "b", "value": 1}]}])"),
       {"", "controllers[0].transitions[0].conditions[0]", "true or false"}},
      {ctrl(R"("parameters": [{"name": "p", "type": "string"}], )" + states),
       {"", "controllers[0].parameters[0].type", "unknown type"}},
      {ctrl(R"("parameters": [{"name": "p", "type": "bool"}, {"name": "p", "type": "int"}], )" + states),
       {"", "controllers[0].parameters[1].name", "declared twice"}},
      {std::string("{") + clips + R"(, "overrides": [{"name": "O", "base": "Nope"}]})",
       {"", "overrides[0].base", "unknown controller"}},
      {R"({"controller": {}})", {"", "controller", "unknown key"}},
      {R"([1, 2])", {"", "", "holds an object"}},
  };
  for (auto& [doc, c] : cases) {
    // A new library for each case, so that names from an earlier document cannot clash with or
    // complete this one.
    AnimationLibrary lib;
    // Points away from the real content folder, so that what is found comes from the document
    // under test.
    lib.SetContentDir("/nonexistent-wallward-content");
    std::vector<DataProblem> problems;
    EXPECT_FALSE(lib.AddDocument(Json::parse(doc), "anim/bad.json", problems)) << doc;
    ASSERT_FALSE(problems.empty()) << doc;
    // A document may raise more than one problem; it is enough that one of them fits file, field
    // and message.
    bool found = false;
    for (auto& p : problems)
      found =
          found || (p.file == "anim/bad.json" && p.field == c.field && p.message.find(c.message) != std::string::npos);
    EXPECT_TRUE(found) << doc << "\n got: " << Describe(problems);
    // A faulty controller is not half-registered.
    EXPECT_EQ(lib.FindController("C"), nullptr) << doc;
    // The same for an override whose base is unknown.
    EXPECT_EQ(lib.FindController("O"), nullptr) << doc;
  }
}

TEST(AnimationData, ControllersMayUseClipsOfOtherFiles) {
  AnimationLibrary lib;
  lib.SetContentDir("/nonexistent-wallward-content");
  std::vector<DataProblem> problems;
  // The file with the controller comes first and its clip in the second, so clip names can be
  // resolved only after both files' clips are known.
  EXPECT_TRUE(lib.AddDocuments(
      {{"b.json", Json::parse(R"({"controllers": [{"name": "C", "states": [{"name": "S", "clip": "A"}]}]})")},
       {"a.json", Json::parse(R"({"clips": [{"name": "A", "length": 0.7}]})")}},
      problems))
      << Describe(problems);
  auto c = lib.FindController("C");
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->FindClip("A")->length, 0.7f);
}

// Gives a test its own content folder with the two subfolders the check reads, and removes it
// afterwards.
class ContentDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture do not share a folder.
    dir = fs::temp_directory_path() /
          ("wallward_anim_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left under the same name.
    fs::remove_all(dir);
    fs::create_directories(dir / "animation");
    fs::create_directories(dir / "templates");
  }
  void TearDown() override { fs::remove_all(dir); }
  // The stream is a temporary and closes at the end of the statement, so the text is written out
  // before the check reads it. It does not create folders: the one in rel has to exist.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  fs::path dir;
};

TEST_F(ContentDir, ValidationReportsFilesFieldsUnknownControllersAndOperations) {
  // Sound apart from the operation name, which no component offers.
  Write("animation/good.json",
        R"({"clips": [{"name": "A", "length": 1, "events": [{"time": 0.5, "operation": "NoSuchOperationAnywhere"}]}],
                                  "controllers": [{"name": "Good", "states": [{"name": "S", "clip": "A"}]}]})");
  Write("animation/broken.json", R"({"clips": [{"name": "B", "length": "x"}]})");
  // Cut off in the middle, so it fails as JSON before its fields can be looked at.
  Write("animation/notjson.json", R"({"clips": [)");
  // The root's animator names an unknown controller and the child's a known one, which also shows
  // that children are looked at.
  Write("templates/fig.json", R"({"name": "Fig", "components": [{"type": "Animator", "controller": "Gone"}],
                                  "children": [{"name": "Arm", "components": [{"type": "Animator", "controller": "Good"}]}]})");
  std::vector<DataProblem> problems;
  EXPECT_FALSE(ValidateAnimationContent(dir.string(), problems));
  std::string all = Describe(problems);
  EXPECT_NE(all.find("broken.json: object \"B\", field \"clips[0].length\": expected a number"), std::string::npos)
      << all;
  EXPECT_NE(all.find("notjson.json: not valid JSON"), std::string::npos) << all;
  EXPECT_NE(
      all.find("fig.json: object \"Fig\", component \"Animator\", field \"controller\": unknown controller \"Gone\""),
      std::string::npos)
      << all;
  EXPECT_NE(all.find("NoSuchOperationAnywhere"), std::string::npos) << all;
  // One problem each for the wrong length, the broken JSON, the unknown controller and the unknown
  // operation. One bad file does not keep the others from being checked.
  EXPECT_EQ(problems.size(), 4u) << all;  // the child's known controller is fine
}

TEST_F(ContentDir, ACleanFolderValidates) {
  // The same file as in the test before except for the operation, here one that is known.
  Write("animation/good.json",
        R"({"clips": [{"name": "A", "length": 1, "events": [{"time": 0.5, "operation": "Rebind"}]}],
                                  "controllers": [{"name": "Good", "states": [{"name": "S", "clip": "A"}]}]})");
  Write("templates/fig.json", R"({"name": "Fig", "components": [{"type": "Animator", "controller": "Good"}]})");
  std::vector<DataProblem> problems;
  EXPECT_TRUE(ValidateAnimationContent(dir.string(), problems)) << Describe(problems);
}

// The command line's data check covers the animation folder and the animators too.
TEST_F(ContentDir, ValidateDataReportsAnimationProblems) {
  // The command checks more than animations, so the folder also needs a project file and a scene
  // index. The real project file and an empty index give it nothing else to report.
  fs::copy_file(fs::path(WALLWARD_CONTENT_DIR) / "project.json", dir / "project.json");
  fs::create_directories(dir / "scenes");
  Write("scenes/index.json", R"({"scenes": {}})");
  // Returns the exit code and hands back the error output, with new streams on each call so that
  // the second run's text does not contain the first's.
  auto run = [&](std::string& errText) {
    std::istringstream in;
    std::ostringstream out, err;
    int rc = RunApp(ParseCommandLine({"--validate-data", "--content", dir.string()}), in, out, err);
    errText = err.str();
    return rc;
  };
  std::string err;
  // Has to pass before the faults are written, so that the exit code 1 below can be put down to
  // the two new files.
  EXPECT_EQ(run(err), 0) << err;
  Write("animation/broken.json", R"({"clips": [{"name": "B", "length": "x"}]})");
  Write("templates/fig.json", R"({"name": "Fig", "components": [{"type": "Animator", "controller": "Gone"}]})");
  EXPECT_EQ(run(err), 1);
  EXPECT_NE(err.find("broken.json: object \"B\", field \"clips[0].length\""), std::string::npos) << err;
  EXPECT_NE(err.find("unknown controller \"Gone\""), std::string::npos) << err;
}

TEST(AnimationData, ShippedContentValidates) {
  std::vector<DataProblem> problems;
  EXPECT_TRUE(ValidateAnimationContent(WALLWARD_CONTENT_DIR, problems)) << Describe(problems);
}

}  // namespace
}  // namespace ww
