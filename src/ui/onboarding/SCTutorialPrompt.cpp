/*
 * Turns a tutorial step into a rich-text document: each prompt line becomes one text block, whose
 * kind and depth give its spacing, indents and prefix. The two style functions are plain lookups
 * without state, and the builder combines their answers line by line. The caller owns the document
 * returned.
 */
#include "ui/onboarding/SCTutorialPrompt.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

sv::onboarding::PromptParagraphStyle sv::onboarding::PromptStyle(ListItemType type, int depth) {
    const double indent = 12.0 * depth - 7.0;
    const double sample = 12.0 * depth + 6.0;
    switch (type) {
    case ListItemType::Bullet: return {10, indent, indent + 13};
    case ListItemType::Numbered: return {10, indent, indent + 19};
    case ListItemType::Sample: return {15, sample, sample};
    case ListItemType::SampleNoSpacing: return {0, sample, sample};
    case ListItemType::Plain:
    default: return {15, indent, indent};
    }
}

QString sv::onboarding::PromptPrefix(ListItemType type, int number) {
    switch (type) {
    case ListItemType::Bullet: return QStringLiteral("\u2022  ");
    case ListItemType::Numbered: return QStringLiteral("%1.  ").arg(number);
    default: return QString();
    }
}

std::unique_ptr<QTextDocument> sv::onboarding::BuildTutorialPrompt(const SVTutorial::Step& step, QString& title) {
    title = QString::fromStdString(step.mValue);
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    QTextCursor cursor(document.get());
    QTextCharFormat text;
    text.setForeground(QColor(Qt::white));
    bool first = true;
    for (const SVTutorial::PromptLine& line : SVTutorial::GetPromptLines(step)) {
        const PromptParagraphStyle style = PromptStyle(line.type, line.depth);
        QTextBlockFormat block;
        block.setBottomMargin(style.spacing);
        block.setLeftMargin(style.headIndent);
        // Qt counts the text indent from the left margin, so the difference makes a hanging
        // indent. A bullet at depth 1 starts at 5 and wraps at 18, which gives a margin of 18 and
        // a text indent of -13.
        block.setTextIndent(style.firstLineIndent - style.headIndent);
        // A new document already holds one empty block. The first line formats that one; inserting
        // a block for it would leave an empty paragraph on top.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        // A line feed inside a line breaks the line, not the paragraph.
        QString lineText = QString::fromStdString(line.text);
        lineText.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
        cursor.insertText(PromptPrefix(line.type, line.number) + lineText, text);
    }
    return document;
}
