#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class SVStringTableMgr;

// The web pages that menu items, buttons and dialogs name by command id, and the share page of
// the social network.
//
// The pages of the link table (the program's site: home, support, learning resources, the
// quick-start guide, TV templates, the partner's notes service, terms, privacy, help, feedback,
// the manual) and the share page are settings: the preference of the page's key when it holds an
// address, else the default of the program's resources (the table "WebLinks.strings" of the
// "Strings" folder, under the same key). 1652 is no page: it checks for updates through the
// update check that the update reader installs. Any other id is looked up in the video links,
// which the onboarding resources fill (keys "VideoLink <id>" of the same table) and which
// RegisterVideoLink adds to.
//
// Addresses open through the application launcher, which opens web and mail addresses only.
// Main thread only.
class SVWebLinks : public SVAbstractSingleton<SVWebLinks> {
public:
    static constexpr int kCheckForUpdates = 1652;
    static constexpr int kOnlineManual = -99;
    static constexpr char kTableFile[] = "WebLinks.strings";
    static constexpr char kSharePageKey[] = "ShareLink";
    static constexpr char kRegisterScriptKey[] = "RegisterScriptLink";

    // The defaults of the program's resources (none when they cannot be read).
    SVWebLinks();
    // The defaults of the table file.
    explicit SVWebLinks(const std::string& tablePath);
    ~SVWebLinks() override;
    SVWebLinks(const SVWebLinks&) = delete;
    SVWebLinks& operator=(const SVWebLinks&) = delete;

    // Whether the id is one of the link table's.
    static bool IsLinkCommand(int commandID);
    // The key of the id's page in the preferences and the resources ("WebLink 1650").
    static std::string KeyForCommand(int commandID);
    static std::string VideoKeyForCommand(int commandID);

    // The id's address: empty for 1652 (and for a page without any address); a video's address
    // for an id of the video links. An id in neither table throws std::runtime_error
    // "Unhandled command.".
    std::string GetWebLinkForCommand(int commandID) const;
    // Takes the id's address (throwing as GetWebLinkForCommand does); for 1652 runs the update
    // check; then opens the address when there is one.
    void OpenWebLinkForCommand(int commandID) const;
    // The same through the installed links, for menu items and buttons: an id without a page is
    // written to the diagnostic log and opens nothing. Answers whether the id had a page.
    static bool OpenWebLinkOrLog(int commandID);
    // Opens the address through the application launcher when it is a web or mail address.
    static void OpenLinkIfAny(const std::string& link);
    // Opens the share page with the text and the link: "?text=" and the text, followed by a blank
    // and the link when there is one; with only a link "?url=" and the link; with neither, the
    // bare page. The values are percent-encoded.
    void ShareOnSocialService(const std::string& text, const std::string& link) const;
    std::string GetShareAddress(const std::string& text, const std::string& link) const;

    // The setting of a key: the preference when it holds a text, else the resources' default.
    std::string GetSetting(const std::string& key) const;

    // Adds or replaces a video's address.
    void RegisterVideoLink(int commandID, std::string address);
    // What checking for updates runs; empty until the update reader installs it.
    void SetUpdateCheck(std::function<void()> check) { mUpdateCheck = std::move(check); }
    // Runs the update check; false when none is installed.
    bool CheckForUpdates() const;

private:
    std::unique_ptr<SVStringTableMgr> mDefaults;
    std::map<int, std::string> mVideos;
    std::function<void()> mUpdateCheck;
};
