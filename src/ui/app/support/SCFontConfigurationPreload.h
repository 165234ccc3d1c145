#pragma once

#include <string>
#include <thread>

// The project's font configuration, read by the program on a thread of its own while the loader
// maps the conversion's library: parsing the configuration (the system's rules included) and
// reading the font caches take as long as a short conversion's layout, and need nothing of the
// conversion. The program loads fontconfig itself first (before the conversion's library, which
// then finds it loaded), calls it through the symbols it looks up, and makes the configuration
// current exactly as the conversion would (sv::platform::LoadFontConfiguration).
class SCFontConfigurationPreload {
public:
    // What the conversion's entry is told.
    enum State : int {
        kNotRead = 0, // the conversion reads the configuration itself
        kCurrent = 1, // the configuration is fontconfig's current one
        kFailed = 2,  // it could not be read (fontconfig said why); the system's fonts are used
    };

    // Starts reading the file at the path, when fontconfig can be loaded and the file read.
    explicit SCFontConfigurationPreload(const std::string& path);
    // Waits for the thread.
    ~SCFontConfigurationPreload();
    SCFontConfigurationPreload(const SCFontConfigurationPreload&) = delete;
    SCFontConfigurationPreload& operator=(const SCFontConfigurationPreload&) = delete;

    // Waits for the reading and tells its outcome.
    State Wait();

    // The project's file among the program's resources (the folder the conversion's bundle
    // names); empty when there is no resource folder.
    static std::string ProgramConfigurationPath();

private:
    std::thread mThread;
    State mState = kNotRead;
};
