/*
 * Forwards the operations of a file handle to a platform object shared by its copies, made by the
 * file-system factory from a folder and a name. A handle without that object reports empty text,
 * the unknown type or false, so callers need no null check.
 */
#include "core/files/SVFile.h"

#include "core/files/SVDirectory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileImp.h"
#include "core/files/SVFileSpec.h"
#include "core/files/SVFileSystemFactory.h"
#include "core/files/SVFileTypeMap.h"

// Only the folder and the name are taken from the spec; the factory then builds a new file object
// from them, as in the constructor below.
SVFile::SVFile(const SVFileSpec& spec)
    : SVFile(SVDirectory(spec.GetDirectory()), spec.GetName()) {}

SVFile::SVFile(const SVDirectory& folder, const std::string& name)
    : mImp(SVFileSystemFactory::Instance().CreateFile(folder, name)) {}

SVFile::SVFile(std::shared_ptr<SVFileImp> imp) : mImp(std::move(imp)) {}

SVFile::~SVFile() = default;

SVDirectorySpec SVFile::GetDirectorySpec() const { return mImp ? mImp->GetDirectorySpec() : SVDirectorySpec(); }

std::string SVFile::GetPath() const { return mImp ? mImp->GetPath() : std::string(); }

std::string SVFile::GetName() const { return mImp ? mImp->GetName() : std::string(); }

int SVFile::GetType() const { return mImp ? mImp->GetType() : sv::fs::SVFileTypeMap::kUnknown; }

bool SVFile::IsWritable() const { return mImp && mImp->IsWritable(); }

bool SVFile::IsSame(const SVFileSysObj& other) const {
    if (!other.IsFile())
        return false;
    const auto* file = dynamic_cast<const SVFile*>(&other);
    // Two handles without a platform object are not the same file, since nothing says what they
    // name.
    if (!file || !mImp || !file->mImp)
        return false;
    return mImp == file->mImp || mImp->IsSame(*file->mImp);
}

bool SVFile::CopyTo(const SVFileSpec& destination, bool overwrite) const {
    return mImp && mImp->CopyTo(destination, overwrite);
}

bool SVFile::MakeReadOnly() const { return mImp && mImp->MakeReadOnly(); }

// Builds a new folder handle from the file's spec on each call, so compare the results with IsSame
// and not by their platform objects.
SVDirectory SVFile::GetDirectory() const { return SVDirectory(GetDirectorySpec()); }

std::string SVFile::GetModificationDate() const { return mImp ? mImp->GetModificationDate() : std::string(); }

std::string SVFile::GetModificationDate(const std::string& pattern) const {
    return mImp ? mImp->GetModificationDate(pattern) : std::string();
}
