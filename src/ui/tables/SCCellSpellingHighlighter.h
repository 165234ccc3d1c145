#pragma once

#include <QSyntaxHighlighter>

// Spelling as you type in a cell editor: while the application's as-you-type switch is on (Edit
// → Check Spelling as You Type) and a spelling engine is there, every word the engine does not
// know is underlined with the platform's spelling underline.
class SCCellSpellingHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit SCCellSpellingHighlighter(QTextDocument* document);

    // Whether the words are checked now.
    static bool IsChecking();

protected:
    void highlightBlock(const QString& text) override;
};
