#pragma once

#include "core/files/SVDirectory.h"

#include <memory>

class SVFile;

// The platform's listing of one folder, one entry at a time, in the platform's order: hidden
// entries included, the folder itself and its parent excluded. A folder that cannot be listed
// lists as empty.
class SVIterationState {
public:
    explicit SVIterationState(SVDirectory folder);
    virtual ~SVIterationState();

    virtual bool Next() = 0; // moves to the next entry; false at the end
    // The current entry: a folder when IsCurrentDirectory, else a file.
    virtual std::unique_ptr<SVFileSysObj> GetCurrent() const;
    virtual std::unique_ptr<SVDirectory> GetCurrentDirectory() const = 0;
    virtual std::unique_ptr<SVFile> GetCurrentFile() const = 0;
    virtual bool IsCurrentDirectory() const = 0; // the entry exists and is a folder
    // True when the entry is a symbolic link; a listing never descends through one.
    virtual bool IsCurrentLink() const { return false; }

    const SVDirectory& GetDirectory() const { return mFolder; }

protected:
    SVIterationState(const SVIterationState&) = delete;
    SVIterationState& operator=(const SVIterationState&) = delete;

private:
    SVDirectory mFolder;
};
