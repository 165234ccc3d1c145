#include "model/script/scenes/SVScene.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"

#include <memory>
#include <optional>

namespace {

// The heading text of an omitted scene: string 258 of the product's strings.
constexpr int kOmittedHeadingString = 258;
constexpr char16_t kOmittedHeadingFallback[] = u"OMITTED";

std::u16string OmittedHeading()
{
    const std::string text = sv::GetString(SVStringID(sv::strings::kScrivoraSet, kOmittedHeadingString));
    if (text.empty())
        return kOmittedHeadingFallback;
    return StringToGalleyText(text);
}

// Shows hidden text the other way round while it lives, so that every paragraph of the scene is
// laid out and copied or restored whole.
SVScopeGuard FlipHiddenText(SVSPText& text)
{
    const bool shown = text.ShouldDisplayHiddenText();
    return SVScopeGuard(
        [&text, shown] { text.SVMultiPageText::SetShouldDisplayHiddenText(shown ? SVGalleyHiddenText::kHide : SVGalleyHiddenText::kShow); },
        [&text, shown] { text.SVMultiPageText::SetShouldDisplayHiddenText(shown ? SVGalleyHiddenText::kShow : SVGalleyHiddenText::kHide); });
}

} // namespace

void SVScene::Omit() const
{
    if (!mText || IsOmitted())
        return;
    const SVGenericRange<int> range = GetRange();
    const SVGenericRange<int> heading = GetHeadingParagraphRange();
    if (range.start == kUnresolved || heading.start == kUnresolved || heading.end > range.end)
        return;
    SVSPText& text = *mText;
    const SVTextUpdateGuard batch(&text, 1);
    const SVScopeGuard display = FlipHiddenText(text);

    // The object takes the whole scene, its heading paragraph included.
    SVEmbeddedOmittedScene object;
    {
        std::unique_ptr<SVGalleyScrapText> copy;
        text.CopyRangeToScrap(copy, SVRangeSpec(range.start, range.end), 0);
        if (copy && copy->GetText())
            object.SetText(*copy->GetText());
    }
    std::optional<SVSPParagraphRun> properties;
    if (const SVSPParagraphRun* run = GetProperties())
        properties = *run;

    // The paragraphs after the heading go; the heading paragraph keeps its run, and its text
    // becomes the omitted heading followed by the object. A scene that runs to the end of the
    // text has no mark after its last paragraph: the heading's own mark goes with the rest, so
    // that the heading ends the text as that paragraph did.
    const bool headingMarked = heading.end > heading.start && text.GetCharacterAt(heading.end - 1) == u'\r';
    const int textEnd = headingMarked ? heading.end - 1 : heading.end;
    const bool sceneMarked = text.GetCharacterAt(range.end - 1) == u'\r';
    const int removedFrom = sceneMarked ? heading.end : textEnd;
    if (range.end > removedFrom)
        text.SVGalleyText::DeleteText(SVRangeSpec(removedFrom, range.end), 0);
    const std::u16string title = OmittedHeading();
    text.SVGalleyText::SetSVText(title, SVRangeSpec(heading.start, textEnd), false, false);
    const int objectAt = heading.start + static_cast<int>(title.size());
    text.InsertEmbeddedRef(object, SVPositionSpec(objectAt), false);
    if (properties)
        SetProperties(*properties);
    mRange = {kUnresolved, 0, false};
    mHeadingRange = {kUnresolved, 0, false};
    text.SetSelection(SVRangeSpec(heading.start, heading.start), false);
    text.ScrollRangeIntoView(0, SVRangeSpec(heading.start, heading.start));
}

void SVScene::Unomit() const
{
    if (!mText)
        return;
    const SVGenericRange<int> heading = GetHeadingParagraphRange();
    if (heading.start == kUnresolved)
        return;
    SVSPText& text = *mText;
    int at = heading.start;
    text.FindEmbeddedRef(at, kEmbeddedOmittedScene);
    if (at < heading.start || at >= heading.end)
        return;
    const std::unique_ptr<SVEmbeddedOmittedScene> object = SVEmbeddedOmittedScene::At(text, at);
    if (!object)
        return;
    std::optional<SVSPParagraphRun> properties;
    if (const SVSPParagraphRun* run = GetProperties())
        properties = *run;

    const SVTextUpdateGuard batch(&text, 1);
    // The held text is the whole scene: it takes the place of the heading paragraph.
    SVGalleyText held(object->GetText());
    std::unique_ptr<SVGalleyScrapText> scrap;
    held.CopyRangeToScrap(scrap, SVRangeSpec(0, held.GetTextSize()), 0);
    if (!scrap || !scrap->GetText())
        return;
    text.SVGalleyText::ScrapPaste(*scrap, SVRangeSpec(heading.start, heading.end), false, false);
    mRange = {kUnresolved, 0, false};
    mHeadingRange = {kUnresolved, 0, false};
    if (properties)
        SetProperties(*properties);
}
