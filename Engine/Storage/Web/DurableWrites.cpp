/*
 * Runs a hook on Emscripten's Module object through inline JavaScript.
 */
#include "Engine/Storage/DurableWrites.h"

#include <emscripten.h>

namespace Engine {

void KeepDataFolderWrites() {
    EM_ASM({ Module.brackwallKeepDataFolder(); });
}

}  // namespace Engine
