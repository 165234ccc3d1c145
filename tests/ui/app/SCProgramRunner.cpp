/*
 * Runs a program in a forked child and gathers what it writes until both of its output streams
 * close or its time runs out. The argument and environment arrays are built before the fork; the
 * parent then loops on poll, which also serves as the timer for the deadline and the optional
 * signal. After the loop it closes what is still open and waits for the child to get the status.
 */
#include "ui/app/SCProgramRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

SCProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                        const std::map<std::string, std::string>& environment, const std::string& folder,
                        std::optional<long> fileSizeLimit, int seconds, std::optional<SCProgramSignal> signal) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp;
    for (const auto& [name, value] : environment)
        envp.push_back(name + "=" + value);
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* value = std::getenv(name); value && !environment.count(name))
            envp.push_back(std::string(name) + "=" + value);
    // execve wants arrays of pointers ended by null. These point into argv and envp, so those
    // vectors must not change from here on.
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<char*> env;
    for (std::string& e : envp)
        env.push_back(e.data());
    env.push_back(nullptr);

    int out[2];
    int err[2];
    SCProgramRun run;
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        return run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        // 126 reports a folder that could not be entered; 127, below, a program that could not be
        // started. _exit leaves the parent's exit handlers and buffered output alone.
        if (::chdir(folder.c_str()) != 0)
            ::_exit(126);
        if (fileSizeLimit) {
            // Writes past the limit fail with EFBIG instead of killing the child.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(*fileSizeLimit), static_cast<rlim_t>(*fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execve(program.c_str(), args.data(), env.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(seconds);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    // Counts the streams not yet at end of file. That end comes only when every write end is
    // closed, which is why the parent has just closed its own.
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        const auto now = std::chrono::steady_clock::now();
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        if (left.count() <= 0) {
            ::kill(child, SIGKILL);
            break;
        }
        if (signal && !run.signalled) {
            const bool waitsForFile = !signal->readyFile.empty();
            auto due = std::chrono::duration_cast<std::chrono::milliseconds>(start + signal->after - now);
            if (waitsForFile && ::access(signal->readyFile.c_str(), F_OK) == 0) {
                ::kill(child, signal->number);
                run.signalled = true;
            } else if (waitsForFile && due.count() <= 0) {
                // Never up: the child is killed unsignalled.
                ::kill(child, SIGKILL);
                break;
            } else if (!waitsForFile && due.count() <= 0) {
                ::kill(child, signal->number);
                run.signalled = true;
            } else {
                // The ready file is looked for again every 20 ms.
                if (waitsForFile)
                    due = std::min(due, std::chrono::milliseconds(20));
                // poll sleeps no longer than the nearest event: with 5000 ms left and a signal due
                // in 300 ms it waits 300, or 20 with a ready file.
                left = std::min(left, due);
            }
        }
        if (::poll(fds, 2, static_cast<int>(left.count())) < 0)
            break;
        for (int i = 0; i < 2; ++i) {
            // A closed pipe with no data may report only POLLHUP, so that flag also leads to the
            // read that finds the end.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(n));
            } else {
                ::close(fds[i].fd);
                // poll skips negative descriptors, so the slot can stay in the array.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (pollfd& fd : fds)
        if (fd.fd >= 0)
            ::close(fd.fd);
    int status = 0;
    ::waitpid(child, &status, 0);
    // An exit code of 3 gives 3; a child ended by a signal has no exit code and gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
