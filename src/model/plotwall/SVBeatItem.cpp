/*
 * Builds, measures and lays out the labels of a beat card, and decides its border and which labels
 * it hides. Construction runs Initialize, which makes the labels and then calls UpdateLayout;
 * later passes do their work once InvalidateLayout has cleared the valid flag. A pass turns the
 * list item's goal attributes into text through the labels' textOfValue functions, measures that
 * text and leaves the title what remains of the top row. The widths come from one measuring
 * graphics shared by all cards.
 */
#include "model/plotwall/SVBeatItem.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVListItem.h"
#include "model/boards/base/SVDisplayDataDelegate.h"

#include <algorithm>
#include <cmath>

namespace a = sv::attributes;

namespace {

// Not owned: whoever sets it keeps it alive until another pointer, or null, replaces it.
SVGraphics* gMeasureGraphics = nullptr;

SVFontSpec FontOf(const std::string& name, int size, std::int32_t style)
{
    SVFontSpec font = SVFontSpec::DefaultGuiFont();
    font.SetName(name);
    font.SetSize(size);
    font.SetStyle(static_cast<std::uint64_t>(style));
    font.SetTextColor(SVColor::Black());
    font.SetBackgroundColor(SVColor::White());
    return font;
}

SVLabelSpec MakeLabel(int kind, int controlID, const std::string& text, const SVFontSpec& font, int alignment)
{
    SVLabelSpec label;
    label.kind = kind;
    label.controlID = controlID;
    label.text = text;
    label.font = font;
    label.alignment = alignment;
    label.scale = 1.0f;
    return label;
}

// A value that has expired, or that holds something other than a double, gives the fallback.
// Callers pick a fallback that their text function reads as unset.
double ValueOf(const std::weak_ptr<SVValueBase>& value, double fallback)
{
    const std::shared_ptr<SVValueBase> held = value.lock();
    const auto* number = dynamic_cast<const SVAttributeValue<double>*>(held.get());
    return number ? number->GetValue() : fallback;
}

} // namespace

SVBeatItem::SVBeatItem() : SVBeatItem(SVItemType::Beat) {}

// While this constructor runs, the virtual call reaches this class's Initialize and
// GetDefaultTitle, not those of a derived class, which has to run its own set-up.
SVBeatItem::SVBeatItem(SVItemType type) : SVItem(type) { Initialize(); }

SVBeatItem::~SVBeatItem() = default;

void SVBeatItem::SetMeasureGraphics(SVGraphics* graphics) { gMeasureGraphics = graphics; }

SVGraphics& SVBeatItem::MeasureGraphics()
{
    return gMeasureGraphics ? *gMeasureGraphics : *SVGraphics::GetScratchGraphics();
}

std::string SVBeatItem::FormatPageEighths(double pages)
{
    const double whole = std::floor(pages);
    const double fraction = pages - whole;
    std::string text = std::to_string(static_cast<long long>(whole) + 1);
    // Ordered from the largest down, so the first match is the nearest eighth at or below the
    // fraction. 2.8 pages leave 0.8, which passes 0.875 by and stops at 0.75, giving "3¾"; a
    // fraction under 0.125 gets no glyph.
    static const std::pair<double, const char*> kGlyphs[] = {{0.875, "⅞"}, {0.75, "¾"},  {0.625, "⅝"}, {0.5, "½"},
                                                             {0.375, "⅜"}, {0.25, "¼"}, {0.125, "⅛"}};
    for (const auto& [from, glyph] : kGlyphs) {
        if (fraction >= from) {
            text += glyph;
            break;
        }
    }
    return text;
}

std::string SVBeatItem::PageGoalText(double pageGoal)
{
    return pageGoal >= 0.0 && pageGoal < kUnsetPageGoal ? "Goal: " : "";
}

std::string SVBeatItem::GoalRangeText(double pageGoal, double goalLength)
{
    // Not-a-number fails every comparison and so reads as unset.
    if (!(pageGoal >= 0.0 && pageGoal < kUnsetPageGoal))
        return {};
    // std::max would hand back a not-a-number first argument, so that is turned into 0 first. A
    // goal at 4.0 with length 0 ends at 4.125 and reads "5 - 5⅛".
    const double end = pageGoal + std::max(std::isnan(goalLength) ? 0.0 : goalLength, kMinimumGoalLength);
    // An infinite length stops here, because FormatPageEighths converts to an integer and infinity
    // has no integer value.
    if (!(end >= 0.0) || !std::isfinite(end))
        return {};
    return FormatPageEighths(pageGoal) + " - " + FormatPageEighths(end);
}

// Each assignment replaces the whole label, so running this again also drops the GoalLength text
// function, which UpdateLayout then installs anew.
void SVBeatItem::MakeBeatLabels()
{
    const std::string defaultFont = SVFontSpec::GetDefaultFontName();
    SVFontSpec title = SVFontSpec::DefaultGuiFont();
    title.SetStyle(SVFontSpec::kBold);
    SVLabelSpec titleLabel = MakeLabel(SVLabelSpec::kSingleLine, 0, GetDefaultTitle(), title, 0);
    titleLabel.firstSwitch = true;
    titleLabel.secondSwitch = true;
    GetOrAddLabel("Title") = titleLabel;
    SVLabelSpec pageGoal = MakeLabel(SVLabelSpec::kReadOnly, 1, "", FontOf("Arial", 8, SVFontSpec::kItalic), 2);
    // The fallback of -1.0 lies outside the valid goals, so a missing attribute gives an empty
    // text.
    pageGoal.textOfValue = [](const std::weak_ptr<SVValueBase>& value) { return PageGoalText(ValueOf(value, -1.0)); };
    GetOrAddLabel("PageGoal") = pageGoal;
    GetOrAddLabel("Content") = MakeLabel(SVLabelSpec::kMultiLine, 2, "Body", FontOf("Arial", 12, 0), 0);
    GetOrAddLabel("Color") = MakeLabel(SVLabelSpec::kHidden, 3, "", FontOf(defaultFont, 12, 0), 0);
    GetOrAddLabel("GoalLength") =
        MakeLabel(SVLabelSpec::kReadOnly, 4, "", FontOf("Arial", 12, SVFontSpec::kItalic), 2);
    GetOrAddLabel("IsSelected") = MakeLabel(SVLabelSpec::kHidden, 5, "", FontOf(defaultFont, 12, 0), 0);
}

void SVBeatItem::Initialize()
{
    MakeBeatLabels();
    InvalidateLayout();
    // No list item is set yet during construction, so this pass measures no goal text. The layout
    // must be invalidated once there is one, or the goal labels keep zero width.
    UpdateLayout();
}

int SVBeatItem::MeasureLabel(const std::string& name, const std::string& text)
{
    // Width 0 tells UpdateLayout that there is no such text, so the 2 extra units must not be
    // added to an empty one.
    if (text.empty())
        return 0;
    const SVLabelSpec* label = FindLabel(name);
    return MeasureGraphics().MeasureText(text, label ? label->font : SVFontSpec::DefaultGuiFont()).width + 2;
}

void SVBeatItem::UseContrastTextColour()
{
    const SVColor text = GetBackgroundColor().GetContrastColor();
    // Names without a label are skipped, so the list may hold labels such as "Summary" that
    // MakeBeatLabels does not create.
    for (const char* name : {"Title", "PageGoal", "Content", "Summary", "Color", "GoalLength", "IsSelected"})
        if (SVLabelSpec* label = FindLabel(name))
            label->font.SetTextColor(text);
}

void SVBeatItem::UpdateLayout()
{
    if (IsLayoutValid())
        return;
    SVLabelSpec* pageGoal = FindLabel("PageGoal");
    SVLabelSpec* goalLength = FindLabel("GoalLength");
    SVLabelSpec* title = FindLabel("Title");
    SVLabelSpec* content = FindLabel("Content");
    // Leaves the layout invalid, so the next call tries again.
    if (!pageGoal || !goalLength || !title || !content)
        return;
    int pageW = 0;
    int goalW = 0;
    if (SVListItem* item = GetListItem()) {
        if (!goalLength->textOfValue) {
            // Captured weakly, so the label does not keep the attribute alive; once it is gone the
            // range text is empty.
            const std::weak_ptr<SVValueBase> goal = item->GetAttribute(a::PageGoal);
            goalLength->textOfValue = [goal](const std::weak_ptr<SVValueBase>& length) {
                return GoalRangeText(ValueOf(goal, -1.0), ValueOf(length, 0.0));
            };
        }
        pageW = MeasureLabel("PageGoal", pageGoal->textOfValue(item->GetAttribute(a::PageGoal)));
        goalW = MeasureLabel("GoalLength", goalLength->textOfValue(item->GetAttribute(a::GoalLength)));
    }
    const SVGenericRect<int>& rect = GetRect();
    const int W = rect.width;
    const int H = rect.height;
    // The top row is filled from the right. With W 200, goalW 50 and pageW 30, the range starts at
    // 140, the goal prefix at 110, and the title gets 98, ending at 108.
    const int right = W - 10 - goalW;
    const int left = right - pageW;
    const int titleWidth = left - 12;
    pageGoal->frame = {left, 9, pageW, 16};
    goalLength->frame = {right, 9, goalW, 16};
    // An earlier pass for a single shown label may have enlarged these, so both start again from
    // 1.
    title->scale = 1.0f;
    content->scale = 1.0f;
    const ShownAttributes& shown = GetShownAttributes();
    const bool showsTitle = shown.contains(&a::Title);
    const bool showsContent = shown.contains(&a::Content);
    if (showsTitle && !showsContent) {
        // Centres the enlarged title by height. The goal line ends at 25, so from a top of 26 the
        // title can take the full width: H 100 gives 37 and full width, H 60 gives 17 and the
        // narrower titleWidth.
        const int top = (H - 20) / 2 - 13 + 10;
        title->frame = {10, top, pageW == 0 || top >= 26 ? W - 23 : titleWidth, 27};
        title->scale = 1.5f;
        content->frame = {};
    } else if (showsContent && !showsTitle) {
        title->frame = {};
        content->scale = 1.25f;
        // Without a page goal the body moves up into the free top row; its bottom edge stays at H
        // - 10 either way.
        content->frame = pageW == 0 ? SVGenericRect<int>{13, 10, W - 23, H - 20} : SVGenericRect<int>{13, 34, W - 23, H - 44};
    } else {
        // Reached when both are shown and also when neither is in the set, which IsLabelHidden
        // likewise treats as showing both.
        title->frame = {10, 10, titleWidth, 18};
        content->frame = {13, 34, W - 23, H - 44};
    }
    UseContrastTextColour();
    SetLayoutValid();
}

void SVBeatItem::DrawBorder(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    UpdateLayout();
    if (!GetListItem())
        return;
    const int width = GetBorderWidth();
    graphics.DrawRect(rect, SVPen(width, width, GetBorderColor(), SVPen::kSolid), SVBrush::Transparent());
}

int SVBeatItem::GetBorderWidth() const
{
    if (IsSelected())
        return 3;
    // The delegate is held for the whole call, so it cannot go away between the test of its
    // callback and the call.
    const std::shared_ptr<SVDisplayDataDelegate> lock = LockDelegate();
    return lock && lock->isLocked && lock->isLocked(*this) ? 3 : 1;
}

SVColor SVBeatItem::GetBorderColor() const
{
    const SVColor grey(49344, 49344, 49344);
    // A delegate with a lockColor decides before the selection does, so the selection colour
    // appears only without one.
    if (const std::shared_ptr<SVDisplayDataDelegate> lock = LockDelegate(); lock && lock->lockColor)
        return lock->lockColor(*this).Multiply(grey);
    if (IsSelected())
        return SVColor::ItemBlue();
    return GetBackgroundColor().Multiply(grey);
}

bool SVBeatItem::IsLabelHidden(const std::string& name)
{
    if (!FindLabel(name))
        return true;
    const ShownAttributes& shown = GetShownAttributes();
    if (name == "Title")
        return !shown.empty() && !shown.contains(&a::Title);
    if (name == "Content") {
        if (!shown.empty() && !shown.contains(&a::Content))
            return true;
        // With no title shown the body is visible at any height. Beside a title it is hidden once
        // the card is no taller than one grid step.
        if (!shown.contains(&a::Title))
            return false;
        const std::shared_ptr<SVDisplayBoard> board = GetBoard();
        const int grid = board ? board->GetGridSize() : SVDisplayBoard::kDefaultGridSize;
        return GetRect().height <= grid;
    }
    return false;
}
