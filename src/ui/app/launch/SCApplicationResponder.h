#pragma once

#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"

#include <string>

class SCScrivoraApplication;
class SVCommandUIObject;

// The application's link of the responder chain: the commands that belong to no document (help
// and web pages, new documents, the outline editor, the writing assistant, quitting) and their
// validation.
//
// Validation: until launching has finished every item is disabled; then Close and Quit are
// always enabled; otherwise the application's command table decides (UpdateCommand), and an id
// the table does not list is enabled exactly when the application implements the item's action.
class SCApplicationResponder : public SCResponder, public SCCommandValidator {
public:
    explicit SCApplicationResponder(SCScrivoraApplication& application);

    bool ValidateUserInterfaceItem(SVCommandUIObject& item) override;
    void UpdateCommand(SVCommandUIObject& item) override;

    // The handler an item names: its menu action's, else that of the road's action of its id;
    // empty when neither has one.
    std::string ActionOf(const SVCommandUIObject& item) const;

    // Opens the web page of the command id (the update check for 1652). An id without a page is
    // written to the diagnostic log and opens nothing; answers whether the id had a page.
    static bool OpenWebPage(int commandID);

private:
    void AddActions();

    SCScrivoraApplication& mApplication;
    bool mListed = false;
};
