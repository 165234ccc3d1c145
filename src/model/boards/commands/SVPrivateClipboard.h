#pragma once

#include "core/services/display/SVClipboardImp.h"

#include <map>
#include <memory>
#include <string>

// A clipboard in memory that a command puts in place of the writer's while it lives, so that
// what the command copies and pastes never reaches the writer's clipboard (which comes back, as
// it was, when the guard goes). Main thread only.
class SVPrivateClipboard : public SVClipboardImp {
public:
    void PutData(const SVFourCharCode& type, const SVMemObject& block, int board) override;
    std::unique_ptr<SVMemObject> GetData(const SVFourCharCode& type, int board) override;
    void Clear(int board) override;

private:
    std::map<int, std::map<std::string, std::string>> mBoards;
};

class SVPrivateClipboardGuard {
public:
    SVPrivateClipboardGuard();
    ~SVPrivateClipboardGuard();
    SVPrivateClipboardGuard(const SVPrivateClipboardGuard&) = delete;
    SVPrivateClipboardGuard& operator=(const SVPrivateClipboardGuard&) = delete;

private:
    std::unique_ptr<SVClipboardImp> mWriters;
};
