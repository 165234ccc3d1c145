#pragma once

#include "core/services/app/SVApplicationLauncher.h"

#include <memory>
#include <string>
#include <vector>

// An application launcher that records the addresses it is asked to open, installed in the
// launcher singleton for the scope's life.
class SVRecordingLauncher : public SVApplicationLauncher {
public:
    explicit SVRecordingLauncher(std::vector<std::string>& opened) : mOpened(opened) {}
    void OpenURL(const std::string& url) override { mOpened.push_back(url); }
    void OpenFile(const std::string&) override {}

private:
    std::vector<std::string>& mOpened;
};

class SVScopedRecordingLauncher {
public:
    explicit SVScopedRecordingLauncher(std::vector<std::string>& opened)
    {
        SVApplicationLauncher::GetInstance(std::make_unique<SVRecordingLauncher>(opened));
    }
    ~SVScopedRecordingLauncher() { SVApplicationLauncher::Reset(); }
    SVScopedRecordingLauncher(const SVScopedRecordingLauncher&) = delete;
    SVScopedRecordingLauncher& operator=(const SVScopedRecordingLauncher&) = delete;
};
