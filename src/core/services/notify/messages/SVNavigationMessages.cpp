/*
 * Builds the navigation messages, which carry a scene number, a character name, a paragraph's
 * locator and text, or nothing but their name.
 */
#include "core/services/notify/messages/SVNavigationMessages.h"

#include <utility>

SVNavigateSceneMessage::SVNavigateSceneMessage(std::int32_t scene) : mScene(scene) {}
std::string SVNavigateSceneMessage::GetName() const { return "navigate scene"; }

SVSelectSceneMessage::SVSelectSceneMessage(std::int32_t scene) : mScene(scene) {}
std::string SVSelectSceneMessage::GetName() const { return "Navigator Selected Scene"; }

SVSelectCharacterArcMessage::SVSelectCharacterArcMessage(std::string characterName)
    : mCharacterName(std::move(characterName)) {}
std::string SVSelectCharacterArcMessage::GetName() const { return "Select Character Arc"; }

std::string SVSelectActElementMessage::GetName() const { return "Act Element Selected In Navigator"; }

// Shared by the navigate and select messages, which inherit this constructor and add only their
// own GetName. The locator is copied, so the sender's record may change afterwards.
SVParagraphDataMessage::SVParagraphDataMessage(const SVParagraphLocator& locator, std::string text)
    : mLocator(locator), mText(std::move(text)) {}

std::string SVNavigateParagraphMessage::GetName() const { return "navigate paragraph"; }

std::string SVSelectParagraphMessage::GetName() const { return "select paragraph"; }
