/*
 * Looks labels up without inserting missing keys, and hands the sample path out as a copy taken
 * under the mutex, never as a reference.
 */
#include "model/speech/tableread/SVPremiumActor.h"

std::string SVPremiumActor::GetLabel(const std::string& key) const
{
    const auto found = mLabels.find(key);
    return found == mLabels.end() ? std::string() : found->second;
}

std::string SVPremiumActor::GetSamplePath() const
{
    std::lock_guard<std::mutex> lock(mSampleMutex);
    return mSamplePath;
}

void SVPremiumActor::SetSamplePath(std::string path)
{
    std::lock_guard<std::mutex> lock(mSampleMutex);
    mSamplePath = std::move(path);
}
