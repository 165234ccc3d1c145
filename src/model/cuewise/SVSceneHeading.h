#pragma once

#include "model/cuewise/SVTextElement.h"

#include <string>

class SVCuewiseLists;

// The parser of a Scene Heading paragraph: intro, location and time of day, split by what the
// script's SceneIntros, Locations and TimesOfDay lists already know and by its two separators.
// The text is upper-cased code point by code point with its length kept, so every span is an
// offset into the paragraph as it stands.
class SVSceneHeading : public SVTextElement {
public:
    // The paragraph of the selection, with the text's lists and separators.
    explicit SVSceneHeading(const SVSPText& text);
    // A heading at hand (a scene record, a finished paragraph), with the text's lists.
    SVSceneHeading(const SVSPText& text, std::u16string heading);
    SVSceneHeading(const SVCuewiseLists& lists, std::u16string heading);

    bool IsAtCompletionPoint(int offset) const override;
    SVCuewiseListIndex GetPartAt(int offset) const override;
    int GetPartEnd(int offset, bool keepTrailingSpaces) const override;
    SVCuewiseListIndex GetListPartAt(int offset) const override;

    // The intro span's text; the location span's without leading "\t\r "; the time of day's.
    std::string GetIntro() const;
    std::string GetLocation() const;
    std::string GetTimeOfDay() const;

    const SVGenericRange<int>& GetIntroSpan() const { return mIntro; }
    const SVGenericRange<int>& GetLocationSpan() const { return mLocation; }
    const SVGenericRange<int>& GetTimeOfDaySpan() const { return mTimeOfDay; }

private:
    void Split(const SVCuewiseLists& lists);

    SVGenericRange<int> mIntro;
    SVGenericRange<int> mLocation;
    SVGenericRange<int> mTimeOfDay;
};
