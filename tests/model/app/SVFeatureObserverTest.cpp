/*
 * Posts document and panel notifications and records which "Writing Activity" messages the feature
 * observer sends in answer. The fixture lays out template files in a temporary resource folder and
 * points the environment at it. Delivery happens within the post, so the log can be read straight
 * after each call. One test covers which locations count as built-in templates, the other the
 * spell during which the observer ignores notifications.
 */
#include "model/app/SVFeatureObserver.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "model/ScriptBuilder.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVScopedEnvironment.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The "Writing Activity" messages posted while it lives, as "property=value document".
class WritingActivityLog {
public:
    // The reaction is in place before the observer is registered, so no message can arrive without
    // being logged. Messages of another type under the same name are passed over.
    WritingActivityLog() {
        mObserver.SetReaction([this](const SVNotification& notification) {
            const auto* message = dynamic_cast<const SVAnalyticsMessage*>(notification.GetMessage());
            if (message)
                posted.push_back(message->GetPropertyName() + "=" + message->GetPropertyValue() + " " +
                                 message->GetDocumentID());
        });
        SVNotificationCenter::GetInstance().AddObserver(&mObserver, "Writing Activity");
    }
    // The center was given the address of a member, so it must be removed before that member is
    // destroyed.
    ~WritingActivityLog() { SVNotificationCenter::GetInstance().RemoveObserver(&mObserver, {}); }

    std::vector<std::string> posted;

private:
    SVRecordingObserver mObserver;
};

// A document location as the document controller posts it: a percent-encoded file address.
std::string FileURL(const std::string& path) {
    std::string url = "file://";
    for (const char c : path)
        url += c == ' ' ? std::string("%20") : std::string(1, c);
    return url;
}

class SVFeatureObserverTest : public testing::Test {
protected:
    // The members, the observer among them, are built before this body runs. The resource folder
    // must therefore be looked up when a notification arrives, not when the observer is
    // constructed.
    SVFeatureObserverTest() {
        environment.Set("SCRIVORA_RESOURCE_DIR", resources.GetPath());
        for (const char* path : {"Data/Templates/Structure/Plotwall for Outline.svxt",
                                 "Data/Templates/Script/Screenplay.svxt", "Data/Templates/Loose.svxt",
                                 "Elsewhere/Mine.svxt"}) {
            const std::filesystem::path file = resources.File(path);
            // An `ofstream` does not create missing folders, so they have to exist before the file
            // is opened.
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << "template";
        }
        // Gives the Script folder a second path outside the templates folder, so a plain
        // comparison of path text would miss it.
        std::filesystem::create_directory_symlink(resources.File("Data/Templates/Script"), resources.File("Linked"));
    }

    void Open(const std::string& path, SVSubject* sender) {
        SVNotificationCenter::GetInstance().PostNotificationWithInfo(SVScrivoraApp::SVFeatureObserver::kDocumentOpened,
                                                                     FileURL(resources.File(path)), sender);
    }
    void Post(const char* name) { SVNotificationCenter::GetInstance().PostNotification(name, &script.Script()); }

    // Members are destroyed in reverse order: the log and the observer go first, while the script
    // used as sender still exists, and the folder goes last.
    SVTempFolder resources;
    SVScopedEnvironment environment;
    ScriptBuilder script{{{"A", "Fade in."}}};
    SVScrivoraApp::SVFeatureObserver observer;
    WritingActivityLog log;
};

TEST_F(SVFeatureObserverTest, OnlyADocumentFromABuiltInTemplateFolderIsReportedByTheTemplatesName) {
    // The message identifies the document by the UUID of the sending script's text, not by the
    // path that was opened.
    const std::string id = script.Text().GetUUID().ToString();
    // The last path would lead to Screenplay.svxt if ".." were merely struck out as text. On disk
    // "Missing.svxt" does not exist, so the path cannot be followed and nothing is reported.
    const struct Case {
        const char* path;
        std::vector<std::string> posted;
    } cases[] = {
        {"Data/Templates/Script/Screenplay.svxt", {"New Document Created=Screenplay " + id}},
        {"Data/Templates/Structure/Plotwall for Outline.svxt", {"New Document Created=Plotwall for Outline " + id}},
        {"Linked/Screenplay.svxt", {"New Document Created=Screenplay " + id}}, // the same folder by another road
        {"Data/Templates/Loose.svxt", {}},  // in the templates folder itself, not a sub-folder
        {"Elsewhere/Mine.svxt", {}},        // the writer's own
        {"Data/Templates/Script/Missing.svxt/../Screenplay.svxt", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        log.posted.clear();
        Open(c.path, &script.Script());
        EXPECT_EQ(log.posted, c.posted);
    }
    // Without a sender, or with an empty location, nothing is reported.
    log.posted.clear();
    // This template was reported in the cases above, so the missing sender is the only reason for
    // silence.
    Open("Data/Templates/Script/Screenplay.svxt", nullptr);
    SVNotificationCenter::GetInstance().PostNotificationWithInfo("document opened", "", &script.Script());
    EXPECT_TRUE(log.posted.empty());
}

TEST_F(SVFeatureObserverTest, NotificationsWhileTheNavigatorReplacesAPanelAreIgnoredNestingIncluded) {
    // Opens a template that would normally be reported and gives the number of new messages: 1
    // when the observer is listening, 0 when it is not.
    const auto opened = [&] {
        log.posted.clear();
        Open("Data/Templates/Script/Screenplay.svxt", &script.Script());
        return log.posted.size();
    };
    // Two "will" notifications need two "did" to match: after the first "did" one replacement is
    // still open and the observer stays silent, after the second it reports again.
    Post(SVScrivoraApp::SVFeatureObserver::kWillReplacePanel);
    Post(SVScrivoraApp::SVFeatureObserver::kWillReplacePanel);
    EXPECT_EQ(opened(), 0u);
    Post(SVScrivoraApp::SVFeatureObserver::kDidReplacePanel);
    EXPECT_EQ(opened(), 0u);
    Post(SVScrivoraApp::SVFeatureObserver::kDidReplacePanel);
    EXPECT_EQ(opened(), 1u);
    // A "did" without a "will" never closes the first gate.
    Post(SVScrivoraApp::SVFeatureObserver::kDidReplacePanel);
    EXPECT_EQ(opened(), 1u);
}

} // namespace
