/*
 * Keeps preference records as serialized bytes in a map and installs that store for one test.
 * Write streams an object into a block, and Read rebuilds an object from one, so tests go through
 * the real stream format. GetBytes and SetBytes reach the same blocks without it.
 */
#include "support/scoped/SVScopedPreferences.h"

#include "core/services/prefs/SVMemoryPreferences.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

#include <memory>

bool SVMemoryPrefsDataStore::Read(SVStreamObject& object, const std::string& key) {
    const auto found = records.find(key);
    // An empty record counts as absent, and the object is left untouched.
    if (found == records.end() || found->second.GetSize() == 0)
        return false;
    // Reading goes through a copy, which leaves the stored record as it was.
    SVMemObject copy = found->second;
    SVIStream stream(copy);
    stream.ReadObject(object);
    return true;
}

void SVMemoryPrefsDataStore::Write(const SVStreamObject& object, const std::string& key) {
    SVMemObject block;
    {
        // The inner scope ends the stream before its block is moved into the map.
        SVOStream stream(block);
        stream.WriteObject(object);
    }
    records.insert_or_assign(key, std::move(block));
    ++writes;
}

std::string SVMemoryPrefsDataStore::GetBytes(const std::string& key) const {
    const auto found = records.find(key);
    if (found == records.end())
        return {};
    return std::string(reinterpret_cast<const char*>(found->second.GetData()),
                       static_cast<std::size_t>(found->second.GetSize()));
}

void SVMemoryPrefsDataStore::SetBytes(const std::string& key, const std::string& bytes) {
    SVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    // Replaces any former record without counting as a write.
    records.insert_or_assign(key, std::move(block));
}

SVScopedPreferences::SVScopedPreferences() {
    SVPreferencesFactory::GetInstance(std::make_unique<SVMemoryPreferencesFactory>());
    auto dataStore = std::make_unique<SVMemoryPrefsDataStore>();
    // Taken before the move, which hands ownership to the process-wide slot.
    mDataStore = dataStore.get();
    SVPrefsDataStore::GetInstance(std::move(dataStore));
}

SVScopedPreferences::~SVScopedPreferences() {
    SVPrefsDataStore::Reset();
    SVPreferencesFactory::GetInstance(std::make_unique<SVMemoryPreferencesFactory>());
}
