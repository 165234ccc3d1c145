#pragma once

#include <QColor>
#include <QString>

#include <string>

class QTableWidgetItem;
class SVTagCategory;
class SVFontDesc;

// A text in the display style of a tag category (its text colour), as the tag views show it.
struct SCTagStyledString {
    QString text;
    QColor color; // invalid: no colour of its own

    void ApplyTo(QTableWidgetItem& item) const;
};

// The text, with the category's display style when there is a category.
SCTagStyledString MakeTagStyledString(const std::string& text, const SVTagCategory* category);
SCTagStyledString MakeTagStyledString(const std::string& text, const SVFontDesc* style);
