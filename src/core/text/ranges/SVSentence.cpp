#include "core/text/ranges/SVSentence.h"

#include "core/strings/SVEncodings.h"

#include <algorithm>

SVSentence::SVSentence(const std::string& text, int start)
    : SVSentence(text, start, start + sv::UTF16Length(text)) {}

SVSentence::SVSentence(const std::string& text, int start, int end) : mText(text), mStart(start), mEnd(end) {}

SVGenericRange<int> SVSentence::GetRange() const { return SVGenericRange<int>(mStart, mEnd, false); }

SVGenericRange<int> SVSentence::GetTrimmedRange() const {
    // Spaces and CRs are one byte and one unit each, and normalisation leaves them as they are,
    // so the trailing ones counted in the text are as many units at the end of the range.
    const std::size_t kept = mText.find_last_not_of(" \r");
    if (kept == std::string::npos)
        return SVGenericRange<int>(mStart, mStart, false);
    const int trailing = static_cast<int>(mText.size() - kept - 1);
    return SVGenericRange<int>(mStart, std::max(mStart, mEnd - trailing), false);
}
