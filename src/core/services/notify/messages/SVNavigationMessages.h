#pragma once

#include "core/services/notify/SVMessage.h"

#include <cstdint>
#include <string>

// Messages that ask the views to show or select a scene, a paragraph, an act or a character arc.

// "navigate scene": the scene to scroll to.
class SVNavigateSceneMessage : public SVMessage {
public:
    explicit SVNavigateSceneMessage(std::int32_t scene);
    std::string GetName() const override;
    std::int32_t GetScene() const { return mScene; }

private:
    std::int32_t mScene;
};

// "Navigator Selected Scene": the scene selected in the navigator.
class SVSelectSceneMessage : public SVMessage {
public:
    explicit SVSelectSceneMessage(std::int32_t scene);
    std::string GetName() const override;
    std::int32_t GetScene() const { return mScene; }

private:
    std::int32_t mScene;
};

// "Select Character Arc": the character whose arc is selected.
class SVSelectCharacterArcMessage : public SVMessage {
public:
    explicit SVSelectCharacterArcMessage(std::string characterName);
    std::string GetName() const override;
    const std::string& GetCharacterName() const { return mCharacterName; }

private:
    std::string mCharacterName;
};

// "Act Element Selected In Navigator".
class SVSelectActElementMessage : public SVMessage {
public:
    std::string GetName() const override;
};

// Where a paragraph is: the sender's locator record, copied whole.
struct SVParagraphLocator {
    std::uint8_t kind = 0;
    std::int64_t value = 0;
    std::int32_t offset = 0;

    friend bool operator==(const SVParagraphLocator&, const SVParagraphLocator&) = default;
};

// A paragraph's locator and text; the subclasses name what is to be done with it.
class SVParagraphDataMessage : public SVMessage {
public:
    SVParagraphDataMessage(const SVParagraphLocator& locator, std::string text);
    const SVParagraphLocator& GetLocator() const { return mLocator; }
    const std::string& GetText() const { return mText; }

private:
    SVParagraphLocator mLocator;
    std::string mText;
};

// "navigate paragraph".
class SVNavigateParagraphMessage : public SVParagraphDataMessage {
public:
    using SVParagraphDataMessage::SVParagraphDataMessage;
    std::string GetName() const override;
};

// "select paragraph".
class SVSelectParagraphMessage : public SVParagraphDataMessage {
public:
    using SVParagraphDataMessage::SVParagraphDataMessage;
    std::string GetName() const override;
};
