/*
 * Splits a character cue into a name, an extension such as "(V.O.)" and a continued marker, and
 * answers which part an offset belongs to. The constructors take the cue, the known names and
 * extensions and the script's marker, and Split stores two spans from them. The other methods read
 * those spans, so the name is simply what precedes the extension span, even when that span is
 * empty.
 */
#include "model/cuewise/SVCharacterElement.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVTextUtilities.h"
#include "model/cuewise/base/SVCuewiseCase.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"

#include <algorithm>
#include <string_view>

// The quotes are straightened because Split compares the marker character by character with the
// cue. Without a script or its settings the marker is empty, and Split then looks for none inside
// a cue.
std::u16string SVCharacterElement::ContinuedMarkerOf(const SVSPText& text) {
    SVSPTextOwner* owner = text.GetScript();
    const SVMoreContinued* settings = owner ? owner->GetMoreContinued() : nullptr;
    std::u16string marker = settings ? sv::ToUTF16(settings->GetDialogueTopText()) : std::u16string();
    sv::StraightenQuotes(marker);
    return marker;
}

SVCharacterElement::SVCharacterElement(const SVSPText& text)
    : SVCharacterElement(text.GetCuewiseLists(), CaretParagraphText(text), ContinuedMarkerOf(text)) {}

SVCharacterElement::SVCharacterElement(const SVSPText& text, std::u16string cue)
    : SVCharacterElement(text.GetCuewiseLists(), std::move(cue), ContinuedMarkerOf(text)) {}

SVCharacterElement::SVCharacterElement(const SVCuewiseLists& lists, std::u16string cue, std::u16string continued)
    : SVTextElement(std::move(cue)) {
    Split(lists, continued);
}

// Tries the unfinished cases first, each of which returns, and then divides a finished cue. In
// "ANNA (V.O.) (CONT'D)", with "(V.O.)" listed and "(CONT'D)" as the marker, the extension becomes
// 5 to 11 and the continued part 12 to 20.
void SVCharacterElement::Split(const SVCuewiseLists& lists, const std::u16string& continued) {
    const std::u16string_view text(mText);
    const int length = GetLength();

    // A name being typed: the text (upper-cased) is part of a known name.
    const std::u16string upper = sv::cuewise::UpperKeepingLength(mText);
    for (const std::u16string& name : lists.GetUpperNames16(SVCuewiseListIndex::kCharacters)) {
        // "an" matches inside "ANNA", so the whole text is the name and both spans are empty at 2.
        if (upper.empty() || name.find(upper) != std::u16string::npos) {
            mExtension = {length, length};
            mContinued = {length, length};
            return;
        }
    }
    // An extension being typed: the text is part of a known extension.
    const auto& extensions = lists.GetNames16(SVCuewiseListIndex::kExtensions);
    for (const std::u16string& extension : extensions) {
        // Compared without upper-casing: "(V." is part of "(V.O.)", so the extension span is 0 to
        // 3 and the name is empty.
        if (text.empty() || extension.find(text) != std::u16string::npos) {
            mExtension = {0, length};
            mContinued = {length, length};
            return;
        }
    }
    // The continued marker alone.
    if (text == continued) {
        mExtension = {length, length};
        mContinued.end = length;
        return;
    }

    const std::size_t marker = continued.empty() ? std::u16string_view::npos : text.find(continued);
    mContinued = {marker == std::u16string_view::npos ? length : static_cast<int>(marker), length};
    // Starts as an empty span where the name part ends. For "ANNA (CONT'D)" it stays at 5, and
    // GetName trims "ANNA " to "ANNA".
    mExtension = {mContinued.start, mContinued.start};
    for (const std::u16string& extension : extensions) {
        if (extension == continued)
            continue;
        if (extension.empty()) {
            mExtension = {0, 0};
            break;
        }
        const std::size_t at = text.find(extension);
        if (at != std::u16string_view::npos) {
            mExtension = {static_cast<int>(at), static_cast<int>(at + extension.size())};
            break;
        }
    }

    // An extension not in the list starts at a "(" outside the continued marker.
    if (mExtension.IsEmpty()) {
        const std::size_t open = text.find(u'(');
        if (open != std::u16string_view::npos) {
            const int at = static_cast<int>(open);
            // For "ANNA (LOW) (CONT'D)" the bracket at 5 lies before the marker at 11, so the
            // extension runs from 5 to 10, without the space before the marker.
            if (at < mContinued.start || at > mContinued.end) {
                mExtension.start = at;
                mExtension.end = BackOverSpaces(mExtension.end);
            }
        }
    }
}

bool SVCharacterElement::IsAtCompletionPoint(int offset) const {
    // A closed bracket means the extension is complete and there is nothing left to offer. A span
    // that is not empty ends at 1 or later, so the index cannot go below zero.
    if (!mExtension.IsEmpty() && mExtension.end <= GetLength() && mText[static_cast<std::size_t>(mExtension.end - 1)] == u')')
        return false;
    return offset == mExtension.end;
}

// An offset exactly at the start of the extension still belongs to the name: with the extension at
// 5, offset 5 gives the characters and 6 the extensions.
SVCuewiseListIndex SVCharacterElement::GetPartAt(int offset) const {
    return mExtension.start < offset ? SVCuewiseListIndex::kExtensions : SVCuewiseListIndex::kCharacters;
}

// In "ANNA (V.O.) (CONT'D)" offset 3 gives 5, or 4 without the trailing space, and offset 8 gives
// 12 or 11. Past the marker's start the part ends with the text.
int SVCharacterElement::GetPartEnd(int offset, bool keepTrailingSpaces) const {
    int end = GetLength();
    if (offset <= mExtension.start)
        end = mExtension.start;
    else if (offset <= mContinued.start)
        end = mContinued.start;
    return keepTrailingSpaces ? end : BackOverSpaces(end);
}

SVCuewiseListIndex SVCharacterElement::GetListPartAt(int) const { return SVCuewiseListIndex::kExtensions; }

std::string SVCharacterElement::GetName() const {
    // The clamp keeps the count within the text, since a negative start would become a huge
    // unsigned number.
    std::u16string name = mText.substr(0, static_cast<std::size_t>(std::clamp(mExtension.start, 0, GetLength())));
    sv::TrimLeft(name, u"\t\r ");
    sv::TrimRight(name, u"\t\r ");
    sv::cuewise::UpperCaseKeepingLength(name);
    return sv::ToUTF8(name);
}

std::string SVCharacterElement::GetExtension() const {
    std::u16string extension = sv::ToUTF16(SpanText(mExtension));
    sv::TrimRight(extension, u"\t\r ");
    sv::cuewise::UpperCaseKeepingLength(extension);
    return sv::ToUTF8(extension);
}
