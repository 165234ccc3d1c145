#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>
#include <string>

class SVPreferenceImp;
class SVPreferenceStringCache;

// Makes the handles on the user's preference store. The platform layer installs its store at
// start-up, before anything reads a preference; until then (and in programs and tests without
// the platform layer) the instance keeps the preferences in memory for the life of the process.
class SVPreferencesFactory : public SVAbstractSingleton<SVPreferencesFactory> {
public:
    SVPreferencesFactory();
    ~SVPreferencesFactory() override;
    SVPreferencesFactory(const SVPreferencesFactory&) = delete;
    SVPreferencesFactory& operator=(const SVPreferencesFactory&) = delete;

    // A new handle on the store named by GetDomain, owned by the caller.
    virtual std::unique_ptr<SVPreferenceImp> CreatePreference() const = 0;
    // The name of the store every handle of this factory reads and writes.
    virtual std::string GetDomain() const = 0;
    // The full name of the logged-in user: the default writer name.
    virtual std::string GetUserFullName() const = 0;

    // The string cache shared by every accessor over this factory's store; replacing the
    // factory drops it with the store it mirrored.
    const std::shared_ptr<SVPreferenceStringCache>& GetStringCache() const { return mStringCache; }

    // The in-memory store.
    static std::unique_ptr<SVPreferencesFactory> CreateInstance();

    // The account's full name from the password database (up to the first ","), else its login
    // name, else $USER; empty when none is known.
    static std::string GetAccountFullName();

private:
    std::shared_ptr<SVPreferenceStringCache> mStringCache;
};
