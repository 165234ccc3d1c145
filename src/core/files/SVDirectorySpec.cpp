/*
 * Guards a shared platform location against being absent, so that an empty spec can be queried and
 * compared without a null check by the caller.
 */
#include "core/files/SVDirectorySpec.h"

#include "core/files/SVDirectorySpecImp.h"

SVDirectorySpecImp::~SVDirectorySpecImp() = default;

SVDirectorySpec::SVDirectorySpec(std::shared_ptr<SVDirectorySpecImp> imp) : mImp(std::move(imp)) {}

bool SVDirectorySpec::Exists() const { return mImp && mImp->Exists(); }

std::string SVDirectorySpec::GetPath() const { return mImp ? mImp->GetPath() : std::string(); }

bool SVDirectorySpec::operator==(const SVDirectorySpec& other) const {
    if (!mImp || !other.mImp)
        return false;
    // Copies share one object and match by pointer, which spares them the platform's comparison.
    return mImp == other.mImp || mImp->IsEqual(*other.mImp);
}
