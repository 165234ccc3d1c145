/*
 * Builds the in-memory fallback factory and finds the account's name, asking the password database
 * before the environment.
 */
#include "core/services/prefs/SVPreferencesFactory.h"

#include "core/services/prefs/SVMemoryPreferences.h"
#include "core/services/prefs/SVPreferenceStringCache.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

SVPreferencesFactory::SVPreferencesFactory() : mStringCache(std::make_shared<SVPreferenceStringCache>()) {}

SVPreferencesFactory::~SVPreferencesFactory() = default;

std::unique_ptr<SVPreferencesFactory> SVPreferencesFactory::CreateInstance() {
    return std::make_unique<SVMemoryPreferencesFactory>();
}

std::string SVPreferencesFactory::GetAccountFullName() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when the system names no limit, and 16384 bytes are used then. The
    // strings that found leads to lie in this buffer, so it must outlive the reads below.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        std::string name = found->pw_gecos ? found->pw_gecos : "";
        // Without a comma find gives npos and the whole text stays: "Ann Lee,Room 4" becomes "Ann
        // Lee", while ",Room 4" becomes empty and falls through to the login name.
        name = name.substr(0, name.find(','));
        if (!name.empty())
            return name;
        if (found->pw_name && found->pw_name[0] != '\0')
            return found->pw_name;
    }
    const char* user = std::getenv("USER");
    return user ? user : "";
}
