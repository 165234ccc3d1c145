#pragma once

#include <functional>
#include <string>

class SVTextDisplay;

// Runs one command of a "scrivora://" link in a script window's text display: "script" opens
// another script by path, "gototext" finds a text and selects it, "gotobookmark" selects the
// bookmark of that name. Command names are compared exactly.
class SVURLHandler {
public:
    // Opens the canonical path of a checked script as a document.
    using Opener = std::function<void(const std::string& path)>;

    // The display may be null (then only "script" is handled); neither is owned.
    SVURLHandler(SVTextDisplay* display, Opener opener) : mDisplay(display), mOpener(std::move(opener)) {}

    // True when the command was handled: "script" only when the path names a script a link may
    // open (see sv::url::CheckScriptPath); "gototext" and "gotobookmark" whenever there is a
    // display, also when nothing matched (the selection then stays); any other name never.
    bool HandleURL(const std::string& command, const std::string& value);

private:
    SVTextDisplay* mDisplay;
    Opener mOpener;
};
