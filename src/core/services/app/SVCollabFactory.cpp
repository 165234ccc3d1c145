/*
 * Supplies the program's version text and picks the collaboration host, preferring the stored
 * preference over the built-in name.
 */
#include "core/services/app/SVCollabFactory.h"

#include "core/kernel/SVProductIdentity.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/prefs/SVPreferencesFactory.h"

std::string SVCollabFactory::GetDefaultVersionString() { return sv::GetProductVersion(); }

std::string SVCollabFactory::GetServerHost()
{
    std::string host = kDefaultServerHost;
    if (SVPreferencesFactory::GetExisting()) {
        SVPreferences().GetStringCached(kServerHostKey, host);
        // A preference stored as empty text counts as unset.
        if (host.empty())
            host = kDefaultServerHost;
    }
    return host;
}
