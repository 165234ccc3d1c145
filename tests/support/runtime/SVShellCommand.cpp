/*
 * Runs commands through popen, collecting output until it ends, and quotes text so that the shell
 * takes it as one word.
 */
#include "support/runtime/SVShellCommand.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

std::string SVRunShellCommand(const std::string& command, int* status)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        if (status)
            *status = -1;
        return output;
    }
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), read);
    const int result = ::pclose(pipe);
    // Exit code 3 gives 3; a command shell ended by a signal gives -1.
    if (status)
        *status = result >= 0 && WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return output;
}

std::string SVShellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        // Closes the quotes, adds an escaped quote and reopens them: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}
