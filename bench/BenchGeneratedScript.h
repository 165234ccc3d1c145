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
#include <map>
#include <memory>
#include <string>

namespace bench_generated {

// The path of the generated script, written once for the process; empty when it could not be
// written.
inline const std::string& Script120PagesPath()
{
    static const BenchTempFolder folder("scrivora-bench-generated");
    static const std::string written = []() -> std::string {
        if (!LoadProjectFonts())
            return std::string();
        GalleyEngineStartUp();
        const std::string path = folder.PathOf("script.svx");
        const std::string command = "'" + sv::buildtree::Path("gen_svx") + "' '" + path + "' 120 >/dev/null";
        return std::system(command.c_str()) == 0 ? path : std::string();
    }();
    return written;
}

// Reads the script file into the document in page view; false when there is none or it does not read.
inline bool LoadScriptFileInPageView(SVSPDocument& script, const std::string& path)
{
    if (path.empty())
        return false;
    const std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromFile(path);
    if (!xml)
        return false;
    script.LoadXMLDocument(*xml, "Bench");
    script.GetScriptText()->SetPageView();
    return true;
}

// The generated script read into the document, in page view; false when it could not be read.
inline bool LoadScript120Pages(SVSPDocument& script) { return LoadScriptFileInPageView(script, Script120PagesPath()); }

// The path of a generated script of the page count (1 to 1000), written once per count for the
// process; empty when it could not be written.
inline std::string GeneratedScriptPath(int pages)
{
    if (pages == 120)
        return Script120PagesPath();
    static const BenchTempFolder folder("scrivora-bench-generated-pages");
    static std::map<int, std::string> written;
    if (const auto found = written.find(pages); found != written.end())
        return found->second;
    if (Script120PagesPath().empty())
        return written[pages] = std::string();
    const std::string path = folder.PathOf("script" + std::to_string(pages) + ".svx");
    const std::string command =
        "'" + sv::buildtree::Path("gen_svx") + "' '" + path + "' " + std::to_string(pages) + " >/dev/null";
    return written[pages] = std::system(command.c_str()) == 0 ? path : std::string();
}

// A generated script of the page count read into the document, in page view; false when it
// could not be written or read.
inline bool LoadGeneratedScript(SVSPDocument& script, int pages)
{
    return LoadScriptFileInPageView(script, GeneratedScriptPath(pages));
}

// The generated script, or null when it could not be written or read.
inline SVSPDocument* Script120Pages()
{
    static const std::unique_ptr<SVSPDocument> document = []() -> std::unique_ptr<SVSPDocument> {
        // Written first: that starts the text engine the document needs.
        if (Script120PagesPath().empty())
            return nullptr;
        auto script = std::make_unique<SVSPDocument>(nullptr, SVSPDocument::ForLoading());
        return LoadScript120Pages(*script) ? std::move(script) : nullptr;
    }();
    return document.get();
}

} // namespace bench_generated
