/*
 * Asks before discarding changes and leaves the reverting to the document. Update and Execute
 * check separately, so Execute copes with a missing document or platform document itself.
 */
#include "model/app/SVRevertCommand.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/documents/SVPlatformDocument.h"

std::string SVRevertCommand::MakeQuestion(const std::string& name) {
    return std::string(kQuestion) + " \"" + name + "\"?";
}

bool SVRevertCommand::Execute() {
    if (!mDocument)
        return true;
    SVPlatformDocument* platform = mDocument->GetPlatformDocument();
    const std::string name = platform ? platform->GetName(0) : std::string();
    // Answer 0 is the Revert button; any other answer leaves the document untouched.
    if (ShowAlert(MakeQuestion(name), kInformative, 1, nullptr, mDocument->GetWindow(), kRevertButton) == 0)
        mDocument->Revert();
    return true;
}

bool SVRevertCommand::Update(SVCommandUIObject& uiObject) {
    const SVPlatformDocument* platform = mDocument ? mDocument->GetPlatformDocument() : nullptr;
    // A non-null platform implies a non-null document, so IsModified is reached safely.
    uiObject.SetEnabled(platform && platform->HasFile() && mDocument->IsModified());
    return true;
}
