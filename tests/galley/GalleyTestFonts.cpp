#include "galley/GalleyTestFonts.h"

#include "support/scoped/SVScopedEnvironment.h"
#include "support/SVBuildTreePaths.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>

namespace {

// Fontconfig frees its current configuration only when it is shut down, and it asserts when it is
// shut down while a font set or pattern of its caches is still held. Registered as the executable
// starts, the shut-down runs after every function-local static (the engines' font caches, Qt's
// font database) made later is destroyed, whichever test loaded the fonts first.
const bool shut_down_at_exit = std::atexit([] { FcFini(); }) == 0;

bool LoadConfiguration()
{
    bool loaded = false;
    {
        SVScopedEnvironment environment;
        environment.Set("XDG_CACHE_HOME", sv::buildtree::TestCache());
        const std::string path = sv::buildtree::SourceResources() + "/fonts/scrivora-fonts.conf";
        FcConfig* config = FcConfigCreate();
        loaded = config && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue) &&
                 FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
        if (config)
            FcConfigDestroy(config); // the current configuration holds its own reference
    }
    return loaded;
}

} // namespace

bool GalleyTestFonts::Load()
{
    static const bool loaded = LoadConfiguration();
    return loaded;
}
