/*
 * Shows one scene as an index card and carries edits made on it back to the script. SetScene keeps
 * the scene in mScene, fills the top row and fills one body: the summary field, or the script text
 * in display mode 1. LayOut then decides which parts fit the card and places the body under the
 * row. CommitSummary and CommitHeading go the other way: they compare a field with mScene, write
 * only a real difference and then post that the scene's properties changed.
 */
#include "ui/panes/cards/SCIndexCardCellView.h"

#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/languages/SVCharsetDetector.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/panes/SVScenePane.h"
#include "model/panes/areas/SVSceneHeadingEditableArea.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVSPParagraph.h"
#include "model/scripttext/SVSPText.h"
#include "model/scriptundo/SVScenePropertyUndoObjects.h"
#include "platform/convert/SCColorConversion.h"
#include "ui/fields/SCCocoaGalleyTextEdit.h"
#include "ui/panes/cards/SCIndexCardFields.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QWheelEvent>

namespace {

constexpr int kLeft = 10;
constexpr int kBottomMargin = 10;
constexpr std::uint64_t kAllCaps = 0x8000; // the all-capitals style bit

QString ToQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The summary's runs: the writing systems of the text, the Latin group in the font of the
// script's Summary element when it has one.
SVAttributedString SummaryRuns(const std::string& text, const SVSPText* scriptText)
{
    SVCharsetGroupMap groups = SVCharsetDetector::GroupsOf(SVCharsetDetector::kAllGroups);
    const SVElement* summary =
        scriptText ? scriptText->GetElementList().FindElement(SVElement::kOutlineBody) : nullptr;
    // Without a Summary element, or with an empty font name in it, the groups keep the fonts the
    // detector gave them.
    if (summary && !summary->GetFontSpec().GetName().empty())
        for (SVCharsetGroup& group : groups)
            if (group.bit == 1)
                group.font = summary->GetFontSpec().GetName();
    return SVCharsetDetector(text, groups).GetAttributedString();
}

} // namespace

SCIndexCardCellView::SCIndexCardCellView(const std::string& identifier, QWidget* viewport, SVScenePane* pane,
                                         const SVFontSpec& cardFont)
    : SCSceneCellView(identifier, viewport),
      mPane(pane),
      mNumber(new QLabel(this)),
      mHeading(new SCIndexSceneHeadingTextField(*this)),
      mPage(new QLabel(this)),
      mSummaryView(new SCIndexSummaryTextView(*this)),
      mSummaryFont(cardFont)
{
    SetSelectionColor(Qt::black);
    SetSelectionThickness(4.0);
    SetDrawSelection(true);
    SetupSceneHeading(cardFont);
    SetupSummary(cardFont);
    // The number and page labels let mouse events through to what lies beneath them, so a click
    // there counts as a click on the card.
    for (QLabel* label : {mNumber, mPage})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Taken after SetupSceneHeading, since the height depends on the heading's font: a font 16
    // high gives a row of 20. LayOut and DrawContent later read this height back from the heading
    // field.
    const int rowHeight = mHeading->fontMetrics().height() + 4;
    for (QWidget* field : {static_cast<QWidget*>(mNumber), static_cast<QWidget*>(mHeading), static_cast<QWidget*>(mPage)})
        field->setGeometry(kLeft, kTopMargin, 0, rowHeight);
    SetTopRow(mNumber, mHeading, mPage);
    WatchField(mSummaryView);
    mSummaryView->installEventFilter(this);
    mHeading->SetEndEdit([this] { ChangeSceneHeading(); });
    // QLineEdit sends textEdited for typing but not for setText, so filling the card does not mark
    // the document as modified.
    connect(mHeading, &QLineEdit::textEdited, this, [this] { SetDocumentModified(); });
    connect(mSummaryView, &SCSceneSummaryEditView::editingFinished, this, [this] { CommitSummary(); });
}

SCIndexCardCellView::~SCIndexCardCellView() = default;

void SCIndexCardCellView::SetupSceneHeading(const SVFontSpec& cardFont)
{
    SetupTopRowFonts(*mNumber, *mHeading, *mPage, cardFont);
}

void SCIndexCardCellView::SetupSummary(const SVFontSpec& cardFont)
{
    // Kept for script text and summaries still to come: SetSummaryText applies it each time it
    // runs, and a script view made later picks it up in SetupScriptView.
    mSummaryFont = cardFont;
    if (mScriptView)
        SetupScriptView();
}

void SCIndexCardCellView::SetupScriptView()
{
    mScriptView->setFont(CardFont(mSummaryFont, mSummaryFont.GetStyle()));
    SetTextColour(*mScriptView, sv::platform::ToQColor(mSummaryFont.GetTextColor()));
}

SCIndexScriptTextView* SCIndexCardCellView::ScriptView()
{
    // Made the first time the card shows script text: most cards never do.
    if (!mScriptView) {
        mScriptView = new SCIndexScriptTextView(this);
        SetupScriptView();
    }
    return mScriptView;
}

std::string SCIndexCardCellView::GetSummaryText() const
{
    return mSummaryView->galleyTextEdit()->GetTextUTF8();
}

void SCIndexCardCellView::SetSummaryText(const std::string& text)
{
    SCCocoaGalleyTextEdit& field = *mSummaryView->galleyTextEdit();
    field.SetText(text);
    // The font comes after the text because it is set on a range of it, counted in UTF-16 units
    // and not in bytes: "né" is 3 bytes in UTF-8 but gives the range 0 to 2.
    field.SetFont(mSummaryFont, SVRangeSpec(0, sv::UTF16Length(text)));
    field.SelectRange(SVRangeSpec(0, 0), false);
    mSummaryView->update();
}

// Joins the scene's paragraphs, each followed by a blank line, the last one too. Paragraphs
// without an element and scene headings are left out, the heading being in the top row already. An
// action "He runs." followed by an all-capitals "Ann" gives "He runs.", a blank line, "ANN" and a
// blank line.
std::string SCIndexCardCellView::ScriptTextOf(const SVScene& scene)
{
    const SVSPText* text = scene.GetScriptText();
    // Outline paragraphs are dropped only when the script text exists and does not display hidden
    // text; a scene without a script text keeps them.
    const bool hideOutline = text && !text->ShouldDisplayHiddenText();
    std::string result;
    for (const SVSPParagraph& paragraph : scene) {
        const SVElement* element = paragraph.GetElement();
        if (!element)
            continue;
        const int effective = element->GetEffectiveClassType();
        if (hideOutline && (effective == SVElement::kOutline || effective == SVElement::kOutlineBody))
            continue;
        // Either type is enough: an element whose class is a scene heading is skipped even when
        // its effective type differs.
        if (effective == SVElement::kSceneHeading || element->GetClassType() == SVElement::kSceneHeading)
            continue;
        std::string line = paragraph.GetText();
        if (element->GetFontSpec().GetStyle() & kAllCaps)
            sv::ToUpper(line);
        result += line;
        result += "\n\n";
    }
    return result;
}

void SCIndexCardCellView::SetScene(const SVScene& scene)
{
    mScene = scene;
    const bool writable = mPane && !mPane->IsReadOnly();
    FillTopRow(scene, writable);
    const SVColor stored = scene.GetColor().GetColor();
    // A scene with no colour, or an invalid one, gets a white card.
    const SVColor colour = stored == SVColor::NoColor() || !stored.IsValid() ? SVColor::White() : stored;
    // Only the body of the current mode is filled; the other keeps what it had from before.
    if (GetDisplayMode() == 1) {
        ScriptView()->setPlainText(ToQString(ScriptTextOf(scene)));
        mScriptView->moveCursor(QTextCursor::Start);
    } else {
        SetSummaryText(scene.GetSummaryText());
        mSummaryView->galleyTextEdit()->SetBackgroundColor(colour);
    }
    mSummaryEditable = writable;
    // Comes after mSummaryEditable is set, which it reads.
    UpdateSummaryInput();
    LayOut();
    update();
}

void SCIndexCardCellView::SetSelected(bool selected)
{
    // The base stores the new state first, because UpdateSummaryInput asks IsSelected.
    SCSceneCellView::SetSelected(selected);
    UpdateSummaryInput();
}

void SCIndexCardCellView::UpdateSummaryInput()
{
    // The summary takes input only in mode 0, on a selected card whose pane can be written to.
    mSummaryView->setEnabledForInput(GetDisplayMode() == 0 && mSummaryEditable && IsSelected());
}

bool SCIndexCardCellView::IsHeadingEditable() const
{
    return !mHeading->isReadOnly();
}

bool SCIndexCardCellView::IsSummaryEditable() const
{
    return mSummaryView->isEnabledForInput();
}

// Sets the fields directly, past the usual conditions. The summary's part lasts until the next
// UpdateSummaryInput, which a change of selection or a new scene brings about.
void SCIndexCardCellView::SetFieldsEditable(bool heading, bool summary)
{
    mHeading->setReadOnly(!heading);
    mSummaryView->setEnabledForInput(summary);
}

QWidget* SCIndexCardCellView::GetBody() const
{
    // Reflects the last LayOut: null while the card is too low for a body.
    if (!mBodyShown)
        return nullptr;
    return GetDisplayMode() == 1 ? static_cast<QWidget*>(mScriptView) : static_cast<QWidget*>(mSummaryView);
}

void SCIndexCardCellView::resizeEvent(QResizeEvent* event)
{
    SCSceneCellView::resizeEvent(event);
    // The top row is adjusted first because LayOut takes the body's left and right edges from the
    // number and page labels.
    AdjustPositionsForSceneHeading();
    LayOut();
}

// Places the body between the top row and the bottom margin, or hides it when less than
// kMinimumBodyHeight is left. With a row of 20 and a card 200 high, the body starts at kTopMargin
// + 26 and gets 164 - kTopMargin.
void SCIndexCardCellView::LayOut()
{
    const int rowHeight = mHeading->height();
    const bool topRow = kTopMargin + rowHeight <= height() - 1;
    for (QWidget* field : {static_cast<QWidget*>(mNumber), static_cast<QWidget*>(mHeading), static_cast<QWidget*>(mPage)})
        field->setVisible(topRow);
    const int top = kTopMargin + rowHeight + 6;
    const int bodyHeight = height() - kBottomMargin - top;
    mBodyShown = bodyHeight >= kMinimumBodyHeight;
    const int left = mNumber->x();
    const int right = mPage->x() + mPage->width();
    const bool script = GetDisplayMode() == 1;
    mSummaryView->setVisible(mBodyShown && !script);
    if (mScriptView)
        mScriptView->setVisible(mBodyShown && script);
    if (mBodyShown) {
        QWidget* body = script ? static_cast<QWidget*>(ScriptView()) : static_cast<QWidget*>(mSummaryView);
        // The width is held at zero or more, as the row's labels may not leave any room between
        // their outer edges.
        body->setGeometry(left, top, std::max(0, right - left), bodyHeight);
    }
}

void SCIndexCardCellView::DrawContent(QPainter& painter)
{
    // The red rule under the top row.
    const int y = kTopMargin + mHeading->height() + 2;
    // The line lies 2 below the row, inside the gap of 6 that LayOut leaves above the body. The
    // half pixel centres the thin pen on one row of pixels.
    if (y < ContentBounds().bottom()) {
        painter.setPen(QPen(Qt::red, 1));
        painter.drawLine(QPointF(mNumber->x(), y + 0.5), QPointF(mPage->x() + mPage->width(), y + 0.5));
    }
}

bool SCIndexCardCellView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mSummaryView && event->type() == QEvent::Wheel && !mSummaryView->hasFocus()) {
        // A summary that is not being edited lets the grid scroll.
        for (QWidget* up = parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
                auto* wheel = static_cast<QWheelEvent*>(event);
                // The position is in the summary's coordinates and has to be turned into the
                // viewport's, or the grid would see the wheel at the wrong place.
                const QPointF at = mSummaryView->mapTo(area->viewport(), wheel->position().toPoint());
                QWheelEvent forwarded(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                                      wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted());
                QApplication::sendEvent(area->viewport(), &forwarded);
                // Stops the event here, so the summary does not scroll along with the grid.
                return true;
            }
    }
    return SCSceneCellView::eventFilter(watched, event);
}

void SCIndexCardCellView::CommitSummary()
{
    // In mode 1 SetScene does not refill the summary field, so its text may belong to an earlier
    // scene and must not be written to this one.
    if (GetDisplayMode() != 0 || !CanWriteBackTo(mPane))
        return;
    const std::string text = GetSummaryText();
    // Leaving the field without a change makes no undo step and posts nothing.
    if (text == mScene.GetSummaryText())
        return;
    SVScript* script = mScene.GetScript();
    if (!script)
        return;
    {
        // The step keeps the scene's summary as it was, handed over by heading offset.
        std::unique_ptr<SVUndoObject> summaryStep = std::make_unique<SVSceneSummaryTextUndoObject>(*script);
        // Opened before the summary changes and closed at the end of the block, so the step is
        // complete by the time the notice is posted.
        const SVUndoRecordingScope step(script, summaryStep);
        script->NotifyUndoDelegate(SVSceneSummaryTextUndoObject::kActionID, mScene.GetOffset());
        mScene.SetSummary(SummaryRuns(text, mScene.GetScriptText()));
    }
    sv::PostScenePropertiesChanged(mScene);
}

void SCIndexCardCellView::CommitHeading()
{
    // Only what was typed since the card was filled or last written back: a field that loses
    // the focus after an undo changed its scene writes nothing.
    if (!mHeading->isModified() || !CanWriteBackTo(mPane) || mScene.IsOmitted())
        return;
    // Cleared before the comparison and the write, so a second commit of the same typing does
    // nothing.
    mHeading->setModified(false);
    // A line break (a paste, a text set from outside) becomes a blank: the heading stays one
    // paragraph.
    QString typed = mHeading->text();
    for (QChar breakChar : {QChar(u'\r'), QChar(u'\n'), QChar(0x2028), QChar(0x2029)})
        typed.replace(breakChar, QChar(u' '));
    const std::string text = typed.toUpper().toStdString();
    std::string stored = mScene.GetHeadingText();
    sv::ToUpper(stored);
    // Both sides are in capitals, so a change of case alone is no edit: "int. house" typed over
    // "Int. House" compares as "INT. HOUSE" twice and writes nothing.
    if (text == stored)
        return;
    // The write goes through the pane by this cell's index, not through mScene, so the index must
    // still be that of the scene on the card.
    SVSceneHeadingEditableArea(*mPane, static_cast<int>(GetIndex()), {0, 0}).SetText(text);
    sv::PostScenePropertiesChanged(mScene);
}

// Runs when the heading field ends its edit. The text is committed before the message goes out, so
// its receivers find the new heading in the script; the message is sent even when nothing was
// written.
void SCIndexCardCellView::ChangeSceneHeading()
{
    CommitHeading();
    SendMessage(kHeadingEditEnded);
}
