/*
 * Holds the listed folder by value and routes GetCurrent to the platform's folder or file method
 * by IsCurrentDirectory.
 */
#include "core/files/SVIterationState.h"

#include "core/files/SVFile.h"

SVIterationState::SVIterationState(SVDirectory folder) : mFolder(std::move(folder)) {}

SVIterationState::~SVIterationState() = default;

std::unique_ptr<SVFileSysObj> SVIterationState::GetCurrent() const {
    if (IsCurrentDirectory())
        return GetCurrentDirectory();
    return GetCurrentFile();
}
