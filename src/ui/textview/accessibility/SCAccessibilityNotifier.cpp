/*
 * Turns what happens in a pane into Qt accessibility events and spoken words. Each public call
 * looks up the text view that shows the pane and stops without one; those that read from the text
 * also need a running reader. They work out the words from the text and the view's descriptions,
 * send the selection notice through Post and hand the words to Announce. Events leave for Qt only
 * in those two, and each asks again whether a reader runs.
 */
#include "ui/textview/accessibility/SCAccessibilityNotifier.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/accessibility/SCSpokenText.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QLoggingCategory>

#include <algorithm>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcAnnouncements, "scrivora.accessibility", QtInfoMsg)

// The text of a range as it stands, objects left out.
QString PlainText(const SVGalleyText& text, const SVGenericRange<int>& range)
{
    // The last four arguments are the settings that SCSpokenText names: no case styles,
    // placeholders removed, hidden mode 0 and object form 0, where its spoken reading uses 1, 0, 2
    // and 3.
    return QString::fromStdU16String(text.GetText16(SVRangeSpec(range.start, range.end), 0, 1, 0, 0));
}

// The words for an embedded object passed over; empty for any other kind.
QString ObjectWords(int kind)
{
    switch (kind) {
    case kEmbeddedDualDialogue:
        return QStringLiteral("Dual Dialogue");
    case kEmbeddedOmittedScene:
        return QStringLiteral("Omitted Scene");
    case kEmbeddedImage:
        return QStringLiteral("Image");
    default:
        return QString();
    }
}

// The words in front of what is read, one blank between them.
QString Joined(const std::string& first, const std::string& second)
{
    if (first.empty() || second.empty())
        return QString::fromStdString(first + second);
    return QString::fromStdString(first + " " + second);
}

} // namespace

SCAccessibilityNotifier::SCAccessibilityNotifier(ReaderRunning running) : mRunning(std::move(running))
{
    // A given predicate replaces Qt's answer, and the preference is then not kept. The application
    // object must already exist, since it becomes the keeper's parent.
    if (!mRunning && QCoreApplication::instance())
        mRunningPreference = new SCReaderRunningPreference();
}

SCAccessibilityNotifier::~SCAccessibilityNotifier()
{
    // Null when the application object has already deleted its child; deleting null does nothing.
    delete mRunningPreference.data();
}

bool SCAccessibilityNotifier::IsReaderRunning() const { return mRunning ? mRunning() : QAccessible::isActive(); }

void SCAccessibilityNotifier::SelectedTextChanged(SVDisplayPane& pane)
{
    if (SCGalleyTextView* view = SCGalleyTextView::ShowingPane(pane))
        Post(*view, Notice::kSelectedTextChanged);
}

void SCAccessibilityNotifier::ValueChanged(SVDisplayPane& pane)
{
    if (SCGalleyTextView* view = SCGalleyTextView::ShowingPane(pane))
        Post(*view, Notice::kValueChanged);
}

void SCAccessibilityNotifier::TextChanged(SVDisplayPane& pane) { ValueChanged(pane); }

void SCAccessibilityNotifier::ReadKeyTyped(SVDisplayPane& pane, const std::string& typed)
{
    SCGalleyTextView* view = SCGalleyTextView::ShowingPane(pane);
    if (!view)
        return;
    // Post and Announce test for a running reader themselves, so none is needed here; Announce
    // still logs the typed text when no reader runs.
    Post(*view, Notice::kSelectedTextChanged);
    Post(*view, Notice::kValueChanged);
    Announce(*view, QString::fromStdString(typed));
}

void SCAccessibilityNotifier::AnnounceCurrentSelection(SVDisplayPane& pane, int side)
{
    SCGalleyTextView* view = SCGalleyTextView::ShowingPane(pane);
    const SVGalleyText* text = view ? view->GetGalleyText() : nullptr;
    if (!text || !IsReaderRunning())
        return;
    const SVGenericRange<int> selection = text->GetRange(sv::textinterface::range::SELECTION);
    SVGenericRange<int> passed = selection;
    int previousOffset = 0;
    // The selection is widened by one character towards the side given: a caret at 5 gives 4 to 5
    // for kBefore and 5 to 6 for kAfter, with 4 or 6 as the previous offset. The limits keep the
    // range inside the text, where it may stay empty.
    if (side == kBefore) {
        passed.start = std::max(selection.start - 1, 0);
        previousOffset = passed.start;
    } else if (side == kAfter) {
        passed.end = std::min(selection.end + 1, text->GetTextSize());
        previousOffset = passed.end;
    }
    Post(*view, Notice::kSelectedTextChanged);
    QString words = PlainText(*text, passed);
    // PlainText leaves objects out, so an object at the start of the passed range is named by its
    // kind; a kind without words keeps the plain text.
    if (const QString object = ObjectWords(text->GetEmbeddedRef(passed.start).GetKind()); !object.isEmpty())
        words = object;
    const std::string page = view->AccessibilityPageNumber(selection, previousOffset);
    Announce(*view, Joined(page, words.toStdString()));
}

void SCAccessibilityNotifier::AnnounceCurrentWord(SVDisplayPane& pane, int side)
{
    SCGalleyTextView* view = SCGalleyTextView::ShowingPane(pane);
    const SVGalleyText* text = view ? view->GetGalleyText() : nullptr;
    if (!text || !IsReaderRunning())
        return;
    const SVGenericRange<int> word = side == kAfter ? text->GetWordRangeAfterCaret() : text->GetWordRangeBeforeCaret();
    const QString words = PlainText(*text, word);
    Post(*view, Notice::kSelectedTextChanged);
    Announce(*view, words);
}

void SCAccessibilityNotifier::ReadCurrentLine(SVDisplayPane& pane, int previousOffset)
{
    SCGalleyTextView* view = SCGalleyTextView::ShowingPane(pane);
    const SVGalleyText* text = view ? view->GetGalleyText() : nullptr;
    if (!text || !IsReaderRunning())
        return;
    const int size = text->GetTextSize();
    const int caret = std::clamp(text->GetRange(sv::textinterface::range::SELECTION).start, 0, size);
    // A caret behind the last character has no character of its own, so the line is asked for at
    // the last one: in a text of 10 characters, a caret at 10 asks at 9. An empty text asks at 0.
    SVGenericRange<int> line = text->GetLineRange(std::min(caret, std::max(size - 1, 0)));
    line.start = std::clamp(line.start, 0, size);
    line.end = std::clamp(line.end, line.start, size);
    const SCSpokenText spoken = SCSpokenText::Read(*text, line);
    Post(*view, Notice::kSelectedTextChanged);
    // The line as the script's words know it: without its last character (its end mark or the
    // blank it wrapped at).
    const SVGenericRange<int> bare{line.start, std::max(line.end - 1, line.start), false};
    // Read has cut the marker off the text, so these words stand for it, in place of the element's
    // description.
    const std::string description = spoken.startsDualDialogue
                                        ? std::string("Dual Dialogue ")
                                        : view->AccessibilityPreTextDescription(bare, previousOffset);
    const std::string page = view->AccessibilityPageNumber(bare, previousOffset);
    QString words = Joined(page, description) + QString::fromStdU16String(spoken.text);
    words += QString::fromStdString(view->AccessibilityAdditionalText(bare));
    Announce(*view, words);
}

void SCAccessibilityNotifier::Post(SCGalleyTextView& view, Notice notice)
{
    if (!IsReaderRunning())
        return;
    const SVGalleyText* text = view.GetGalleyText();
    if (!text)
        return;
    if (notice == Notice::kValueChanged) {
        QAccessibleValueChangeEvent event(&view, text->GetTextSize());
        QAccessible::updateAccessibility(&event);
        return;
    }
    const SVGenericRange<int> selection = text->GetRange(sv::textinterface::range::SELECTION);
    // A selection goes out with its active end as the cursor, so a client can tell which end
    // moves; a bare caret goes out as a cursor event.
    if (selection.end > selection.start) {
        QAccessibleTextSelectionEvent event(&view, selection.start, selection.end);
        event.setCursorPosition(text->GetPosition(sv::textinterface::range::ACTIVE_END_POSITION));
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextCursorEvent event(&view, selection.start);
        QAccessible::updateAccessibility(&event);
    }
}

void SCAccessibilityNotifier::Announce(SCGalleyTextView& view, const QString& words)
{
    qCDebug(lcAnnouncements).noquote() << "Announcement:" << words;
    if (!IsReaderRunning())
        return;
    // One label per view serves its announcements, found again by object name; as a child of the
    // view it is deleted with it.
    auto* label = view.findChild<QLabel*>(QString::fromLatin1(kAnnouncementLabel), Qt::FindDirectChildrenOnly);
    if (!label) {
        label = new QLabel(&view);
        label->setObjectName(QString::fromLatin1(kAnnouncementLabel));
        label->hide();
    }
    // The alert itself carries no words: a client reads them from the label's name, so the name
    // must be set first.
    label->setAccessibleName(words);
    QAccessibleEvent event(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}
