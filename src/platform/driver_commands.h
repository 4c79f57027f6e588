#pragma once
// Commands of the headless driver. Services add their own (for example "screenshot").
// A handler gets the words after the command name and answers with a JSON object:
// fields to merge into {"ok":true,...}, or throws DriverError for {"ok":false,...}.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ww {

class Engine;

class DriverError : public std::runtime_error {
 public:
  explicit DriverError(const std::string& m) : std::runtime_error(m) {}
};

using DriverCommand = std::function<nlohmann::json(Engine&, const std::vector<std::string>& args)>;

bool RegisterDriverCommand(const std::string& name, DriverCommand command);
const DriverCommand* FindDriverCommand(const std::string& name);

}  // namespace ww
