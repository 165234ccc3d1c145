/*
 * Builds the messages about text edits, the watermark, the Tab key and saved documents. Each keeps
 * its own copy of what it is given, so none depends on the sender's data after construction.
 */
#include "core/services/notify/messages/SVTextMessages.h"

#include <utility>

SVWatermarkChangedMessage::SVWatermarkChangedMessage(std::string text) : mText(std::move(text)) {}
std::string SVWatermarkChangedMessage::GetName() const { return "Watermark Changed"; }

SVTabKeyMessage::SVTabKeyMessage(bool shift) : mShift(shift) {}
std::string SVTabKeyMessage::GetName() const { return "Tab Key Received"; }

SVDidReplaceAllMessage::SVDidReplaceAllMessage(std::string firstText, std::string secondText)
    : mFirstText(std::move(firstText)), mSecondText(std::move(secondText)) {}
std::string SVDidReplaceAllMessage::GetName() const { return "Did Replace All"; }

// The old name must go first, because the base's GetFirstText and GetSecondText are the only way
// to read the two names.
SVCharacterNameChangeMessage::SVCharacterNameChangeMessage(std::string oldName, std::string newName)
    : SVDidReplaceAllMessage(std::move(oldName), std::move(newName)) {}
// Replaces the base's name, so a receiver going by name does not see "Did Replace All", although a
// cast to SVDidReplaceAllMessage still succeeds.
std::string SVCharacterNameChangeMessage::GetName() const { return "Cast List Changed"; }

SVTextUpdateRangeMessage::SVTextUpdateRangeMessage(const SVGenericRange<int>& range) : mRange(range) {}
std::string SVTextUpdateRangeMessage::GetName() const { return "Text Updated Range"; }

SVDidSaveDocMessage::SVDidSaveDocMessage(const SVUUID& documentID, std::string destination)
    : mDocumentID(documentID), mDestination(std::move(destination)) {}
std::string SVDidSaveDocMessage::GetName() const { return "did save document as"; }
