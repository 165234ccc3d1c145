#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>

class QLabel;
class QTextDocument;

namespace sv::text {
class SVStyledText;
}

// The assistant's markdown (model/dialogs/text) as Qt shows it, and its links.
namespace sv::ui {

// The system font at the system size, and its bold at a size.
QFont SystemFont();
QFont BoldSystemFont(double pointSize);

// The styled text as a document: base runs in the font (and the colour, when valid), bold runs
// in the bold system font at their size, links as anchors to their address; a run without
// attributes takes the document's default.
void FillDocument(QTextDocument& document, const sv::text::SVStyledText& text, const QFont& font, const QColor& colour = {});
// The markdown rendered in the font (the system font when none is given).
std::unique_ptr<QTextDocument> AttributedStringFromMarkdown(const QString& text, const QFont* font = nullptr);
// The field shows the markdown in its font and text colour, selectable; a link opens only on a
// click, through OpenWebLink.
void SetMarkdownStringValue(QLabel& field, const QString& text);
// Opens an http or https address through the application launcher; anything else stays closed.
// True when the address went to the launcher.
bool OpenWebLink(const QString& address);

} // namespace sv::ui
