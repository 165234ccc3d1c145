#pragma once

#include "core/services/display/SVClipboardImp.h"

#include <map>
#include <memory>
#include <string>

// A clipboard in memory for core tests: per board (0 and 1 only), the bytes stored under each
// type's text. Install it with SVScopedFakeClipboard.
class SVFakeClipboard : public SVClipboardImp {
public:
    void PutData(const SVFourCharCode& type, const SVMemObject& block, int board) override;
    std::unique_ptr<SVMemObject> GetData(const SVFourCharCode& type, int board) override;
    void Clear(int board) override;

    std::map<int, std::map<std::string, std::string>> boards;
};

// Makes a fresh fake the clipboard singleton while it lives, then resets the singleton.
class SVScopedFakeClipboard {
public:
    SVScopedFakeClipboard();
    ~SVScopedFakeClipboard();
    SVScopedFakeClipboard(const SVScopedFakeClipboard&) = delete;
    SVScopedFakeClipboard& operator=(const SVScopedFakeClipboard&) = delete;

    SVFakeClipboard& operator*() const { return *mClipboard; }
    SVFakeClipboard* operator->() const { return mClipboard; }

private:
    SVFakeClipboard* mClipboard;
};
