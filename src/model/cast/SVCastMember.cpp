/*
 * Builds a cast member from values it takes over by move, and compares two members by their whole
 * content, name case included.
 */
#include "model/cast/SVCastMember.h"

#include <utility>

SVCastMember::SVCastMember(std::string name, SVAttributedString displayText, bool speaking)
    : mName(std::move(name)), mDisplayText(std::move(displayText)), mSpeaking(speaking)
{
}

bool SVCastMember::operator==(const SVCastMember& other) const
{
    return mName == other.mName && mSpeaking == other.mSpeaking && mDisplayText == other.mDisplayText;
}
