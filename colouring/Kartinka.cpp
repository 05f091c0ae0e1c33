/*
 * Makes the picture's target and saved count reachable by field name.
 */
#include "colouring/Kartinka.hpp"

namespace zentik {

ZENTIK_REGISTER(Kartinka) {
    t.field("kolichestvoElementov", &Kartinka::kolichestvoElementov).field("ujeRaskrasheno", &Kartinka::ujeRaskrasheno);
}

}  // namespace zentik
