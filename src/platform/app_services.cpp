/*
 * Collects service installers from other modules and, at start-up, runs them on the engine in
 * ascending order, once the screen's safe insets are set.
 */
#include "platform/app_services.h"

#include <algorithm>
#include <vector>

#include "platform/camera.h"

namespace ww {

namespace {
struct Installer {
  std::string name;
  int order;
  ServiceInstaller fn;
};
std::vector<Installer>& Installers() {
  static std::vector<Installer> v;
  return v;
}
}  // namespace

bool RegisterServiceInstaller(const std::string& name, int order, ServiceInstaller installer) {
  Installers().push_back({name, order, std::move(installer)});
  return true;
}

void InstallServices(Engine& engine, const AppOptions& options) {
  const auto& [left, top, right, bottom] = options.safeArea;
  Screen::SetSafeInsets({left, top, right, bottom});
  // Sorting a copy leaves the registry as it was; the stable sort keeps installers of equal order
  // in the sequence they registered.
  auto list = Installers();
  std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.order < b.order; });
  for (auto& i : list) i.fn(engine, options);
}

}  // namespace ww
