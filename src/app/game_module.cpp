// Anchors the game library; every subsystem's components register themselves.
namespace wallward {
int GameModuleAnchor() { return 0; }
}  // namespace wallward
