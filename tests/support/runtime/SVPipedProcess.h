#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A program started with its standard input and output on pipes, for tests that drive another
// process by lines: what the test writes goes to the program's input, and every line the program
// writes reaches the line handler on a reader thread of the object's own, the end of its output
// the end handler. The program is killed by its pid when the object goes, whatever state the
// test ended in. The handlers run on the reader thread until Kill returns, so an owner whose
// handlers use its members declares this object after them.
class SVPipedProcess {
public:
    using LineHandler = std::function<void(std::string line)>;
    using EndHandler = std::function<void()>;

    // Starts the program: the first argument is its path, or a name looked up on PATH. A program
    // that cannot be started ends at once with status 127 (its output closes).
    SVPipedProcess(const std::vector<std::string>& arguments, LineHandler onLine, EndHandler onEnd);
    ~SVPipedProcess();
    SVPipedProcess(const SVPipedProcess&) = delete;
    SVPipedProcess& operator=(const SVPipedProcess&) = delete;

    // Writes the text to the program's input; false when it did not all go (a program that died
    // takes nothing more).
    bool Write(const std::string& text);
    // Waits for a program whose output has closed; its exit status as waitpid gives it, none when
    // it was waited for already.
    std::optional<int> Wait();
    // Closes its input, kills the program (SIGKILL), waits for it and for the reader.
    void Kill();

private:
    void ReadLines();

    LineHandler mOnLine;
    EndHandler mOnEnd;
    pid_t mPid = -1;
    int mInput = -1;
    int mOutput = -1;
    std::thread mReader;
};
