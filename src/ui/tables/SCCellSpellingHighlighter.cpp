/*
 * Spell-checks a cell editor's document block by block as Qt asks for highlighting. highlightBlock
 * returns at once for an empty block or when IsChecking says no; otherwise the engine's UTF-8 byte
 * offsets are turned into the UTF-16 positions that setFormat takes. The switch is read anew in
 * each call, so a change shows in a block when it is next highlighted.
 */
#include "ui/tables/SCCellSpellingHighlighter.h"

#include "core/services/logs/SVErrorHandler.h"
#include "core/strings/SVSpellCheckEngine.h"
#include "core/strings/SVSpellResult.h"

#include <QTextCharFormat>

#include <algorithm>
#include <exception>
#include <string>

namespace {

// The UTF-16 offset of a UTF-8 offset into the text.
int SpellingUtf16Offset(const std::string& text, int offset)
{
    // The clamp keeps a result that reaches past the text from reading beyond the buffer.
    const auto bounded = static_cast<std::size_t>(std::clamp(offset, 0, static_cast<int>(text.size())));
    return static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(bounded)).size());
}

} // namespace

SCCellSpellingHighlighter::SCCellSpellingHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

bool SCCellSpellingHighlighter::IsChecking()
{
    SVSpellCheckEngine engine;
    return engine.IsSpellCheckEngineAvailable() && engine.GetCheckAsYouType();
}

void SCCellSpellingHighlighter::highlightBlock(const QString& text)
{
    try {
        if (text.isEmpty() || !IsChecking())
            return;
        SVSpellCheckEngine engine;
        const std::string utf8 = text.toStdString();
        QTextCharFormat misspelled;
        misspelled.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        misspelled.setUnderlineColor(Qt::red);
        for (const SVSpellResult& result :
             engine.CheckString(utf8, kSpellContextBackground, engine.GetDocumentTag())) {
            if (result.kind == kSpellNoProblem || result.end <= result.start)
                continue;
            // In "né teh" the last word starts at byte 4 but at UTF-16 position 3, since é takes
            // two bytes.
            const int start = SpellingUtf16Offset(utf8, result.start);
            const int end = SpellingUtf16Offset(utf8, result.end);
            setFormat(start, end - start, misspelled);
        }
    } catch (const std::exception& error) {
        SVErrorHandler().LogError("Cell spelling", error.what());
    }
}
