#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Runs the program as a child process with exactly the environment given (nothing inherited but
// the sanitizers' options), in a working folder, and collects its output and exit status. An
// optional limit on the size of written files makes every write past it fail (as on a full
// disk). An optional signal is sent to the child once it has run for its time, when it still
// runs then; with a ready file, the signal goes as soon as that file exists, and a child that has
// not made it within the time is killed unsignalled (status -1). A child that does not end within the time limit is killed and reported
// as status -1.
struct SCProgramRun {
    int status = -1;
    std::string out;
    std::string err;
    bool signalled = false; // the signal was sent
};

struct SCProgramSignal {
    int number;
    std::chrono::milliseconds after;
    std::string readyFile = {};
};

SCProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                        const std::map<std::string, std::string>& environment, const std::string& folder,
                        std::optional<long> fileSizeLimit = std::nullopt, int seconds = 120,
                        std::optional<SCProgramSignal> signal = std::nullopt);
