#pragma once

#include "core/files/SVIterationState.h"

#include <string>
#include <vector>

// Lists a folder's entries in the order the kernel gives them, read in one pass on the first
// Next.
class SVPosixIterationState : public SVIterationState {
public:
    explicit SVPosixIterationState(SVDirectory folder);

    bool Next() override;
    std::unique_ptr<SVDirectory> GetCurrentDirectory() const override;
    std::unique_ptr<SVFile> GetCurrentFile() const override;
    bool IsCurrentDirectory() const override;
    bool IsCurrentLink() const override;

private:
    std::string CurrentPath() const;

    std::vector<std::string> mNames;
    std::size_t mNext = 0;
    bool mRead = false;
    bool mHasCurrent = false;
};
