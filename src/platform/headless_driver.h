#pragma once
// Line protocol for tests and tools: one command per line in, one JSON line out.
// The commands are listed in docs/driver.md.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ww {

class Engine;
class GameObject;

class HeadlessDriver {
 public:
  HeadlessDriver(Engine& engine, float frameTime) : engine_(engine), frameTime_(frameTime) {}

  // Runs one command line; never throws.
  nlohmann::json Execute(const std::string& line);
  // Reads commands until "quit" or the end of input.
  void Run(std::istream& in, std::ostream& out);
  bool quit() const { return quit_; }

  // Splits a line into words; a word in double quotes may hold spaces and JSON escapes.
  static std::vector<std::string> Split(const std::string& line);
  // Resolves "Root/Child" or "@Component" (first active object carrying it).
  static GameObject* ResolvePath(Engine& engine, const std::string& path);

 private:
  nlohmann::json Dispatch(const std::vector<std::string>& words);
  void StepFrames(int n);

  Engine& engine_;
  float frameTime_;
  bool quit_ = false;
};

}  // namespace ww
