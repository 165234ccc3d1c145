/*
 * Loads the project's font configuration once per process and makes it fontconfig's current one.
 */
#include "galley/GalleyTestFonts.h"

#include "support/scoped/SVScopedEnvironment.h"
#include "support/SVBuildTreePaths.h"

#include <fontconfig/fontconfig.h>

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
        // The chain stops at the first step that fails, so a configuration becomes current only
        // after its fonts are built.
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
    // The static keeps a failure too: later calls return false without trying again.
    static const bool loaded = LoadConfiguration();
    return loaded;
}
