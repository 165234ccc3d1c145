/*
 * Presents a text view to assistive technology as an editable text element, made by Qt through a
 * factory. The unit queries share one path: Refuses checks the offset, UnitAt finds the unit
 * around it, and Answer reports the unit's bounds and reads it through text(). Changes of
 * selection and scrolling are handed to the view, and screen rectangles are withheld while
 * HidesFrames answers true.
 */
#include "ui/textview/accessibility/SCTextViewAccessible.h"

#include "core/services/display/SVAccessibilityNotifier.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/accessibility/SCAccessibilityNotifier.h"
#include "ui/textview/accessibility/SCSpokenText.h"

#include <QAccessible>

#include <algorithm>
#include <mutex>

namespace {

constexpr char kName[] = "Script Area";
constexpr char kDescription[] = "Scrivora text view.";
// Distraction-free mode.
constexpr int kFocusMode = 1;

QAccessibleInterface* MakeTextViewAccessible(const QString&, QObject* object)
{
    // Null for an object of another kind lets Qt go on to its other factories; an interface
    // returned here belongs to Qt.
    auto* view = qobject_cast<SCGalleyTextView*>(object);
    return view ? new SCTextViewAccessible(view) : nullptr;
}

bool IsUnit(char16_t unit, char16_t first, char16_t last) { return unit >= first && unit <= last; }

} // namespace

SCTextViewAccessible::SCTextViewAccessible(SCGalleyTextView* view)
    : QAccessibleWidget(view, QAccessible::EditableText, QString::fromLatin1(kName))
{
}

void SCTextViewAccessible::Install()
{
    // May be called repeatedly: the factory is added once per process, and a notifier is made only
    // while none is installed, so one put there earlier stays.
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(&MakeTextViewAccessible); });
    if (!SVAccessibilityNotifier::GetInstance())
        SVAccessibilityNotifier::GetInstance(std::make_unique<SCAccessibilityNotifier>());
}

SCGalleyTextView* SCTextViewAccessible::View() const { return static_cast<SCGalleyTextView*>(widget()); }

// ---- the element ----

void* SCTextViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The pointer must become the interface's type before it becomes void, since with several base
    // classes its address can differ from that of this object.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString SCTextViewAccessible::text(QAccessible::Text type) const
{
    switch (type) {
    case QAccessible::Name:
        return QString::fromLatin1(kName);
    case QAccessible::Description:
        return QString::fromLatin1(kDescription);
    case QAccessible::Value:
        // The text is read through the text interface, range by range, never whole.
        return QString();
    default:
        return QAccessibleWidget::text(type);
    }
}

QAccessible::State SCTextViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    state.multiLine = true;
    const SVGalleyText* text = View()->GetGalleyText();
    // A view without a text counts as read-only.
    state.readOnly = !text || text->IsReadOnly();
    state.editable = !state.readOnly;
    return state;
}

bool SCTextViewAccessible::HidesFrames() const
{
    // While this answers true, rect and RangeRect give empty rectangles. Without a display mode
    // manager, only scrolling counts.
    if (View()->DidScroll())
        return true;
    const SVAbstractSingleton<SVDisplayModeMgr>::Holder& modes = SVDisplayModeMgr::GetInstance();
    return modes && modes->IsModeActive(kFocusMode);
}

QRect SCTextViewAccessible::rect() const
{
    return HidesFrames() ? QRect() : QAccessibleWidget::rect();
}

// ---- the selection ----

void SCTextViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    const SVGalleyText* text = View()->GetGalleyText();
    // There is at most one selection, at index 0; another index or a bare caret answers 0 and 0,
    // in step with selectionCount.
    if (!text || selectionIndex != 0)
        return;
    const SVGenericRange<int> selected = text->GetRange(sv::textinterface::range::SELECTION);
    if (selected.end > selected.start) {
        *startOffset = selected.start;
        *endOffset = selected.end;
    }
}

int SCTextViewAccessible::selectionCount() const
{
    const SVGalleyText* text = View()->GetGalleyText();
    if (!text)
        return 0;
    const SVGenericRange<int> selected = text->GetRange(sv::textinterface::range::SELECTION);
    return selected.end > selected.start ? 1 : 0;
}

void SCTextViewAccessible::addSelection(int startOffset, int endOffset)
{
    // The view has a single selection, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

void SCTextViewAccessible::removeSelection(int selectionIndex)
{
    // The selection collapses to its active end: 3 to 8 with the active end at 8 becomes a caret
    // at 8.
    if (selectionIndex == 0)
        setCursorPosition(cursorPosition());
}

void SCTextViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        View()->SelectForAccessibility(startOffset, endOffset);
}

int SCTextViewAccessible::cursorPosition() const
{
    const SVGalleyText* text = View()->GetGalleyText();
    return text ? text->GetPosition(sv::textinterface::range::ACTIVE_END_POSITION) : 0;
}

void SCTextViewAccessible::setCursorPosition(int position)
{
    View()->SelectForAccessibility(position, position);
}

// ---- the text ----

QString SCTextViewAccessible::text(int startOffset, int endOffset) const
{
    const SVGalleyText* text = View()->GetGalleyText();
    if (!text)
        return QString();
    const int size = text->GetTextSize();
    // The offsets may come in either order and reach beyond the text: 9 and 4 in a text of 6
    // characters give 4 to 6.
    const int start = std::clamp(std::min(startOffset, endOffset), 0, size);
    // An end of -1 stands for the text's end.
    const int end = endOffset == -1 ? size : std::clamp(std::max(startOffset, endOffset), 0, size);
    if (end <= start)
        return QString();
    const SVGenericRange<int> range{start, end, false};
    const SCSpokenText spoken = SCSpokenText::Read(*text, range);
    // The string can differ in length from the range, because objects are spoken as text, the dual
    // dialogue marker is dropped and additional words may follow. Positions must therefore come
    // from the offsets.
    return QString::fromStdU16String(spoken.text) +
           QString::fromStdString(View()->AccessibilityAdditionalText(range));
}

int SCTextViewAccessible::characterCount() const
{
    const SVGalleyText* text = View()->GetGalleyText();
    return text ? text->GetTextSize() : 0;
}

SVGenericRange<int> SCTextViewAccessible::UnitAt(int offset, QAccessible::TextBoundaryType boundary, int size) const
{
    // Callers go through Refuses first: the text must exist and the offset lie from 0 to size. At
    // the text's end the last character stands in, so offset 10 of 10 gets the word or line asked
    // for at 9.
    const SVGalleyText& text = *View()->GetGalleyText();
    const int at = std::min(offset, std::max(size - 1, 0));
    SVGenericRange<int> unit{offset, std::min(offset + 1, size), false};
    switch (boundary) {
    // Either half leads to the same pair: with a high surrogate at 4 and a low one at 5, offsets 4
    // and 5 both give 4 to 6. A lone half stays a unit of one.
    case QAccessible::CharBoundary:
        // A character outside the basic plane is its two units.
        if (offset + 1 < size && IsUnit(text.GetCharacter(offset), 0xD800, 0xDBFF) &&
            IsUnit(text.GetCharacter(offset + 1), 0xDC00, 0xDFFF))
            unit.end = offset + 2;
        else if (offset > 0 && IsUnit(text.GetCharacter(offset), 0xDC00, 0xDFFF) &&
                 IsUnit(text.GetCharacter(offset - 1), 0xD800, 0xDBFF))
            unit = {offset - 1, offset + 1, false};
        break;
    case QAccessible::WordBoundary:
        unit = text.GetWordRange(at);
        break;
    case QAccessible::SentenceBoundary:
        unit = text.GetRange(SVSentenceRangeSpec(SVRangeSpec(at)));
        break;
    case QAccessible::ParagraphBoundary:
        unit = text.GetParagraphRange(at);
        break;
    case QAccessible::LineBoundary:
        unit = text.GetLineRange(at);
        break;
    case QAccessible::NoBoundary:
        return {0, size, false};
    }
    // Clamped before the test below, so that a range outside the text also falls back to one
    // character; in an empty text the result is 0 to 0.
    unit.start = std::clamp(unit.start, 0, size);
    unit.end = std::clamp(unit.end, unit.start, size);
    // A unit that does not hold the offset (between words, say) is the offset's character.
    if (unit.start > at || unit.end <= at)
        unit = {at, std::min(at + 1, size), false};
    return unit;
}

QString SCTextViewAccessible::Answer(const SVGenericRange<int>& unit, int* startOffset, int* endOffset) const
{
    *startOffset = unit.start;
    *endOffset = unit.end;
    return text(unit.start, unit.end);
}

bool SCTextViewAccessible::Refuses(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = -1;
    // Both offsets are already -1, so a caller that is refused can return at once. An offset equal
    // to the text's size is accepted, as the caret can stand there.
    return !View()->GetGalleyText() || offset < 0 || offset > characterCount();
}

QString SCTextViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                           int* endOffset) const
{
    if (Refuses(offset, startOffset, endOffset))
        return QString();
    const int size = characterCount();
    // No character starts at the text's end, whereas a word, line or paragraph asked for there is
    // the one found at the last character.
    if (offset == size && boundaryType == QAccessible::CharBoundary) {
        *startOffset = *endOffset = size;
        return QString();
    }
    return Answer(UnitAt(offset, boundaryType, size), startOffset, endOffset);
}

QString SCTextViewAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                               int* startOffset, int* endOffset) const
{
    if (Refuses(offset, startOffset, endOffset))
        return QString();
    const int size = characterCount();
    if (boundaryType == QAccessible::NoBoundary)
        return Answer({0, offset, false}, startOffset, endOffset);
    // The unit before holds the character just ahead of this unit's start. With paragraphs 0 to 4
    // and 4 to 9, offset 6 gives a first of 4, and position 3 then leads to 0 to 4. At the text's
    // end, the last unit itself is the one before.
    const int first = offset == size ? size : UnitAt(offset, boundaryType, size).start;
    if (first == 0) {
        *startOffset = *endOffset = 0;
        return QString();
    }
    return Answer(UnitAt(first - 1, boundaryType, size), startOffset, endOffset);
}

QString SCTextViewAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const
{
    if (Refuses(offset, startOffset, endOffset))
        return QString();
    const int size = characterCount();
    if (boundaryType == QAccessible::NoBoundary)
        return Answer({offset, size, false}, startOffset, endOffset);
    // A unit's end is exclusive and so is the position where the next one is sought: with
    // paragraphs 0 to 4 and 4 to 9, offset 2 gives 4, which leads to 4 to 9. From offset 6 the end
    // is 9, and nothing follows.
    const int next = offset == size ? size : UnitAt(offset, boundaryType, size).end;
    if (next >= size) {
        *startOffset = *endOffset = size;
        return QString();
    }
    return Answer(UnitAt(next, boundaryType, size), startOffset, endOffset);
}

QString SCTextViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // No text attributes are told: one attribute-less stretch over the whole text.
    const int size = characterCount();
    *startOffset = offset < 0 || offset > size ? -1 : 0;
    *endOffset = offset < 0 || offset > size ? -1 : size;
    return QString();
}

// ---- geometry ----

QRect SCTextViewAccessible::RangeRect(int start, int end) const
{
    SCGalleyTextView* view = View();
    const SVGalleyText* text = view->GetGalleyText();
    if (!text || HidesFrames())
        return {};
    const int size = text->GetTextSize();
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    const SVGenericRange<int> paragraph = text->GetParagraphRange(start);
    // A range that is not exactly one paragraph is widened by a character, which gives the empty
    // range from characterRect something to measure: 5 to 5 becomes 5 to 6. At the text's end it
    // stays empty.
    if (paragraph.start != start || paragraph.end != end)
        end = std::min(end + 1, size);
    const QRect inView = view->TextRectInView(start, end);
    if (inView.isNull() || !view->window())
        return {};
    // Clients expect screen coordinates, while the view answers in its own.
    return QRect(view->mapToGlobal(inView.topLeft()), inView.size());
}

QRect SCTextViewAccessible::characterRect(int offset) const
{
    const int size = characterCount();
    if (offset < 0 || offset > size)
        return {};
    return RangeRect(offset, offset);
}

int SCTextViewAccessible::offsetAtPoint(const QPoint& point) const
{
    SCGalleyTextView* view = View();
    if (!view->GetGalleyText())
        return -1;
    const QPoint inView = view->mapFromGlobal(point);
    // A point outside the view has no offset, even where the text goes on beyond the visible part.
    if (!view->rect().contains(inView))
        return -1;
    return std::clamp(view->OffsetAtViewPoint(inView), 0, characterCount());
}

void SCTextViewAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    View()->ScrollIntoViewForAccessibility(startIndex, endIndex);
}
