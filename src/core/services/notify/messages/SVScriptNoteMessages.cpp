/*
 * Builds the script note messages, each of which stores a note id and answers a fixed name.
 */
#include "core/services/notify/messages/SVScriptNoteMessages.h"

SVSelectScriptNoteMessage::SVSelectScriptNoteMessage(std::int32_t noteID) : mNoteID(noteID) {}
std::string SVSelectScriptNoteMessage::GetName() const { return "Select ScriptNote"; }

SVNavigateScriptNoteMessage::SVNavigateScriptNoteMessage(std::int32_t noteID) : mNoteID(noteID) {}
std::string SVNavigateScriptNoteMessage::GetName() const { return "Navigate ScriptNote"; }

// A separate type rather than a subclass of SVNavigateScriptNoteMessage, so code that handles the
// plain navigation by type or by name does not receive this one and must handle it as well.
SVNavigateScriptNoteNoScrollMessage::SVNavigateScriptNoteNoScrollMessage(std::int32_t noteID) : mNoteID(noteID) {}
std::string SVNavigateScriptNoteNoScrollMessage::GetName() const { return "Navigate ScriptNote, no scroll"; }

// Carries just the id, so a receiver gets no access to the note's content from this message.
SVScriptNoteDeletedMessage::SVScriptNoteDeletedMessage(std::int32_t noteID) : mNoteID(noteID) {}
std::string SVScriptNoteDeletedMessage::GetName() const { return "ScriptNote Deleted"; }

SVDidShowScriptNoteDialogMessage::SVDidShowScriptNoteDialogMessage(std::int32_t noteID) : mNoteID(noteID) {}
std::string SVDidShowScriptNoteDialogMessage::GetName() const { return "Did Show ScriptNote Dialog"; }

SVCloseScriptNotePopoverMessage::SVCloseScriptNotePopoverMessage(std::int32_t noteID) : mNoteID(noteID) {}
std::string SVCloseScriptNotePopoverMessage::GetName() const { return "Close Script Note Popover"; }
