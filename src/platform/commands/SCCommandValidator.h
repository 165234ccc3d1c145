#pragma once

class SVCommandUIObject;

// A responder that validates commands: told the item under validation, it reads the item's
// command id and sets its enabled flag, then its title and state. An item it never enables stays
// disabled. Implemented by the application, the documents, the window and view controllers and
// the views that run commands.
class SCCommandValidator {
public:
    SCCommandValidator() = default;
    SCCommandValidator(const SCCommandValidator&) = default;
    SCCommandValidator& operator=(const SCCommandValidator&) = default;
    virtual ~SCCommandValidator() = default;

    virtual void UpdateCommand(SVCommandUIObject& item) = 0;
};
