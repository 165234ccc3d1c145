#pragma once

// The 120-page script bench/gen_svx writes (eight speakers, scenes of two to six blocks,
// parentheticals and transitions), read through the document format into a script document in
// page view on Letter paper, once for the process. The benchmark links the generator through its
// CMake dependency and finds it through the build tree's paths file.
#include "BenchProjectFonts.h"
#include "BenchTempFolder.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/scripttext/SVSPText.h"
#include "support/SVBuildTreePaths.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace bench_generated {

// The generated script, or null when it could not be written or read.
inline SVSPDocument* Script120Pages()
{
    static const BenchTempFolder folder("scrivora-bench-generated");
    static const std::unique_ptr<SVSPDocument> document = []() -> std::unique_ptr<SVSPDocument> {
        if (!LoadProjectFonts())
            return nullptr;
        GalleyEngineStartUp();
        const std::string path = folder.PathOf("script.svx");
        const std::string command = "'" + sv::buildtree::Path("gen_svx") + "' '" + path + "' 120 >/dev/null";
        if (std::system(command.c_str()) != 0)
            return nullptr;
        const std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromFile(path);
        if (!xml)
            return nullptr;
        auto script = std::make_unique<SVSPDocument>(nullptr, SVSPDocument::ForLoading());
        script->LoadXMLDocument(*xml, "Bench");
        script->GetScriptText()->SetPageView();
        return script;
    }();
    return document.get();
}

} // namespace bench_generated
