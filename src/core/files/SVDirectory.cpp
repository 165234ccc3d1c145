/*
 * Passes the calls on a folder handle to the platform object that its copies share, which the
 * file-system factory makes from a spec. A handle without that object answers with empty or false
 * results instead of failing. Child folders come back as new handles, so lookups can be chained
 * and checked once at the end.
 */
#include "core/files/SVDirectory.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectoryImp.h"
#include "core/files/SVFile.h"
#include "core/files/SVFileSystemFactory.h"

namespace {

constexpr const char* kProductFolder = "Scrivora";
constexpr const char* kVersionFolder = "Scrivora 13";

} // namespace

SVDirectoryImp::SVDirectoryImp(SVDirectorySpec spec) : mSpec(std::move(spec)) {}

SVDirectoryImp::~SVDirectoryImp() = default;

SVDirectory::SVDirectory(const SVDirectorySpec& spec) : mImp(SVFileSystemFactory::Instance().CreateDirectory(spec)) {}

SVDirectory::SVDirectory(std::shared_ptr<SVDirectoryImp> imp) : mImp(std::move(imp)) {}

SVDirectory::~SVDirectory() = default;

SVDirectorySpec SVDirectory::GetDirectorySpec() const { return mImp ? mImp->GetSpec() : SVDirectorySpec(); }

std::string SVDirectory::GetPath() const { return mImp ? mImp->GetPath() : std::string(); }

std::string SVDirectory::GetName() const { return mImp ? mImp->GetName() : std::string(); }

bool SVDirectory::IsWritable() const { return mImp && mImp->IsWritable(); }

// Compares locations, not platform objects. An empty spec equals nothing, so a folder over one is
// not even the same as itself.
bool SVDirectory::IsSame(const SVFileSysObj& other) const {
    if (other.IsFile())
        return false;
    const auto* folder = dynamic_cast<const SVDirectory*>(&other);
    return folder && GetDirectorySpec() == folder->GetDirectorySpec();
}

SVDirectory SVDirectory::GetChild(const std::string& name) const {
    // Only the last level is ever created: a folder that is itself missing answers the empty-spec
    // folder before the disk is touched.
    if (!mImp || !mImp->GetSpec().Exists())
        return SVDirectory(SVDirectorySpec());
    return mImp->CreateSubdirectory(name);
}

SVDirectory SVDirectory::GetSubdirectory(const std::string& name) const {
    return mImp ? mImp->GetSubdirectory(name) : SVDirectory(SVDirectorySpec());
}

SVFile SVDirectory::MakeFile(const std::string& name, int fileType) const {
    // Without a platform object nothing is created; the caller still gets a file handle.
    return mImp ? mImp->MakeFile(name, fileType) : GetFile(name);
}

SVFile SVDirectory::GetFile(const std::string& name) const { return SVFile(*this, name); }

bool SVDirectory::DeleteChild(const std::string& name) const { return mImp && mImp->DeleteChild(name); }

SVDirectory SVDirectory::GetDataDirectory(const SVDirectoryFactory& factory) {
    // A first level that cannot be made yields a folder over an empty spec, whose own GetChild
    // fails the existence test, so the failure carries through to the result.
    return factory.GetUserSupportDirectory().GetChild(kProductFolder).GetChild(kVersionFolder);
}

SVDirectory SVDirectory::GetDataDirectory() { return GetDataDirectory(SVDirectoryFactory::Instance()); }

SVDirectory SVDirectory::GetSharedDataDirectory(const SVDirectoryFactory& factory) {
    return factory.GetSharedDirectory().GetChild(kProductFolder).GetChild(kVersionFolder);
}
