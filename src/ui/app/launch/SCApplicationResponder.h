#pragma once

#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"

#include <memory>
#include <string>

class SCScrivoraAboutDialog;
class SCScrivoraApplication;
class SVCommandUIObject;

// The application's link of the responder chain: the commands that belong to no document (help
// and web pages, new documents, the outline editor, the writing assistant, quitting) and their
// validation. The About box is made on its first showing and kept.
//
// Validation: until launching has finished every item is disabled; then Close and Quit are
// always enabled; otherwise the application's command table decides (UpdateCommand), and an id
// the table does not list is enabled exactly when the application implements the item's action.
class SCApplicationResponder : public SCResponder, public SCCommandValidator {
public:
    explicit SCApplicationResponder(SCScrivoraApplication& application);
    ~SCApplicationResponder() override;

    bool ValidateUserInterfaceItem(SVCommandUIObject& item) override;
    void UpdateCommand(SVCommandUIObject& item) override;

    // The handler an item names: its menu action's, else that of the road's action of its id;
    // empty when neither has one.
    std::string ActionOf(const SVCommandUIObject& item) const;

private:
    void AddActions();
    void ShowAbout();

    SCScrivoraApplication& mApplication;
    std::unique_ptr<SCScrivoraAboutDialog> mAbout;
    bool mListed = false;
};
