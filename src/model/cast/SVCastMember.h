#pragma once

#include "core/text/formats/SVAttributedString.h"

#include <string>

// One character of a cast list: the name (upper case when added through the list), the name as
// shown with its character formats, and whether the character speaks.
class SVCastMember {
public:
    SVCastMember() = default;
    SVCastMember(std::string name, SVAttributedString displayText, bool speaking);

    const std::string& GetName() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const SVAttributedString& GetDisplayText() const { return mDisplayText; }
    void SetDisplayText(const SVAttributedString& displayText) { mDisplayText = displayText; }
    bool IsSpeaking() const { return mSpeaking; }
    void SetSpeaking(bool speaking) { mSpeaking = speaking; }

    // Byte-for-byte comparison of the name.
    bool operator==(const std::string& name) const { return mName == name; }
    // Name, display text and flag.
    bool operator==(const SVCastMember& other) const;

private:
    std::string mName;
    SVAttributedString mDisplayText;
    bool mSpeaking = false;
};
