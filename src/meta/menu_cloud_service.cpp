/*
 * Keeps one pointer to the installed service and falls back to a static do-nothing object when it
 * is null.
 */
#include "meta/menu_cloud_service.h"

namespace wallward {

namespace {
IMenuCloudService* installed = nullptr;
}  // namespace

IMenuCloudService& MenuCloud() {
  static IMenuCloudService quiet;
  return installed ? *installed : quiet;
}

void InstallMenuCloud(IMenuCloudService* service) { installed = service; }

}  // namespace wallward
