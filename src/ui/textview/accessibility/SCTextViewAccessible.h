#pragma once

#include "core/geometry/SVGenericRange.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QRect>
#include <QString>

class SCGalleyTextView;

// What assistive technology sees of a text view: an editable text area named "Script Area"
// ("Scrivora text view."), whose text, lines, words, characters, selection and character
// rectangles are read from the view's text on every question. Offsets are the text's UTF-16
// offsets; an embedded object reads as its text, and a dual dialogue without its marker. Every
// incoming offset and range is clamped to the text (an offset outside it answers nothing), every
// point is a screen point, and nothing ever reads more of the text than the question names. The
// text can be selected and scrolled but never written: there is no editable-text interface.
// While the view scrolls, or while the application is in distraction-free mode, the view and
// every character have a zero rectangle. Main thread only.
class SCTextViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit SCTextViewAccessible(SCGalleyTextView* view);

    // Makes this interface for every text view, and installs the notifier that tells assistive
    // technology of the views' changes when none is installed. Once per process is enough; more
    // calls change nothing.
    static void Install();

    // ---- the element ----
    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;
    QRect rect() const override;

    // ---- the text ----
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // The screen rectangle of the range: a range that is not exactly one paragraph is framed one
    // character longer, as far as the text goes (an empty range frames the character after it).
    QRect RangeRect(int start, int end) const;

private:
    SCGalleyTextView* View() const;
    // Whether the view and its characters have no rectangle now.
    bool HidesFrames() const;
    // The unit of the boundary that holds the offset, inside [0, size].
    SVGenericRange<int> UnitAt(int offset, QAccessible::TextBoundaryType boundary, int size) const;
    QString Answer(const SVGenericRange<int>& unit, int* startOffset, int* endOffset) const;
    // An offset outside the text (or no text) is refused: no unit, the offsets -1.
    bool Refuses(int offset, int* startOffset, int* endOffset) const;
};
