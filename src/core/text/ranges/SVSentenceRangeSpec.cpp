/*
 * Finds a sentence by two scans over the paragraph that holds the inner start. The upward scan
 * moves the start behind terminators before the caret, and the downward scan leaves the end at the
 * nearest terminator after it.
 */
#include "core/text/ranges/SVSentenceRangeSpec.h"

#include "core/text/ranges/SVRangeSpecAccessor.h"

namespace {

bool IsTerminator(char16_t unit) { return unit == u'.' || unit == u'!' || unit == u'?'; }

} // namespace

SVSentenceRangeSpec::SVSentenceRangeSpec(const SVRangeSpec& inner) : SVNestedRangeSpec(inner) {}

SVGenericRange<int> SVSentenceRangeSpec::ImpGetRange(const SVRangeSpecAccessor* accessor) const {
    const int caret = ResolveInner(accessor).start;
    const SVGenericRange<int> paragraph = accessor->GetParagraphRange(caret);
    auto at = [accessor](int offset) { return accessor->GetCharacter(offset); };

    int start = paragraph.start;
    for (int i = paragraph.start; i < paragraph.end; ++i) {
        if (!IsTerminator(at(i)))
            continue;
        ++i;
        while (i < caret && at(i) == u' ')
            ++i;
        // In "Ab. Cd." a caret at 5 gives start 4, while a caret at 4 stops the skip there and the
        // start stays 0.
        if (i < caret)
            start = i; // the first non-space character after the terminator and its spaces
    }

    const int documentEnd = accessor->GetDocumentRange().end;
    // Used when no terminator follows the caret: the last unit of the paragraph, its mark, is left
    // out unless the paragraph reaches the document end.
    int end = paragraph.end == documentEnd ? paragraph.end : paragraph.end - 1;
    if (paragraph.end > caret) {
        // Downwards, so the terminator nearest after the caret decides.
        for (int k = paragraph.end - 1; k > caret; --k) {
            if (!IsTerminator(at(k)))
                continue;
            end = k + 1;
            if (k + 1 < paragraph.end && at(k + 1) == u' ') {
                int j = k + 1;
                while (j < paragraph.end && at(j) == u' ')
                    ++j;
                // Spaces that run up to the paragraph end are not taken, so the end then stays
                // right behind the terminator.
                if (j < paragraph.end)
                    end = j;
            }
        }
    }
    return {start, end, false};
}

std::unique_ptr<SVRangeSpec> SVSentenceRangeSpec::NewEmpty() const {
    return std::unique_ptr<SVRangeSpec>(new SVSentenceRangeSpec());
}
