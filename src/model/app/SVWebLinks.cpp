/*
 * Finds the address behind a command id and hands it to the application launcher.
 * GetWebLinkForCommand decides which source applies, GetSetting puts a preference ahead of the
 * shipped default, and the opening methods all end in OpenLinkIfAny. The defaults are read once at
 * construction, while the preference is asked for at each lookup.
 */
#include "model/app/SVWebLinks.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/resources/SVStringTableMgr.h"
#include "core/services/app/SVApplicationLauncher.h"
#include "core/services/app/SVTweetShare.h"
#include "core/services/logs/SVLogStream.h"
#include "core/services/prefs/SVPreferences.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>

namespace {

// The ids have gaps, so they are listed instead of tested as a range: 1653 is in the table, 1654
// is not.
constexpr std::array kLinkCommands{1650, 1651, 1652, 1653, 1656, 1660, 1661, 1662,
                                   1663, 1670, 1671, 1672, SVWebLinks::kOnlineManual};

// An empty path means there is no resource folder to read from; ReadTable then makes an empty
// table instead of opening a file.
std::string ResourceTablePath() {
    const auto& factory = SVDirectoryFactory::GetInstance();
    if (!factory)
        return {};
    const std::string resources = factory->GetApplicationResourcesFolderSpec().GetPath();
    if (resources.empty())
        return {};
    return (std::filesystem::path(resources) / SVStringTableMgr::kTablesFolder / SVWebLinks::kTableFile).string();
}

std::unique_ptr<SVStringTableMgr> ReadTable(const std::string& path) {
    if (path.empty())
        return std::make_unique<SVStringTableMgr>();
    return SVStringTableMgr::FromFile(path);
}

} // namespace

SVWebLinks::SVWebLinks() : SVWebLinks(ResourceTablePath()) {}

SVWebLinks::SVWebLinks(const std::string& tablePath) : mDefaults(ReadTable(tablePath)) {}

// Defined here because the header only declares SVStringTableMgr, and the unique_ptr needs the
// full type to delete it.
SVWebLinks::~SVWebLinks() = default;

bool SVWebLinks::IsLinkCommand(int commandID) {
    return std::find(kLinkCommands.begin(), kLinkCommands.end(), commandID) != kLinkCommands.end();
}

std::string SVWebLinks::KeyForCommand(int commandID) { return "WebLink " + std::to_string(commandID); }

std::string SVWebLinks::VideoKeyForCommand(int commandID) { return "VideoLink " + std::to_string(commandID); }

std::string SVWebLinks::GetSetting(const std::string& key) const {
    std::string value;
    try {
        SVPreferences().GetString(key, value);
    } catch (const std::logic_error&) {
        // No preferences (the program is going down): the shipped address stands.
        value.clear();
    }
    return value.empty() ? mDefaults->GetString(key) : value;
}

std::string SVWebLinks::GetWebLinkForCommand(int commandID) const {
    // Has to come before the table test: 1652 is in kLinkCommands as well and would otherwise be
    // looked up as "WebLink 1652".
    if (commandID == kCheckForUpdates)
        return {};
    if (IsLinkCommand(commandID))
        return GetSetting(KeyForCommand(commandID));
    // A registered address wins over the resources' one for the same id. Videos are not looked up
    // in the preferences, and an id without a video address throws, whereas a page without an
    // address gives an empty text.
    if (const auto video = mVideos.find(commandID); video != mVideos.end())
        return video->second;
    std::string video = mDefaults->GetString(VideoKeyForCommand(commandID));
    if (!video.empty())
        return video;
    throw std::runtime_error("Unhandled command.");
}

void SVWebLinks::OpenWebLinkForCommand(int commandID) const {
    // Looked up first, so an unknown id throws before anything runs. For 1652 the text is empty,
    // so nothing opens after the update check.
    const std::string link = GetWebLinkForCommand(commandID);
    if (commandID == kCheckForUpdates)
        CheckForUpdates();
    OpenLinkIfAny(link);
}

bool SVWebLinks::OpenWebLinkOrLog(int commandID) {
    try {
        if (const Holder& links = GetInstance())
            links->OpenWebLinkForCommand(commandID);
        return true;
    } catch (const std::exception& e) {
        SVLogStream::Log("No web page for command " + std::to_string(commandID) + ": " + e.what());
    }
    return false;
}

void SVWebLinks::OpenLinkIfAny(const std::string& link) {
    // A setting may name anything: only web and mail addresses open.
    if (link.empty() || !SVApplicationLauncher::IsURLAllowed(link))
        return;
    if (const SVApplicationLauncher::Holder& launcher = SVApplicationLauncher::GetInstance())
        launcher->OpenURL(link);
}

std::string SVWebLinks::GetShareAddress(const std::string& text, const std::string& link) const {
    return sv::MakeShareIntentAddress(GetSetting(kSharePageKey), text, link);
}

void SVWebLinks::ShareOnSocialService(const std::string& text, const std::string& link) const {
    OpenLinkIfAny(GetShareAddress(text, link));
}

void SVWebLinks::RegisterVideoLink(int commandID, std::string address) {
    mVideos.insert_or_assign(commandID, std::move(address));
}

bool SVWebLinks::CheckForUpdates() const {
    if (!mUpdateCheck)
        return false;
    mUpdateCheck();
    return true;
}
