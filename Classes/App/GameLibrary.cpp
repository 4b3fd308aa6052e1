// Anchor of the game library while it has no other sources of its own.
namespace velto_game {
int libraryAnchor() { return 0; }
}  // namespace velto_game
