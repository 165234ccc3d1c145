#pragma once

#include "ui/collab/SCCollabSessionController.h"

#include "model/collab/controller/SVScrivoraCollabFactory.h"

// The program's collaboration factory: the session, host and join windows, the chat window, and
// the session controller's chat made with its window. Install makes it the factory at start-up.
class SCCollabFactory : public SVScrivoraCollabFactory {
public:
    SCCollabFactory();

    // Makes a new factory the collaboration factory.
    static SCCollabFactory& Install();
    // The scripts the session window offers (the program's open and recent documents).
    void SetOptionSource(SCCollabSessionController::OptionSource source) { mOptions = std::move(source); }
    // The open document the writer chose to host in the session window; null for a file that is
    // not open (the settings name it) or when the writer did not choose to host.
    SVDocument* GetChosenDocument() const { return mChosen; }
    // The login name of the writer's account, else $USER.
    static std::string GetSystemUserName();

    SVCollabSessionSettings& AskSessionType(SVCollabSessionSettings& settings) override;
    bool AskStartHost(SVNetworkIPAddress& address, std::string& userName) override;
    bool AskStartClient(SVNetworkIPAddress& address, std::string& userName) override;
    bool AskStartClient(SVNetworkIPAddress& address, std::string& userName, std::string& roomId) override;
    std::shared_ptr<SVCollabChatDialog> NewChatDialog(const std::shared_ptr<SVCollabChatController>& chat) override;

private:
    SCCollabSessionController::OptionSource mOptions;
    SVDocument* mChosen = nullptr;
};
