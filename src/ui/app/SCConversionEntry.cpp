// The command-line conversion's one exported entry. The program (ui/app/main.cpp) loads this
// library (libscrivora_conversion.so, beside it) only for a launch with "--svx-src", so that its
// --help, --version and the interactive launch never load Qt, the text engine or the fonts;
// everything else in the library is hidden from the program.
#include "core/services/logs/SVFirstChanceTrace.h"
#include "core/services/loop/SVMainThread.h"
#include "galley/glue/gal_font_match_cache.h"
#include "model/app/SVUnhandledException.h"
#include "ui/app/SCAppDelegate.h"
#include "ui/app/SCCommandLineConversion.h"
#include "ui/app/support/SCFontConfigurationPreload.h"
#include "ui/app/support/SCGuardedGuiApplication.h"
#include "ui/app/SCPlatformFactories.h"
#include "ui/app/support/SCPrivateRuntimeFolder.h"
#include "ui/app/SCScrivoraApp.h"

#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

bool IsUnset(const char* name) {
    const char* value = std::getenv(name);
    return !value || !*value;
}

// The file of fontconfig's answers that conversions keep (galley/glue/gal_font_match_cache.h):
// beside the program's font caches, in "scrivora" under the XDG cache folder as the font
// configuration finds it ($XDG_CACHE_HOME, else ~/.cache); empty without either.
std::string FontMatchesFile() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    const std::string folder = cache && *cache ? std::string(cache) : home && *home ? std::string(home) + "/.cache" : "";
    return folder.empty() ? folder : folder + "/scrivora/font-matches";
}

#if !defined(__SANITIZE_ADDRESS__)
// Ends the process with the status once the conversion's quit steps have run and its
// application object is gone. What an ordinary return would still do is teardown of memory: the
// Qt application (its font database, the font configuration), the engine's caches and the static
// objects, none of which writes anything a conversion leaves behind. The output is flushed first.
// A sanitised build returns instead, so that the checks its exit makes (leaks, the destructors'
// memory use) still see the whole teardown.
[[noreturn]] void EndConversionProcess(int status) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}
#endif

// The conversion: the font configuration read unless the program has read it (fonts, an
// SCFontConfigurationPreload::State) and, with it, fontconfig's answers kept in their file; a Qt
// application without widgets, the font list read from fontconfig, the headless dialogs, the
// launch steps of a conversion, the conversion at the end of the deferred launch part, then the
// quit steps.
int RunConversion(int& argc, char** argv, int fonts) {
    const std::vector<std::string> arguments(argv, argv + argc);
    // Without any display, the conversion needs none.
    if (IsUnset("QT_QPA_PLATFORM") && IsUnset("DISPLAY") && IsUnset("WAYLAND_DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The conversion prints its own lines only: no warning about a missing runtime folder.
    SCPrivateRuntimeFolder runtimeFolder;
    const bool configured = fonts == SCFontConfigurationPreload::kNotRead
                                ? SCAppDelegate::LoadFontConfiguration()
                                : fonts == SCFontConfigurationPreload::kCurrent;
    if (!configured)
        std::cerr << "The program's font configuration could not be read; the system's fonts are used." << std::endl;
    else
        gal_font_match_cache::use_file(FontMatchesFile());
    SCGuardedGuiApplication qt(argc, argv);
    sv::ui::RegisterPlatformFactories();
    sv::ui::RegisterConversionFontList();
    sv::ui::RegisterHeadlessDialogs();

    auto app = std::make_unique<SCScrivoraApp>();
    app->SetConversionLaunch(true);
    app->GetDocumentController().SetKeepsRecentDocuments(false);
    app->SetCommandLineArguments(arguments);
    app->SetTerminateRequest([] { QCoreApplication::exit(0); });
    int status = 0;
    {
        SCAppDelegate delegate(*app);
        QTimer::singleShot(0, &qt, [&delegate] { delegate.ApplicationDidFinishLaunching(); });
        QCoreApplication::exec();
        delegate.ApplicationWillTerminate();
    }
    status = app->GetConversionStatus();
    app.reset();
    // The font answers this conversion found, written once for the next one.
    gal_font_match_cache::write_kept();
#if !defined(__SANITIZE_ADDRESS__)
    runtimeFolder.Remove();
    EndConversionProcess(status);
#endif
    return status;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int ScrivoraConversionMain(int argc, char** argv, int fonts) {
    // This copy of the program's code keeps its own records: the main thread, the handler of an
    // escaped exception and the traces of throws.
    sv::SetMainThread();
    std::set_terminate(&sv::crash::TerminateHandler);
    TakeOverProgramThrowHook();
    // An exception that escapes the launch ends the program through the unhandled-exception
    // routine, with status 1.
    try {
        return RunConversion(argc, argv, fonts);
    } catch (...) {
        sv::crash::HandleCaughtException();
    }
}
