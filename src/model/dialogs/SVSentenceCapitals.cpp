/*
 * Decides whether a letter opens a sentence by walking back from it with ICU's code point macros
 * and character classes.
 */
#include "model/dialogs/SVSentenceCapitals.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace sv::dialogs {

bool IsMakeUpper(const std::u16string& text, int index) {
    const auto length = static_cast<int>(text.size());
    if (index < 0 || index >= length)
        return false;
    UChar32 at = 0;
    int next = index;
    U16_NEXT(text.data(), next, length, at);
    if (!u_isalpha(at))
        return false;
    if (index == 0)
        return true;
    bool sawSpace = false;
    int position = index;
    // In `. "a` the walk passes the quote, notes the space and accepts at the full stop; in `.a`
    // no space precedes the stop, so it runs out and answers false.
    while (position > 0) {
        UChar32 before = 0;
        U16_PREV(text.data(), 0, position, before);
        if (u_isalnum(before))
            return false;
        if (u_isUWhiteSpace(before))
            sawSpace = true;
        else if ((before == u'.' || before == u'?' || before == u'!') && sawSpace)
            return true;
    }
    return false;
}

} // namespace sv::dialogs
