#pragma once

#include <string>

// The per-user runtime folder of a launch that the session gave none (XDG_RUNTIME_DIR unset or
// not absolute, as under cron, su or a container): a fresh folder of this process's own, private
// to the user, named in XDG_RUNTIME_DIR for the rest of the process and removed with what is in
// it when the object goes. Qt asks for that folder as its application starts and otherwise warns
// on the error stream and makes one in the shared temporary folder that stays there.
// When the session gave one, or no folder can be made, nothing changes.
class SCPrivateRuntimeFolder {
public:
    SCPrivateRuntimeFolder();
    ~SCPrivateRuntimeFolder();
    SCPrivateRuntimeFolder(const SCPrivateRuntimeFolder&) = delete;
    SCPrivateRuntimeFolder& operator=(const SCPrivateRuntimeFolder&) = delete;

    // The folder made, empty when none was.
    const std::string& GetPath() const { return mPath; }
    // Removes the folder now (a process that ends without unwinding calls it first).
    void Remove() noexcept;

private:
    std::string mPath;
};
