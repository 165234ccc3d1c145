#pragma once

#include <QList>
#include <QString>
#include <QTextLayout>

// Qt's form of formatted text: a string and character formats over ranges of it (UTF-16 units),
// as QTextLayout draws them. Ranges need not cover the text.
struct SCFormattedText {
    QString text;
    QList<QTextLayout::FormatRange> formats;

    // Gives the range the format, replacing the formats that were there: earlier ranges are cut
    // around it. The range is cut at the end of the text.
    void SetFormat(int start, int length, const QTextCharFormat& format);
    // The text cut into consecutive stretches that each have one format (the merge of every range
    // over it, later ranges winning; an empty format where no range lies), in text order.
    QList<QTextLayout::FormatRange> Segments() const;
    // Replaces characters, moving the ranges after them and stretching those around them.
    void ReplaceText(int start, int length, const QString& replacement);
};
