#pragma once
// The back key over the parent area: it closes the top-most open window of the parent area
// (the arithmetic gate, else the swipe gate, else the about window) instead of leaving the
// main screen. The main screen's back handling asks this first.
namespace zentik {

class World;

// Closes the top-most open window of the parent area; false when none was open.
bool ZakritOknoRoditeley(World& world);

}  // namespace zentik
