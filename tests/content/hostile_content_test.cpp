// Content written by someone careless or hostile: every bad value is a problem that names
// the file and the field, never a crash, a wrapped number or a level that never ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content.h"
#include "platform/json_input.h"
#include "platform/reflection.h"

namespace fs = std::filesystem;

namespace {

// Wraps one object's text in a one-entry "objects" list, parses it and returns the problems found
// while building it. Text the reader refuses comes back as a single problem carrying the reader's
// reason, so a too deeply nested object is checked the same way as a bad field.
std::vector<ww::DataProblem> Build(const std::string& objectJson) {
  ww::ContentLibrary lib;
  std::vector<ww::DataProblem> problems;
  std::string why;
  auto j = ww::ParseJsonInput("{\"objects\": [" + objectJson + "]}", why);
  if (!j) return {{"fixture", "", "", "", why}};
  std::vector<ww::GameObject*> roots;
  std::vector<std::unique_ptr<ww::GameObject>> owned;
  lib.BuildPrototype(*j, "fixture.json", roots, owned, problems);
  // The built objects are released while the library that made them is still alive; only the
  // problems leave this function.
  ww::FreeDetached(owned);
  return problems;
}

// Joins the problems into one text, so a case can look for its words without knowing which problem
// holds them. No problems gives an empty text, which fails every case that expects words.
std::string All(const std::vector<ww::DataProblem>& problems) {
  std::string s;
  for (auto& p : problems) s += p.ToString() + "\n";
  return s;
}

// An empty expect means the text must parse; otherwise it must be refused with a reason containing
// those words. The bracket cases are a pair: 100000 real levels are refused, while as many
// brackets inside a string are plain characters.
TEST(HostileJson, EveryReadErrorIsAnsweredAndNestingIsBounded) {
  struct Case {
    std::string text, expect;
  } cases[] = {
      {"{\"a\": 1e400}", "number overflow"},
      {"{\"a\": ", "parse error"},
      {std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 64"},
      {"{\"s\": \"" + std::string(100000, '[') + "\"}", ""},  // brackets inside a text do not nest
  };
  for (auto& c : cases) {
    std::string why;
    auto j = ww::ParseJsonInput(c.text, why);
    if (c.expect.empty()) {
      EXPECT_TRUE(j.has_value()) << why;
    } else {
      EXPECT_FALSE(j.has_value());
      EXPECT_NE(why.find(c.expect), std::string::npos) << why;
    }
  }
}

// An int needs a whole number within 32 bits: 2147483647.0 passes, 2.5 does not, and 4294967299
// (2^32 + 3) must be refused instead of wrapping to 3. A float may lose precision, so
// 18446744073709551615 passes, but -3.4e39 is ten times past its range.
TEST(HostileJson, NumbersAreRangeCheckedBeforeConversion) {
  struct Case {
    const char* json;
    bool intOk, floatOk;
  } cases[] = {
      {"3e9", false, true},        {"1e300", false, false},     {"18446744073709551615", false, true},
      {"4294967299", false, true}, {"-2147483648", true, true}, {"2147483647.0", true, true},
      {"2.5", false, true},        {"-3.4e39", false, false},
  };
  for (auto& c : cases) {
    ww::Json j = ww::Json::parse(c.json);
    int i = 7;
    float f = 7;
    bool intOk = true, floatOk = true;
    // Each codec has its own try block, so a refusal by the int codec does not skip the float
    // check.
    try {
      ww::FieldCodec<int>::Load(i, j, nullptr);
    } catch (const ww::DataError&) {
      intOk = false;
    }
    try {
      ww::FieldCodec<float>::Load(f, j, nullptr);
    } catch (const ww::DataError&) {
      floatOk = false;
    }
    EXPECT_EQ(intOk, c.intOk) << c.json;
    EXPECT_EQ(floatOk, c.floatOk) << c.json;
  }
}

// The first object is stopped by the reader, the others while they are built. Layer 4294967299
// would wrap to 3 in 32 bits and look like an ordinary layer, so the message must show that it was
// refused as it stands.
TEST(HostileContent, BadObjectsAreProblemsNamingTheField) {
  struct Case {
    std::string object, expect;
  } cases[] = {
      {R"({"name": "A", "layer": )" + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper"},
      {R"({"name": "A", "layer": 4294967299})", "field \"layer\": unknown layer"},
      {R"({"name": "A", "position": [1e300, 0]})", "field \"position\""},
      {R"({"name": "A", "scale": [0, 1, 1]})", "field \"scale\": a scale of 0"},
      {R"({"name": "A", "components": [{"type": "Rigidbody2D"}, {"type": "Rigidbody2D"}]})", "only one Rigidbody2D"},
      {R"({"name": "A", "components": [{"type": "Camera", "orthographicSize": 0}]})",
       "field \"orthographicSize\": must be from"},
      {R"({"name": "A", "components": [{"type": "Rigidbody2D", "bodyType": 77}]})",
       "field \"bodyType\": unknown value 77"},
  };
  // The failure message cuts the object to 120 characters, because the first one holds 200000
  // brackets.
  for (auto& c : cases) {
    std::string got = All(Build(c.object));
    EXPECT_NE(got.find(c.expect), std::string::npos) << c.object.substr(0, 120) << "\n" << got;
  }
}

// The game's own tuning fields: each value that would break a level is refused.
TEST(HostileContent, LevelAndFortressValuesThatBreakABattleAreRefused) {
  // Puts one field into a level with a single wave and a single spawn, so the field under test is
  // the only part that varies between the spawn cases.
  auto spawn = [](const std::string& field) {
    return R"({"name": "Level 1", "components": [{"type": "LevelWave", "level": 1, "Waves": [{"wait": 1, "enemySpawns": [{)" +
           field + "}]}]}]}";
  };
  // The two numberEnemy values and the two rate values lie on opposite sides of the allowed range
  // and expect the same words, so both the lower and the upper limit are covered.
  struct Case {
    std::string object, expect;
  } cases[] = {
      {spawn(R"("numberEnemy": -1)"), "numberEnemy: must be from 0"},
      {spawn(R"("numberEnemy": 2147483647)"), "numberEnemy: must be from 0"},
      {spawn(R"("rate": -2)"), "rate: must be from 0"},
      {spawn(R"("rate": 1e9)"), "rate: must be from 0"},
      {R"({"name": "Level 2", "components": [{"type": "LevelWave", "level": 2, "Waves": []}]})",
       "field \"Waves\": must not be empty"},
      {R"({"name": "Wall", "components": [{"type": "TheFortrest", "maxHealth": 0}]})",
       "field \"maxHealth\": must be from 1"},
      {R"({"name": "Eye", "components": [{"type": "CheckTargetHelper", "numberLineCheck": 2147483647}]})",
       "numberLineCheck"},
      {R"({"name": "Feet", "components": [{"type": "RaycastController", "verticalRayCount": 1000000000}]})",
       "verticalRayCount"},
  };
  for (auto& c : cases) {
    std::string got = All(Build(c.object));
    EXPECT_NE(got.find("fixture.json"), std::string::npos) << got;
    EXPECT_NE(got.find(c.expect), std::string::npos) << c.object << "\n" << got;
  }
}

// --validate-data on a content folder with broken files: every file named, nothing thrown.
TEST(HostileContent, ValidateDataNamesEachBrokenFile) {
  // The process id in the name keeps test processes running at the same time apart, and clearing
  // the folder first removes what an earlier run with the same id may have left.
  fs::path dir = fs::temp_directory_path() / ("ww-hostile-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "audio");
  fs::create_directories(dir / "templates");
  std::ofstream(dir / "project.json") << "{}";
  std::ofstream(dir / "physics.json") << R"({"gravity": 1e400})";
  std::ofstream(dir / "audio" / "bad.json") << R"({"volume": "loud", "nonsense": 1})";
  std::ofstream(dir / "templates" / "deep.json")
      << R"({"name": "Deep", "layer": )" << std::string(100000, '[') << std::string(100000, ']') << "}";
  // The family runs backwards, from 9 to 3, and the scene it names is broken as well; the report
  // must mention both.
  std::ofstream(dir / "scenes" / "index.json")
      << R"({"scenes": {"Big": "big.json"}, "families": [{"from": 9, "to": 3, "file": "big.json"}]})";
  std::ofstream(dir / "scenes" / "big.json") << R"({"objects": [{"name": "A", "position": [1e400, 0]}]})";
  // The program runs as its own process, so a crash there cannot take the test down. popen passes
  // on only standard output, hence the redirection of the error stream.
  std::string cmd = std::string(WALLWARD_BINARY) + " --validate-data --content " + dir.string() + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  // pclose gives a wait status, not an exit code. A signal makes WIFEXITED false; if the shell
  // turns the signal into an exit code above 128 instead, the comparison with 1 fails.
  int status = pclose(p);
  EXPECT_TRUE(WIFEXITED(status)) << "no crash: " << out;
  EXPECT_EQ(WEXITSTATUS(status), 1) << out;
  for (const char* named : {"physics.json", "audio/bad.json", "templates/deep.json", "field \"families\"", "big.json"})
    EXPECT_NE(out.find(named), std::string::npos) << named << "\n" << out;
  fs::remove_all(dir);
}

}  // namespace
