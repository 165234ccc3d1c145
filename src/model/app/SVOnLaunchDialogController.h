#pragma once

#include "core/services/notify/SVObserver.h"
#include "model/app/SVScrivoraDialogInterface.h"

#include <string>

// The core of the dialog shown at launch (recent scripts, a new script, the onboarding videos).
// The platform subclass fills the dialog's operations with its window.
//
// While one exists it is the current on-launch dialog controller, through which other parts close
// the dialog. It closes itself as soon as a document opens or the new-document dialog is shown.
// Its buttons open web pages; a button whose page the links do not know is written to the
// diagnostic log and opens nothing. Main thread only.
class SVOnLaunchDialogController : public SVScrivoraDialogInterface, public SVObserver {
public:
    static constexpr char kDocumentOpened[] = "document opened";
    static constexpr char kNewDocDialogShown[] = "new doc dialog is being shown";
    // The buttons' tags: the welcome, "Don't Write Alone" and "What's New" videos.
    static constexpr int kGettingStartedVideo = 1657;
    static constexpr int kDontWriteAloneVideo = 1658;
    static constexpr int kWhatsNewVideo = 1659;
    // The learning resources' page, which the resources button opens.
    static constexpr int kResourcesPage = 1653;
    // The usage events of the window: a new script started, and the launch preference turned on
    // or off.
    static constexpr char kStartNewScriptEvent[] = "WelcStart";
    static constexpr char kDoNotShowEvent[] = "WelcNoShow";
    static constexpr char kShowEvent[] = "WelcShow";

    // Becomes the current controller, then registers for its notifications.
    SVOnLaunchDialogController();
    // Removes all its registrations; when it is the current controller, none is current.
    ~SVOnLaunchDialogController() override;

    // The controller made last, while it exists (null otherwise).
    static SVOnLaunchDialogController* GetCurrent();

    // "document opened" and "new doc dialog is being shown", from any sender.
    virtual void RegisterNotifications();
    // Either notification closes the dialog.
    void Notify(const SVNotification& notification) override;
    virtual void OpenGettingStartedVideo();
    // Reports the usage event (TrackUsageEvent), with no details.
    virtual void RecordUsageEvent(const std::string& eventName);

    // Records "WelcStart"; the platform's part then starts the new script.
    virtual void StartNewScript();
    // Opens the entry of the recent scripts at the index, when there is a recent list.
    virtual void OpenRecentScript(int index) = 0;
    // Runs the open panel; true when the writer chose files, which are then opened.
    virtual bool OpenAnotherScript() = 0;

    // A video button opens the web link of its tag (1657, 1658 or 1659); any other tag opens
    // nothing. Answers whether the button had a page.
    bool OnVideoButton(int tag);
    bool OnResourcesButton();
};
