#pragma once

#include "ui/widgets/SCMinimizableAppTextView.h"

#include <QTextCharFormat>

// A text view that shows a hint, in the placeholder colour, while the writer has typed nothing.
// The hint is the view's text: while it shows, clicks (but Ctrl-clicks), drags, caret moves and the
// special keys (arrows, Home, End, page keys, forward delete, function keys…; Tab and Backtab
// excepted) are dropped; the first typed character replaces it, and deleting the last character
// puts it back. Text typed after the hint carries the hint's typing attributes (the 13-point bold
// system font) in the text colour.
class SCPlaceholderTextView : public SCMinimizableAppTextView {
    Q_OBJECT
public:
    explicit SCPlaceholderTextView(QWidget* parent = nullptr);

    const QString& GetPlaceholder() const { return mPlaceholder; }
    // Replaces the view's whole text with the hint, then updates it.
    void SetPlaceholder(const QString& placeholder);
    bool ShouldShowPlaceholder() const { return mShouldShowPlaceholder; }
    void SetShouldShowPlaceholder(bool show);
    const QTextCharFormat& GetSavedTypingAttributes() const { return mSavedTypingAttributes; }
    void SetSavedTypingAttributes(const QTextCharFormat& attributes) { mSavedTypingAttributes = attributes; }
    const QTextCharFormat& GetPlaceholderAttributes() const { return mPlaceholderAttributes; }
    void SetPlaceholderAttributes(const QTextCharFormat& attributes) { mPlaceholderAttributes = attributes; }

    // True exactly when the whole text equals the hint (so an empty view with an empty hint too).
    bool IsShowingPlaceholder() const;
    bool HasUserText() const;

    // Puts the hint up when it should show and the writer's text is empty (or the hint), or
    // hides it and restores the saved typing attributes when it should not show.
    void UpdatePlaceholder();
    // Empties the view when the hint shows.
    void HidePlaceholder();

    // The special keys dropped while the hint shows.
    static bool IsDroppedKey(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The text and typing colour, and the text, changed by the view itself (not an edit).
    void SetTextColour(const QColor& colour);
    void SetOwnText(const QString& text);
    void TextDidChange();
    void SelectionDidChange();

    QString mPlaceholder;
    bool mShouldShowPlaceholder = true;
    QTextCharFormat mSavedTypingAttributes;
    QTextCharFormat mPlaceholderAttributes;
    bool mChangingItself = false;
};
