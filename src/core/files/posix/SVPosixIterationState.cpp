/*
 * Walks a folder from a list of names taken once, so later changes to the folder do not disturb
 * the walk. Next fills the list and moves the cursor; the getters work on the entry it last
 * reached and so need a Next that returned true.
 */
#include "core/files/posix/SVPosixIterationState.h"

#include "core/files/SVFile.h"
#include "core/files/posix/SVPosixDirectorySpec.h"
#include "core/files/posix/SVPosixPath.h"

#include <dirent.h>
#include <sys/stat.h>

SVPosixIterationState::SVPosixIterationState(SVDirectory folder) : SVIterationState(std::move(folder)) {}

bool SVPosixIterationState::Next() {
    if (!mRead) {
        // Set before the folder is opened: one that cannot be read counts as empty and is not
        // tried again.
        mRead = true;
        const std::string folder = sv::posix::MakeAbsolute(GetDirectory().GetPath());
        if (DIR* stream = folder.empty() ? nullptr : ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(stream)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..")
                    mNames.push_back(name);
            }
            ::closedir(stream);
        }
    }
    // mNext stands one past the current entry. With two names it goes 1, 2, and the third call
    // returns false and leaves it at 2.
    mHasCurrent = mNext < mNames.size();
    if (mHasCurrent)
        ++mNext;
    return mHasCurrent;
}

std::string SVPosixIterationState::CurrentPath() const {
    if (!mHasCurrent)
        return {};
    // mHasCurrent is true only after an increment, so mNext - 1 cannot wrap below zero.
    return sv::posix::Join(sv::posix::MakeAbsolute(GetDirectory().GetPath()), mNames[mNext - 1]);
}

std::unique_ptr<SVDirectory> SVPosixIterationState::GetCurrentDirectory() const {
    const std::string path = CurrentPath();
    if (path.empty())
        return std::make_unique<SVDirectory>(SVDirectorySpec());
    return std::make_unique<SVDirectory>(SVDirectorySpec(std::make_unique<SVPosixDirectorySpec>(path)));
}

std::unique_ptr<SVFile> SVPosixIterationState::GetCurrentFile() const {
    if (!mHasCurrent)
        return std::make_unique<SVFile>(std::shared_ptr<SVFileImp>());
    return std::make_unique<SVFile>(GetDirectory(), mNames[mNext - 1]);
}

bool SVPosixIterationState::IsCurrentDirectory() const {
    const std::string path = CurrentPath();
    struct stat status {};
    // stat follows links, so a link to a folder counts as a directory here and as a link in
    // IsCurrentLink.
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool SVPosixIterationState::IsCurrentLink() const {
    const std::string path = CurrentPath();
    struct stat status {};
    return !path.empty() && ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}
