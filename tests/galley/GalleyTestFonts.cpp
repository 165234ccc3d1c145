#include "galley/GalleyTestFonts.h"

#include "support/scoped/SVScopedEnvironment.h"
#include "support/SVBuildTreePaths.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>

namespace {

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
    // Fontconfig frees its current configuration only when it is shut down.
    if (loaded)
        std::atexit([] { FcFini(); });
    return loaded;
}

} // namespace

bool GalleyTestFonts::Load()
{
    static const bool loaded = LoadConfiguration();
    return loaded;
}
