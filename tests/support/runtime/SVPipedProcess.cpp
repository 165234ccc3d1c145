/*
 * Starts a program with fork and execvp between two pipes and splits its output into lines on a
 * thread. The constructor starts that thread last, when both descriptors are set. Kill undoes it
 * all and may be called again, as each pid or descriptor it releases becomes -1.
 */
#include "support/runtime/SVPipedProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

SVPipedProcess::SVPipedProcess(const std::vector<std::string>& arguments, LineHandler onLine, EndHandler onEnd)
    : mOnLine(std::move(onLine)), mOnEnd(std::move(onEnd))
{
    if (arguments.empty())
        throw std::invalid_argument("no program to start");
    // A write to a program that died fails instead of ending the test process.
    ::signal(SIGPIPE, SIG_IGN);
    int input[2];
    int output[2];
    // The copies dup2 makes lack the close-on-exec flag, so the program keeps just descriptors 0
    // and 1. Holding the write end of its own input, it would never see that input end.
    if (::pipe2(input, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipes");
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        throw std::runtime_error("no pipes");
    }
    // Built before the fork, since a child forked from a process with several threads should not
    // allocate. The pointers borrow from the caller's strings.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    mPid = ::fork();
    if (mPid == 0) {
        ::dup2(input[0], 0);
        ::dup2(output[1], 1);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    if (mPid < 0) {
        ::close(input[1]);
        ::close(output[0]);
        throw std::runtime_error("cannot fork");
    }
    mInput = input[1];
    mOutput = output[0];
    mReader = std::thread([this] { ReadLines(); });
}

SVPipedProcess::~SVPipedProcess() { Kill(); }

bool SVPipedProcess::Write(const std::string& text)
{
    // A partial write counts as failure too.
    return mInput >= 0 && ::write(mInput, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

std::optional<int> SVPipedProcess::Wait()
{
    if (mPid <= 0)
        return std::nullopt;
    int status = 0;
    if (::waitpid(mPid, &status, 0) != mPid)
        return std::nullopt;
    mPid = -1;
    return status;
}

void SVPipedProcess::Kill()
{
    if (mInput >= 0)
        ::close(mInput);
    mInput = -1;
    // The program dies before the join, because the reader sits in read until the output closes;
    // the output descriptor is closed after the join, as the reader still uses it.
    if (mPid > 0) {
        ::kill(mPid, SIGKILL);
        ::waitpid(mPid, nullptr, 0);
        mPid = -1;
    }
    if (mReader.joinable())
        mReader.join();
    if (mOutput >= 0)
        ::close(mOutput);
    mOutput = -1;
}

void SVPipedProcess::ReadLines()
{
    std::string pending;
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(mOutput, buffer, sizeof buffer);
        if (count <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(count));
        // A read can end inside a line: "ab\ncd" and then "ef\n" give "ab" and "cdef".
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            mOnLine(std::move(line));
        }
    }
    mOnEnd();
}
