#pragma once

// A fresh script as a new document sets it up: the built-in elements, each with a paragraph style
// of its own (numbered after its place in the list), so that a paragraph's element is found from
// its style and the speaker blocks of a dual dialogue are recognised; the text takes its page
// area, then the elements.
#include "model/documents/SVNewScriptElements.h"
#include "model/script/SVScript.h"

#include <memory>

inline std::unique_ptr<SVScript> fuzz_new_script()
{
    auto script = std::make_unique<SVScript>();
    SVNewScriptElements::SetUp(*script);
    return script;
}
