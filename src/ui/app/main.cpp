// The program's entry. A launch with "--svx-src <path>" loads the conversion (a library beside
// the program, ui/app/SCConversionEntry.cpp), which converts that script to PDF without a window
// and quits; "--help" prints the usage and "--version" the version. A launch that asks
// for none of these, perhaps naming files to open, loads the interactive user interface (a
// library beside the program, ui/app/launch) and runs it: a conversion never loads a widget. A
// faulty argument list, or conversion options without a source, print the usage on the error
// stream and end with status 2.
#include "core/kernel/SVProductIdentity.h"
#include "core/services/loop/SVMainThread.h"
#include "model/app/SVCommandLineOptions.h"
#include "model/app/SVUnhandledException.h"
#include "ui/app/SCCommandLineConversion.h"
#include "ui/app/support/SCInteractiveModule.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr char kUsage[] = "usage: scrivora --svx-src <script.svx> --pdf-dest <file.pdf> [--pdf-include-title-page]\n"
                          "       scrivora [file.svx ...]\n"
                          "       scrivora --help | --version";

} // namespace

int main(int argc, char** argv) {
    sv::SetMainThread();
    std::set_terminate(&sv::crash::TerminateHandler);
    const std::vector<std::string> arguments(argv, argv + argc);
    // Other systems refuse to run the program outside their "Applications" folder; here a
    // program runs from wherever it is installed, so there is no launch-location check.
    const SVCommandLineOptions options = SVCommandLineOptions::Parse(arguments);
    if (options.IsFaulty()) {
        std::cerr << options.fault << '\n' << kUsage << std::endl;
        return sv::ui::kConversionFaultyArguments;
    }
    if (options.help) {
        std::cout << kUsage << std::endl;
        return EXIT_SUCCESS;
    }
    if (options.version) {
        std::cout << "Scrivora " << sv::GetProductVersion() << std::endl;
        return EXIT_SUCCESS;
    }
    if (options.AsksForInteractiveLaunch())
        return sv::ui::RunInteractiveModule(argc, argv);
    if (!options.AsksForConversion()) {
        std::cerr << kUsage << std::endl;
        return sv::ui::kConversionFaultyArguments;
    }
    return sv::ui::RunConversionModule(argc, argv);
}
