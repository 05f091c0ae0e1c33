// Anchor of the game's object library: keeps the library non-empty while a subsystem
// folder has no sources yet. Components register themselves where they are defined.
namespace zentik::game {
int linkAnchor = 0;
}
