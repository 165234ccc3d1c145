#pragma once

#include <functional>
#include <string>

// Runs the program's "scrivora://" links: the prefix alone brings the program to the front; a
// link whose first command is "script" opens that script (with its window) and then runs the
// second command, when there is one, in the script's window. Every fault is an alert with the
// message alone, in plain text; all but an unrecognised command are also written to the log. A
// script whose second command fails stays open.
class SCURLSchemeHandler {
public:
    // The step that brings the program to the front.
    explicit SCURLSchemeHandler(std::function<void()> bringToFront) : mBringToFront(std::move(bringToFront)) {}

    void HandleURL(const std::string& url) const;

private:
    std::function<void()> mBringToFront;
};
