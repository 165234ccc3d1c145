#pragma once

// The project's font configuration made fontconfig's current one, once per process, as the program
// does at start-up, so that the product's font names ("Courier Scrivora") find their files.
#include "support/SVBuildTreePaths.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>

inline bool bench_load_project_fonts()
{
    static const bool loaded = [] {
        const std::string path = sv::buildtree::SourceResources() + "/fonts/scrivora-fonts.conf";
        FcConfig* config = FcConfigCreate();
        const bool done = config && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue)
                          && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
        if (config)
            FcConfigDestroy(config);
        std::atexit([] { FcFini(); });
        return done;
    }();
    return loaded;
}
