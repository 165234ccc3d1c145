// Writes the built-in default template that the program ships
// (resources/Data/Templates/Script/Screenplay.svxt): a new script document written as a
// template. Run by the "default_template" target with the path to write; the file is replaced
// atomically.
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
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <template path>\n";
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
    try {
        sv::WriteFileAtomically(argv[1], sv::ui::MakeDefaultTemplateText(), 0644);
    } catch (const std::exception& e) {
        std::cerr << "cannot write " << argv[1] << ": " << e.what() << "\n";
        status = 4;
    }
    GalleyEngineShutDown();
    FcFini();
    return status;
}
