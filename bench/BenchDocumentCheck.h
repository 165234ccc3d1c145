#pragma once

// Every benchmark document is checked once, before it is timed, with the engine tests' document
// checker: a benchmark of a broken document measures nothing worth knowing.
#include "galley/support/GalleyDocumentCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string>

inline void bench_check_document(memory_ref doc)
{
    const std::string problems = GalleyDocumentProblems(doc);
    if (problems.empty())
        return;
    std::fprintf(stderr, "The benchmark document is not sound:\n%s\n", problems.c_str());
    std::abort();
}
