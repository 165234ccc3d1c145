#pragma once

#include "support/SVBuildTreePaths.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>

// Makes the project's font configuration fontconfig's current one, as the program does at
// start-up: once per process, with fontconfig finished at exit. Answers whether it loaded.
inline bool LoadProjectFonts()
{
    static const bool loaded = [] {
        const std::string path = sv::buildtree::SourceResources() + "/fonts/scrivora-fonts.conf";
        FcConfig* config = FcConfigCreate();
        const bool ok = config
                        && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue)
                        && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
        if (config)
            FcConfigDestroy(config);
        std::atexit([] { FcFini(); });
        return ok;
    }();
    return loaded;
}
