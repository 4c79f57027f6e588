// The booster side of the archer command: gauges, their timers, the bought specials
// and the legendary item selection. Until the gauges exist these steps do nothing,
// so the shooting beats and the set-up run the same with or without them.
#include "arsenal/archer_manager.h"

namespace wallward {

void ArcherManager::FillSpecialBoosters(float, bool, bool) {}
void ArcherManager::UpdateBoosterTimers() {}
void ArcherManager::LoadBoughtSpecials() {}
void ArcherManager::SetupBoosterButtons() {}
void ArcherManager::StartDodgeFire() {}
void ArcherManager::DisabelIniToLegendaryMode() {}

}  // namespace wallward
