#pragma once

#include <fontconfig/fontconfig.h>

#include <cstdlib>

// Ends fontconfig at exit after every static object made from here on, the engine's font caches
// among them: the fonts they keep hold fontconfig's caches, and FcFini asserts while one is still
// referenced. Called before the engine starts, so that its handler runs last.
inline void fuzz_end_fontconfig_at_exit()
{
    std::atexit([] { FcFini(); });
}
