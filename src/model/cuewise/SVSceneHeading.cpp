/*
 * Divides a heading, possibly still being typed, into intro, location and time of day, and answers
 * which part an offset lies in. The constructor upper-cases the text and runs Split once; the
 * other methods only read the three spans it sets. Split tries known entries before separators, so
 * a half-typed part is recognised too. Separators belong to no span, which leaves gaps between the
 * parts.
 */
#include "model/cuewise/SVSceneHeading.h"

#include "core/strings/SVEncodings.h"
#include "model/cuewise/base/SVCuewiseCase.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/scripttext/SVSPText.h"

#include <string_view>
#include <vector>

namespace {

using Names = std::vector<std::u16string>;

// Whether the upper-cased text occurs in an upper-cased entry; an empty text occurs in every
// entry that is not empty.
bool OccursInEntry(std::u16string_view text, const Names& upperNames) {
    for (const std::u16string& name : upperNames) {
        if (name.empty())
            continue;
        if (name.size() >= text.size() && std::u16string_view(name).find(text) != std::u16string_view::npos)
            return true;
    }
    return false;
}

// Whether the text (possibly empty) occurs inside the separator: a separator typed in part.
bool OccursInSeparator(std::u16string_view text, std::u16string_view separator) {
    // An empty text is found at position 0 of any separator, even an empty one, so a part with
    // nothing after it also passes.
    return separator.find(text) != std::u16string_view::npos;
}

} // namespace

SVSceneHeading::SVSceneHeading(const SVSPText& text) : SVSceneHeading(text.GetCuewiseLists(), CaretParagraphText(text)) {}

SVSceneHeading::SVSceneHeading(const SVSPText& text, std::u16string heading)
    : SVSceneHeading(text.GetCuewiseLists(), std::move(heading)) {}

SVSceneHeading::SVSceneHeading(const SVCuewiseLists& lists, std::u16string heading) : SVTextElement(std::move(heading)) {
    // The length must not change, because callers' offsets into the paragraph are compared with
    // spans measured on this upper-cased text.
    sv::cuewise::UpperCaseKeepingLength(mText);
    Split(lists);
}

void SVSceneHeading::Split(const SVCuewiseLists& lists) {
    const std::u16string_view text(mText);
    const int length = GetLength();
    const Names& intros = lists.GetUpperNames16(SVCuewiseListIndex::kSceneIntros);
    const Names& locations = lists.GetUpperNames16(SVCuewiseListIndex::kLocations);
    const Names& locationsAsStored = lists.GetNames16(SVCuewiseListIndex::kLocations);
    const Names& times = lists.GetUpperNames16(SVCuewiseListIndex::kTimesOfDay);
    const std::u16string introSeparator = sv::ToUTF16(lists.GetSceneIntroSeparator());
    const std::u16string timeSeparator = sv::ToUTF16(lists.GetTimeOfDaySeparator());

    // The whole text is part of a known intro, location or time of day being typed.
    if (OccursInEntry(text, intros)) {
        mIntro = {0, length};
        mLocation = {length, length};
        mTimeOfDay = {length, length};
        return;
    }
    if (OccursInEntry(text, locations)) {
        mLocation = {0, length};
        mTimeOfDay = {length, length};
        return;
    }
    if (OccursInEntry(text, times)) {
        mTimeOfDay = {0, length};
        return;
    }

    // The intro by its separator, else by the intro list (with the separator perhaps typed in part).
    if (!introSeparator.empty()) {
        const std::size_t at = text.find(introSeparator);
        // With ". ", "INT. HOUSE - NIGHT" gives the intro 0 to 3 and a location starting at 5.
        if (at != std::u16string_view::npos) {
            mIntro.end = static_cast<int>(at);
            mLocation.start = static_cast<int>(at + introSeparator.size());
        }
    }
    // An end of 0 means no intro yet, either because the separator is absent or because it starts
    // the heading.
    if (mIntro.end == 0) {
        for (const std::u16string& intro : intros) {
            if (intro.empty() || text.substr(0, intro.size()) != intro)
                continue;
            mIntro.end = static_cast<int>(intro.size());
            const std::u16string_view rest = text.substr(intro.size());
            // The first entry that begins the text settles the matter. With "INT" and the
            // separator ". ", "INT." leaves "." and is an intro with an empty location at 4;
            // "INTO" leaves "O", so the intro is dropped again.
            if (rest.empty() || OccursInSeparator(rest, introSeparator))
                mLocation = {length, length};
            else
                mIntro.end = 0;
            break;
        }
    }

    // The location and the time of day.
    mTimeOfDay = {length, length};
    const std::u16string_view fromLocation = text.substr(static_cast<std::size_t>(mLocation.start));
    // This also catches a heading that stops right after the intro: "INT. " leaves nothing, which
    // occurs in any known location, so the location is empty at 5.
    if (OccursInEntry(fromLocation, locations)) {
        mLocation.end = length;
        mTimeOfDay.start = length;
        return;
    }
    for (const std::u16string& location : locations) {
        if (location.empty() || fromLocation.size() < location.size() ||
            fromLocation.substr(0, location.size()) != location)
            continue;
        const std::u16string_view after = fromLocation.substr(location.size());
        // With " - ", "INT. HOUSE -" and a known "HOUSE" give the location 5 to 10 and an empty
        // time of day at 12, so the unfinished separator does not become part of the location.
        if (after.empty() || OccursInSeparator(after, timeSeparator)) {
            mLocation.end = mLocation.start + static_cast<int>(location.size());
            mTimeOfDay.start = length;
            break;
        }
    }
    if (mLocation.end == 0) {
        const std::size_t at = timeSeparator.empty() ? std::u16string_view::npos : text.rfind(timeSeparator);
        // A separator found before the location's start lies in the intro and does not count.
        // Otherwise "INT. HOUSE - NIGHT" ends the location at 10 and starts the time of day at 13.
        if (at == std::u16string_view::npos || static_cast<int>(at) < mLocation.start) {
            mLocation.end = length;
            mTimeOfDay.start = length;
        } else {
            mLocation.end = static_cast<int>(at);
            mTimeOfDay.start = static_cast<int>(at + timeSeparator.size());
        }
    }

    // Without a time of day: a location typed exactly as stored ends there, and what follows it
    // must be the time separator typed in part, else the location runs to the end.
    if (mTimeOfDay.IsEmpty()) {
        for (const std::u16string& location : locationsAsStored) {
            if (!location.empty() && fromLocation.substr(0, location.size()) == location) {
                mLocation.end = mLocation.start + static_cast<int>(location.size());
                break;
            }
        }
        // After an unknown location, "INT. BARN - " keeps its end at 9, as the remaining " - " is
        // the separator itself.
        if (mLocation.end < length &&
            !OccursInSeparator(text.substr(static_cast<std::size_t>(mLocation.end)), timeSeparator))
            mLocation.end = length;
    }
}

// Both ends of a separator typed in part count, so in "INT. HOUSE -" with a known "HOUSE" offsets
// 10 and 12 qualify. Once a time of day has text, no offset does.
bool SVSceneHeading::IsAtCompletionPoint(int offset) const {
    return mTimeOfDay.IsEmpty() && (offset == mLocation.end || offset == mTimeOfDay.start);
}

// An offset at a part's end still belongs to that part, since a caret there follows its last
// character. In "INT. HOUSE - NIGHT" 3 is the intro, 4 and 10 the location, 11 the time of day.
// GetPartEnd must use the same limits.
SVCuewiseListIndex SVSceneHeading::GetPartAt(int offset) const {
    if (offset <= mIntro.end)
        return SVCuewiseListIndex::kSceneIntros;
    if (offset > mLocation.end)
        return SVCuewiseListIndex::kTimesOfDay;
    return SVCuewiseListIndex::kLocations;
}

int SVSceneHeading::GetPartEnd(int offset, bool keepTrailingSpaces) const {
    int end = GetLength();
    if (offset <= mIntro.end)
        end = mIntro.end;
    else if (offset <= mLocation.end)
        end = mLocation.end;
    return keepTrailingSpaces ? end : BackOverSpaces(end);
}

// Answers with the list that comes next, not the one under the offset: at 3 in "INT. HOUSE -
// NIGHT" it gives Locations, where GetPartAt gives SceneIntros. Past the location's start the
// answer depends only on whether a time of day is present.
SVCuewiseListIndex SVSceneHeading::GetListPartAt(int offset) const {
    if (mLocation.IsEmpty() || offset <= mLocation.start)
        return SVCuewiseListIndex::kLocations;
    return mTimeOfDay.IsEmpty() ? SVCuewiseListIndex::kTimesOfDay : SVCuewiseListIndex::kTransitions;
}

std::string SVSceneHeading::GetIntro() const { return SpanText(mIntro); }

std::string SVSceneHeading::GetLocation() const {
    std::string location = SpanText(mLocation);
    // For a location of blanks only, the search returns npos and erase empties the string.
    // Trailing blanks stay for the caller to trim.
    location.erase(0, location.find_first_not_of("\t\r "));
    return location;
}

std::string SVSceneHeading::GetTimeOfDay() const { return SpanText(mTimeOfDay); }
