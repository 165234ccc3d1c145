/*
 * Pairs a text with the colour of a display style and puts both on a table item; a category is
 * only a way to reach its style, so a null category ends as plain text.
 */
#include "ui/tags/SCTagStyledString.h"

#include "model/tags/SVTagCategory.h"
#include "platform/convert/SCColorConversion.h"

#include <QBrush>
#include <QTableWidgetItem>

void SCTagStyledString::ApplyTo(QTableWidgetItem& item) const
{
    item.setText(text);
    // Without a valid colour the item's foreground stays as it was.
    if (color.isValid())
        item.setForeground(QBrush(color));
}

SCTagStyledString MakeTagStyledString(const std::string& text, const SVFontDesc* style)
{
    SCTagStyledString styled{QString::fromStdString(text), QColor()};
    if (style && style->IsTextColorValid())
        styled.color = sv::platform::ToQColor(style->GetTextColor());
    return styled;
}

SCTagStyledString MakeTagStyledString(const std::string& text, const SVTagCategory* category)
{
    return MakeTagStyledString(text, category ? category->GetDisplayStyle() : nullptr);
}
