/*
 * Holds a file's location as a folder and a name behind a shared platform object, which the
 * file-system factory makes from either the two parts or one text. An empty spec answers empty
 * values and false.
 */
#include "core/files/SVFileSpec.h"

#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpecImp.h"
#include "core/files/SVFileSystemFactory.h"

SVFileSpecImp::~SVFileSpecImp() = default;

SVFileSpec::SVFileSpec(std::shared_ptr<SVFileSpecImp> imp) : mImp(std::move(imp)) {}

SVFileSpec::SVFileSpec(const SVDirectorySpec& folder, const std::string& name)
    : mImp(SVFileSystemFactory::Instance().CreateFileSpec(folder, name)) {}

SVFileSpec::SVFileSpec(const std::string& pathOrURL)
    : mImp(SVFileSystemFactory::Instance().CreateFileSpec(pathOrURL)) {}

SVDirectorySpec SVFileSpec::GetDirectory() const { return mImp ? mImp->GetDirectory() : SVDirectorySpec(); }

std::string SVFileSpec::GetName() const { return mImp ? mImp->GetName() : std::string(); }

std::string SVFileSpec::GetPath() const { return mImp ? mImp->GetPath() : std::string(); }

bool SVFileSpec::Exists() const { return mImp && mImp->Exists(); }

// False covers an empty spec as well as a deletion the platform reports as failed.
bool SVFileSpec::Delete() const { return mImp && mImp->Delete(); }

bool SVFileSpec::operator==(const SVFileSpec& other) const {
    // An empty spec does not equal even itself, so a search by == never finds one.
    if (!mImp || !other.mImp)
        return false;
    return mImp == other.mImp || mImp->IsEqual(*other.mImp);
}
