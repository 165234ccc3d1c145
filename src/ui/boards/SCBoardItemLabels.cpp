/*
 * Draws an item's label texts directly, without an editor. SCDrawItemLabels scales each label's
 * frame and font from the item's own rectangle to the one drawn and skips labels too small to read
 * before it fetches their text. LabelText finds that text through the list item's attribute of the
 * label's name.
 */
#include "ui/boards/SCBoardItemLabels.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/attributes/SVAttributeKey.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr std::int32_t kDefaultLabelSize = 12;

// The text the label shows of its list item's attribute of the same name.
std::string LabelText(const SVItem& item, const std::string& name, const SVLabelSpec& label)
{
    // Attributes are searched by name, and the first match counts. Without a list item or a match
    // the value stays null, and a label's own textOfValue function is still called with it.
    const SVListItem* listItem = item.GetListItem();
    const SVKeyBase* key = nullptr;
    if (listItem)
        listItem->ForEachAttribute([&key, &name](const SVKeyBase& each, SVValueBase&) {
            if (!key && each.GetName() == name)
                key = &each;
        });
    const std::shared_ptr<SVValueBase> value = key ? listItem->GetAttribute(*key) : nullptr;
    if (label.textOfValue)
        return label.textOfValue(value);
    if (const auto* text = dynamic_cast<const SVAttributeValue<std::string>*>(value.get()))
        return text->GetValue();
    // Reached when the attribute is not a plain string: the label's galley text is then read from
    // its start to its full size.
    if (label.kind == SVLabelSpec::kMultiLine) {
        if (const SVGalleyText* body = item.GetLabelText(name))
            return body->GetText(SVRangeSpec(0, body->GetTextSize()), 0, 1, 0, 0);
    }
    return {};
}

} // namespace

void SCDrawItemLabels(SVItem& item, SVGraphics& graphics, const SVGenericRect<int>& rect, double deviceScale)
{
    const SVGenericRect<int>& own = item.GetRect();
    if (own.width <= 0 || own.height <= 0 || rect.width <= 0 || rect.height <= 0)
        return;
    // An item 200 wide drawn 100 wide has sx 0.5, so a label at x 40 starts 20 from the drawn left
    // edge.
    const double sx = static_cast<double>(rect.width) / own.width;
    const double sy = static_cast<double>(rect.height) / own.height;
    for (const auto& [name, label] : item.GetLabels()) {
        if (label.kind == SVLabelSpec::kHidden || label.frame.width <= 0 || label.frame.height <= 0)
            continue;
        const double labelScale = label.scale > 0.0f ? label.scale : 1.0;
        const double size = label.font.GetSize() > 0 ? label.font.GetSize() : kDefaultLabelSize;
        // Tested before the text is looked up, to spare that work. A 12 point label drawn at a
        // quarter of its size is 3 pixels high and skipped; at a deviceScale of 2 it is 6 and
        // drawn.
        if (size * labelScale * sy * deviceScale < SCItemLabelsMinimumPixels)
            continue;
        const std::string text = LabelText(item, name, label);
        if (text.empty())
            continue;
        const SVGenericRect<int> at{rect.x + static_cast<int>(std::lround(label.frame.x * sx)),
                                    rect.y + static_cast<int>(std::lround(label.frame.y * sy)),
                                    static_cast<int>(std::lround(label.frame.width * sx)),
                                    static_cast<int>(std::lround(label.frame.height * sy))};
        SVFontSpec font = label.font;
        // The system font's size (none given) is the labels' 12 points.
        if (font.GetSize() <= 0)
            font.SetSize(kDefaultLabelSize);
        const double scale = labelScale * sy;
        if (scale != 1.0)
            font.SetSize(static_cast<std::int32_t>(std::lround(font.GetSize() * scale)));
        // Rounding can reach 0, as with 12 x 0.04 = 0.48.
        if (font.GetSize() < 1)
            continue;
        graphics.DrawTextInRect(text, at, label.alignment, font, label.kind != SVLabelSpec::kMultiLine);
    }
}
