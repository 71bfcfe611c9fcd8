#pragma once
// The client's interface is the interface assembly of the ui layer (game/ui/assembly/): the one
// code that builds the hub and binds every screen's environment, port and pool, which the client
// and the screen tests share.
#include "game/ui/assembly/InterfaceAssembly.h"

namespace App {
using ClientInterface = UI::Assembly::InterfaceAssembly;
}
