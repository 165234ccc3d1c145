// Writes the built-in default template that the program ships
// (resources/Data/Templates/Script/Screenplay.svxt): a new script document written as a
// template; and beside it the Plotwall template of File → New Plotwall (Plotwall.svxt), the same
// script whose window opens on its Plotwall. Run by the "default_template" target with the two
// paths to write; each file is replaced atomically.
#include "core/files/SVAtomicFileWriter.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "platform/fonts/SCFontConfiguration.h"
#include "ui/app/SCDefaultTemplate.h"
#include "support/SVBuildTreePaths.h"

#include <fontconfig/fontconfig.h>

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <template path> <Plotwall template path>\n";
        return 2;
    }
    // The project's fonts, as the program reads them at start-up.
    const std::string fonts = sv::buildtree::SourceResources() + "/" + sv::platform::kFontConfigurationFile;
    if (!sv::platform::LoadFontConfiguration(fonts)) {
        std::cerr << "cannot load " << fonts << "\n";
        return 3;
    }
    int status = 0;
    GalleyEngineStartUp();
    const struct {
        const char* path;
        std::string (*text)();
    } templates[] = {{argv[1], sv::ui::MakeDefaultTemplateText}, {argv[2], sv::ui::MakePlotwallTemplateText}};
    for (const auto& made : templates) {
        try {
            sv::WriteFileAtomically(made.path, made.text(), 0644);
        } catch (const std::exception& e) {
            std::cerr << "cannot write " << made.path << ": " << e.what() << "\n";
            status = 4;
        }
    }
    GalleyEngineShutDown();
    FcFini();
    return status;
}
