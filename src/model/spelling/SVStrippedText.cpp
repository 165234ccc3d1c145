/*
 * Strips accents with ICU and keeps three parallel arrays, so that a position in the stripped text
 * can be taken back to the original. The constructor fills them in one pass and nothing changes
 * them later; each unit appended brings exactly one start and one end. ToOriginal answers from the
 * starts, ToOriginalEnd from the ends.
 */
#include "model/spelling/SVStrippedText.h"

#include "core/strings/SVEncodings.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace {

const icu::Normalizer2* Decomposer() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    // ICU owns the instance, so it must not be deleted. With null, precomposed letters stay whole,
    // though separate marks are still dropped.
    return U_SUCCESS(status) ? nfd : nullptr;
}

bool IsMark(UChar32 c) { return u_charType(c) == U_NON_SPACING_MARK; }

} // namespace

SVStrippedText::SVStrippedText(const std::u16string& original) : mOriginalLength(static_cast<int>(original.size())) {
    const icu::Normalizer2* nfd = Decomposer();
    mUnits.reserve(original.size());
    mStarts.reserve(original.size());
    mEnds.reserve(original.size());
    const int length = mOriginalLength;
    int i = 0;
    while (i < length) {
        const int start = i;
        UChar32 c;
        U16_NEXT(original.data(), i, length, c);
        // The character's own combining marks belong to it: a finding that ends on it ends after them.
        int end = i;
        while (end < length) {
            int next = end;
            UChar32 mark;
            U16_NEXT(original.data(), next, length, mark);
            if (!IsMark(mark))
                break;
            end = next;
        }
        auto append = [&](UChar32 cp) {
            if (cp == 0x2018 || cp == 0x2019)
                cp = '\'';
            else if (cp == 0x201C || cp == 0x201D)
                cp = '"';
            char16_t units[2];
            int n = 0;
            U16_APPEND_UNSAFE(units, n, cp);
            for (int k = 0; k < n; ++k) {
                mUnits.push_back(units[k]);
                mStarts.push_back(start);
                mEnds.push_back(end);
            }
        };
        // i already stands past this mark, so the loop still advances.
        if (IsMark(c))
            continue; // a mark with no character before it
        icu::UnicodeString decomposition;
        // No character below U+00C0 has a canonical decomposition, so the lookup is skipped there.
        if (c < 0xC0 || !nfd || !nfd->getDecomposition(c, decomposition)) {
            append(c);
        } else {
            bool hadMark = false;
            for (int k = 0; k < decomposition.length();) {
                const UChar32 part = decomposition.char32At(k);
                k += U16_LENGTH(part);
                hadMark = hadMark || IsMark(part);
            }
            if (!hadMark) {
                append(c); // a decomposition without accents (Hangul, compatibility forms) stays whole
            } else {
                for (int k = 0; k < decomposition.length();) {
                    const UChar32 part = decomposition.char32At(k);
                    k += U16_LENGTH(part);
                    if (!IsMark(part))
                        append(part);
                }
            }
        }
        // Jumps over the marks already counted into end.
        i = end;
    }
}

std::string SVStrippedText::GetUTF8() const { return sv::ToUTF8(mUnits); }

int SVStrippedText::ToOriginal(int offset) const {
    // Offset 0 can map to 1 or more, because marks at the very beginning are dropped.
    if (offset <= 0)
        return mStarts.empty() || offset < 0 ? 0 : mStarts[0];
    if (offset >= GetLength())
        return mOriginalLength;
    return mStarts[static_cast<std::size_t>(offset)];
}

int SVStrippedText::ToOriginalEnd(int end) const {
    if (end <= 0)
        return ToOriginal(0);
    if (end > GetLength())
        return mOriginalLength;
    // end is exclusive, so the last unit of the range is at end - 1.
    return mEnds[static_cast<std::size_t>(end - 1)];
}
