/*
 * Turns markdown into styled runs with RenderMarkdown and writes those runs into a Qt document
 * through FillDocument. The document is either returned to the caller or converted to HTML for a
 * label. Links in a label come back through linkActivated to OpenWebLink, which decides whether
 * the launcher gets them.
 */
#include "ui/widgets/SCMarkdownViews.h"

#include "core/services/app/SVApplicationLauncher.h"
#include "model/dialogs/text/SVMarkdownText.h"

#include <QFontDatabase>
#include <QLabel>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace sv::ui {

QFont SystemFont() { return QFontDatabase::systemFont(QFontDatabase::GeneralFont); }

QFont BoldSystemFont(double pointSize) {
    QFont font = SystemFont();
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

void FillDocument(QTextDocument& document, const sv::text::SVStyledText& text, const QFont& font, const QColor& colour) {
    document.clear();
    QTextCursor cursor(&document);
    const std::u16string& characters = text.GetText();
    // Each run is appended at the cursor, so the document follows the order of the runs. Start and
    // length count UTF-16 units: a run with start 3 and length 4 copies units 3 to 6.
    for (const sv::text::SVStyledText::Run& run : text.GetRuns()) {
        QTextCharFormat format;
        if (run.attributes.base) {
            format.setFont(font);
            if (colour.isValid())
                format.setForeground(colour);
        }
        // Comes after the base font so that bold replaces it; the colour set above stays.
        if (run.attributes.boldPointSize)
            format.setFont(BoldSystemFont(*run.attributes.boldPointSize));
        if (!run.attributes.link.empty()) {
            format.setAnchor(true);
            format.setAnchorHref(QString::fromStdString(run.attributes.link));
        }
        cursor.insertText(QString::fromUtf16(characters.data() + run.start, run.length), format);
    }
}

std::unique_ptr<QTextDocument> AttributedStringFromMarkdown(const QString& text, const QFont* font) {
    const QFont base = font ? *font : SystemFont();
    const sv::text::SVStyledText styled =
        sv::text::RenderMarkdown(text.toStdU16String(), {base.pointSizeF(), SystemFont().pointSizeF()});
    auto document = std::make_unique<QTextDocument>();
    FillDocument(*document, styled, base);
    return document;
}

void SetMarkdownStringValue(QLabel& field, const QString& text) {
    const QFont font = field.font();
    const QColor colour = field.palette().color(QPalette::WindowText);
    const sv::text::SVStyledText styled =
        sv::text::RenderMarkdown(text.toStdU16String(), {font.pointSizeF(), SystemFont().pointSizeF()});
    QTextDocument document;
    // Runs without attributes fall back to this font.
    document.setDefaultFont(font);
    FillDocument(document, styled, font, colour);
    field.setTextFormat(Qt::RichText);
    field.setText(document.toHtml());
    field.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    // If this were on, QLabel would open links itself instead of emitting linkActivated, and the
    // checks in OpenWebLink would not run.
    field.setOpenExternalLinks(false);
    // One connection however often the field is set.
    static constexpr char kConnected[] = "scMarkdownLinks";
    if (!field.property(kConnected).toBool()) {
        field.setProperty(kConnected, true);
        // The label is also the context object, so the connection ends with it.
        QObject::connect(&field, &QLabel::linkActivated, &field, [](const QString& link) { OpenWebLink(link); });
    }
}

bool OpenWebLink(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    // QUrl gives the scheme in lower case, so "HTTPS" passes too. A file address fails on its
    // scheme, and "https:page" on its empty host.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return false;
    const auto& launcher = SVApplicationLauncher::GetInstance();
    if (!launcher)
        return false;
    launcher->OpenURL(address.toStdString());
    return true;
}

} // namespace sv::ui
