/*
 * Paints a beat card from the scene as it stands at that moment. Draw lays out the labels, finds
 * the scene through the list item's index, writes its colour, title, heading and first action
 * paragraph straight into the list item's attribute values, and then has the base item paint them.
 * The layout has to come first, because the heading is cut, and both texts are indented, to the
 * label widths and fonts it sets.
 */
#include "model/plotwall/SVSceneBeatItem.h"

#include "core/graphics/SVGraphics.h"
#include "core/kernel/SVVisitorStatus.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/strings/SVEncodings.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVListItem.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVSPParagraph.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

namespace a = sv::attributes;

namespace {

SVLabelSpec SceneLabel(int controlID, int kind)
{
    SVLabelSpec label;
    label.kind = kind;
    label.controlID = controlID;
    label.font = SVFontSpec::DefaultGuiFont();
    label.font.SetName(SVFontSpec::GetDefaultFontName());
    label.font.SetSize(12);
    label.font.SetStyle(0);
    label.font.SetTextColor(SVColor::Black());
    label.font.SetBackgroundColor(SVColor::White());
    label.scale = 1.0f;
    return label;
}

} // namespace

SVSceneBeatItem::SVSceneBeatItem() : SVSceneBeatItem(SVItemType::Scene) {}

// While the constructor runs, this call reaches this class's Initialize even when a derived class
// overrides it. A subclass with labels of its own has to call Initialize again from its
// constructor.
SVSceneBeatItem::SVSceneBeatItem(SVItemType type) : SVBeatItem(type) { Initialize(); }

SVSceneBeatItem::~SVSceneBeatItem() = default;

void SVSceneBeatItem::Initialize()
{
    // Existing labels with these names are blanked, not removed; a name that has no label is left
    // without one. The three that this card uses are filled in again below.
    for (const char* name : {"Title", "PageGoal", "Content", "Color", "GoalLength", "IsSelected", "Summary"})
        if (SVLabelSpec* label = FindLabel(name))
            *label = SVLabelSpec();
    GetOrAddLabel("Content") = SceneLabel(0, SVLabelSpec::kMultiLine);
    GetOrAddLabel("Summary") = SceneLabel(1, SVLabelSpec::kMultiLine);
    GetOrAddLabel("Color") = SceneLabel(2, SVLabelSpec::kHidden);
    SetRect({0, 0, 240, 100});
}

// Places the heading line and the summary below it. For the initial 240 by 100 card at the origin
// the heading gets {10, 10, 220, 14} and the summary {10, 26, 220, 61}, which leaves 13 free at
// the bottom. The heading label also takes the script's scene heading font, which the width
// measuring in CopyIntoContent relies on.
void SVSceneBeatItem::UpdateLayout()
{
    const SVGenericRect<int>& rect = GetRect();
    SVLabelSpec* content = FindLabel("Content");
    SVLabelSpec* summary = FindLabel("Summary");
    if (!content || !summary)
        return;
    content->frame = {rect.x + 10, rect.y + 10, rect.width - 20, 14};
    if (auto* script = dynamic_cast<SVScript*>(GetScript())) {
        if (const SVElement* heading = script->GetElementList().FindElement(SVElement::kSceneHeading))
            content->font = heading->GetFontSpec();
        summary->frame = {rect.x + 10, rect.y + 26, rect.width - 20, rect.height - 39};
    }
    UseContrastTextColour();
}

// Binary search in which the prefix of length low is known to fit, the empty one being taken to
// fit without measuring. With 5 units of which 3 fit, middle is 3 (low becomes 3), then 4 (high
// becomes 3), and 3 is returned.
int SVSceneBeatItem::FitCount(const std::u16string& text, int width, const SVFontSpec& font)
{
    SVGraphics& graphics = MeasureGraphics();
    int low = 0;
    int high = static_cast<int>(text.size());
    // The widest prefix that fits: prefixes only grow.
    while (low < high) {
        // Rounded up, so that low = middle always makes progress. Rounded down, low 3 and high 4
        // would give 3 again and the loop would not end.
        const int middle = (low + high + 1) / 2;
        if (graphics.MeasureText(sv::ToUTF8(text.substr(0, middle)), font).width <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

std::u16string SVSceneBeatItem::Shorten(const std::u16string& text, int fit)
{
    if (fit >= static_cast<int>(text.size()))
        return text;
    // "INT. HOUSE" has 10 units; with a fit of 8 it keeps 6 and becomes "INT. H…". A fit of 2 or
    // less leaves the ellipsis alone.
    std::size_t keep = static_cast<std::size_t>(std::max(0, fit - 2));
    // If the last kept unit is the first half of a surrogate pair, it goes too, since its other
    // half is being cut off.
    if (keep > 0 && sv::IsHighSurrogate(text[keep - 1]))
        --keep;
    return text.substr(0, keep) + u"…";
}

void SVSceneBeatItem::CopyIntoContent(const SVSPText& text, const SVGenericRange<int>& range, bool shorten)
{
    SVListItem* item = GetListItem();
    SVAttributeValue<std::shared_ptr<SVSPScrapText>>* content = item ? item->FindAttribute(a::Content) : nullptr;
    const SVLabelSpec* label = FindLabel("Content");
    if (!content || !label)
        return;
    std::shared_ptr<SVGalleyText> copy = text.CreateTextFromRange(SVRangeSpec(range), false);
    if (!copy)
        return;
    if (shorten) {
        std::u16string shown = copy->GetText16(SVRangeSpec(0, copy->GetTextSize()), 0, 0, 0, 0);
        // Line ends at the tail take no part in the measuring, so a heading is not shortened on
        // their account.
        while (!shown.empty() && (shown.back() == u'\r' || shown.back() == u'\n'))
            shown.pop_back();
        const int fit = FitCount(shown, label->frame.width, label->font);
        if (fit < static_cast<int>(shown.size())) {
            const std::u16string cut = Shorten(shown, fit);
            // The ellipsis is the last unit of the cut text, so this is the number of original
            // units kept and also the offset where it goes: 6 for "INT. H…". Only the tail of the
            // copy is edited; the kept units are not written again.
            const int kept = static_cast<int>(cut.size()) - 1;
            copy->DeleteText(SVRangeSpec(kept, copy->GetTextSize()), 0);
            copy->InsertText("…", SVRangeSpec(kept, kept), false, false);
        }
    }
    copy->SetParagraphDesc(SVParagraphDesc::OnlyIndents(0, 0, label->frame.width), SVRangeSpec(0, copy->GetTextSize()));
    auto scrap = std::make_shared<SVSPScrapText>();
    scrap->SetText(std::move(copy));
    // Written in place: the card's copy is no edit of the document.
    content->value = std::move(scrap);
}

void SVSceneBeatItem::CopyIntoSummary(const SVSPText& text, const SVGenericRange<int>& range)
{
    SVListItem* item = GetListItem();
    SVAttributeValue<std::shared_ptr<SVGalleyText>>* summary = item ? item->FindAttribute(a::Summary) : nullptr;
    const SVLabelSpec* label = FindLabel("Summary");
    if (!summary || !label)
        return;
    // Unlike the heading, this text is neither measured nor shortened, and it is stored directly,
    // without a scrap text around it.
    std::shared_ptr<SVGalleyText> copy = text.CreateTextFromRange(SVRangeSpec(range), false);
    if (!copy)
        return;
    copy->SetParagraphDesc(SVParagraphDesc::OnlyIndents(0, 0, label->frame.width), SVRangeSpec(0, copy->GetTextSize()));
    summary->value = std::move(copy);
}

void SVSceneBeatItem::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    SVListItem* item = GetListItem();
    auto* script = dynamic_cast<SVScript*>(GetScript());
    if (!item || !GetBoard() || !script)
        return;
    UpdateLayout();
    // Lives until Draw returns, so both the copying and the base's drawing run under it.
    const SVNotificationScope quiet;
    const SVAttributeValue<int>* index = item->FindAttribute(a::SceneIndex);
    // A list item without an index asks for scene -1. If the scene is not valid, nothing is copied
    // and the base draws what the list item already holds.
    const SVScene scene = script->GetScene(index ? index->GetValue() : -1);
    if (scene.IsValid() && scene.GetScriptText()) {
        const SVSPText& text = *scene.GetScriptText();
        if (SVAttributeValue<SVColor>* colour = item->FindAttribute(a::Color))
            colour->value = scene.GetColor().GetColor();
        if (SVAttributeValue<std::string>* title = item->FindAttribute(a::Title))
            title->value = scene.GetTitle();
        CopyIntoContent(text, scene.GetHeadingParagraphRange(), true);
        const SVGenericRange<int> whole = scene.GetRange();
        // Visits the scene's paragraphs until the first one whose element is an action, copies
        // that one and stops, so later action paragraphs never replace it.
        text.VisitParagraphRanges(0, whole, [this, &text, script](const SVGenericRange<int>& paragraph) {
            const SVSPParagraph at(*script, paragraph.start);
            if (at.GetClassType() != SVElement::kAction)
                return kVisitorContinue;
            CopyIntoSummary(text, paragraph);
            return kVisitorStop;
        });
    }
    // Names SVItem directly, so any drawing of SVBeatItem's own is bypassed.
    SVItem::Draw(graphics, rect);
}
