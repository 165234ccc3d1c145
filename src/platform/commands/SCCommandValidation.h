#pragma once

class SCResponder;
class SVCommandUIObject;

namespace sv::platform {

// Validates one item with a responder: disabled without an application object; when the
// application vetoes the item's command, the item is disabled, the responder is told
// (CommandWasValidated) and the answer is false; otherwise the responder's UpdateCommand runs when
// it is an SCCommandValidator, and the answer is what it last passed to SetEnabled (false when it
// never did). A responder that validates nothing answers false.
bool ValidateUserInterfaceItem(SVCommandUIObject& item, SCResponder& responder);

} // namespace sv::platform
