#pragma once

#include <string>

// Runs a command line through the shell and answers what it printed on its standard output;
// the status goes to status when given (-1 when the shell could not be started).
std::string SVRunShellCommand(const std::string& command, int* status = nullptr);

// The text quoted for the shell, in single quotes.
std::string SVShellQuote(const std::string& text);
