/*
 * Fills the note popover's widgets from the controller's note and colours them for the current
 * theme. RefreshDialog runs the whole sequence, while the content methods can also run alone: they
 * fetch the controller afresh and return early when it, the note or a checked widget is missing.
 * The body is shown as a copy with its own undo history, and mBodyShown keeps the text that copy
 * was made from, so that a later refresh can tell a changed note from the writer's typing. Popups
 * are refilled with their signals blocked.
 */
#include "ui/notes/SCScriptNoteDialogViewController.h"

#include "core/text/colors/SVThemes.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/scripttext/SVSPText.h"
#include "platform/convert/SCColorConversion.h"
#include "platform/display/SCColorMenuMgr.h"
#include "ui/notes/SCScriptNoteDialogController.h"
#include "ui/notes/SCScriptNoteDialogViewControllerInternal.h"
#include "ui/notes/SCScriptNoteImages.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/windows/SCWindowDecorators.h"

#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

#include <algorithm>
#include <mutex>

using sv::ui::notepopover::AttributedTextOf;

namespace {

constexpr char kDayMode[] = "Day Mode";
// The grey of the title's placeholder (42148 of 65535).
const QColor kPlaceholderGrey(164, 164, 164);

// Having no theme object counts as Day Mode, which goes with the black text on a white page that
// RefreshDialogColors falls back to.
bool InDayMode()
{
    const auto& themes = SVThemes::GetInstance();
    return !themes || themes->GetCurrentThemeName() == kDayMode;
}

// The current theme's colour of the role, or the fallback when it has none.
QColor ThemeColor(const char* role, const QColor& fallback)
{
    const auto& themes = SVThemes::GetInstance();
    if (!themes)
        return fallback;
    const SVColor color = themes->GetThemeColor(themes->GetCurrentThemeName(), role);
    return color.IsValid() ? sv::platform::ToQColor(color) : fallback;
}

QColor SeparatorColor()
{
    // A dark grey (0.37, about 94 of 255) in Day Mode and a light one (0.84, about 214) in the
    // other themes.
    return InDayMode() ? QColor::fromRgbF(0.37f, 0.37f, 0.38f) : QColor::fromRgbF(0.84f, 0.84f, 0.84f);
}

} // namespace

// ---- what is shown ----

void SCScriptNoteDialogViewController::RefreshDialog()
{
    if (!mPopover)
        return;
    // Without force, a title or body the writer is still working on survives the refresh. The
    // colours come last, over widgets that are already filled.
    RefreshTitle(false);
    RefreshType();
    RefreshBody(false);
    RefreshColorsMenu();
    RefreshTimeStamp();
    RefreshWriter();
    RefreshDialogColors();
}

// With force the note's title replaces even one that is being typed.
void SCScriptNoteDialogViewController::RefreshTitle(bool force)
{
    const auto controller = Controller();
    if (!controller || !mTitleField)
        return;
    // A title being typed stays; a field that only holds the focus shows the note's.
    if (!force && mTitleField->hasFocus() && mTitleField->isModified())
        return;
    const QString title = QString::fromStdString(controller->GetTitle());
    // Setting the text of a QLineEdit moves the cursor and clears the selection and the undo
    // history, so a field that already shows the title is left alone.
    if (mTitleField->text() != title)
        mTitleField->setText(title);
    QPalette palette = mTitleField->palette();
    palette.setColor(QPalette::PlaceholderText, kPlaceholderGrey);
    mTitleField->setPalette(palette);
}

void SCScriptNoteDialogViewController::RefreshType()
{
    const auto controller = Controller();
    const auto note = controller ? controller->GetNote() : nullptr;
    if (!note || !mTypePopup)
        return;
    // Clearing, filling and selecting would otherwise emit index changes that look like a choice
    // made by the writer.
    const QSignalBlocker quiet(mTypePopup);
    SetSelectedTypeColor(false);
    mTypePopup->clear();
    const std::string current = SVScriptNoteMgr::GetTypeNameOrDefault(note->GetType());
    int selected = 0;
    for (const std::string& name : controller->GetTypeNames()) {
        // count() is read before the name is added, so it is the index the name is about to get: 1
        // for the second name. A type that is not in the list leaves 0, the first entry.
        if (name == current)
            selected = mTypePopup->count();
        mTypePopup->addItem(QString::fromStdString(name));
    }
    // The separator takes an index too: after three names (0 to 2) it is item 3 and the new-type
    // entry item 4. ChangeType reads the chosen entry by its text, so these positions can shift
    // freely.
    mTypePopup->insertSeparator(mTypePopup->count());
    mTypePopup->addItem(QString::fromUtf8(SVScriptNoteMgr::kNewType));
    mTypePopup->setCurrentIndex(selected);
    SetSelectedTypeColor(true);
}

// Typing goes into the copy and reaches the note when SaveBody hands it over. With force the copy
// is replaced even if the note's body is unchanged, and typing not yet handed over goes with it.
void SCScriptNoteDialogViewController::RefreshBody(bool force)
{
    const auto controller = Controller();
    const auto note = controller ? controller->GetNote() : nullptr;
    if (!note || !note->GetBody() || !mBodyView)
        return;
    // What the writer typed stands unless the note's body itself changed since the copy (an
    // undo, another writer).
    if (!force && mBodyCopy && *mBodyShown == AttributedTextOf(*note->GetBody()))
        return;
    std::unique_ptr<SVGalleyText> copy = controller->MakeBodyCopy();
    if (!copy)
        return;
    // The decoration was made for the old copy, so it goes first. That copy is shared and may
    // still be held elsewhere; detached, it can no longer record steps in the history the new copy
    // is about to use.
    mBodyDecoration.reset();
    if (mBodyCopy)
        mBodyCopy->SetOwnerUndoMgr(nullptr);
    // The recorded steps belong to the old text. SaveBody also takes a non-empty history as the
    // sign of an edit, so a step left here would make the untouched new copy count as edited.
    mBodyUndo.ClearUndoStacks();
    mBodyCopy = std::shared_ptr<SVGalleyText>(std::move(copy));
    mBodyCopy->SetOwnerUndoMgr(&mBodyUndo);
    *mBodyShown = AttributedTextOf(*mBodyCopy);
    // Works on mBodyCopy, so it follows the assignment above; the page is then set before the view
    // receives the text.
    FitBodyToEditor();
    mBodyView->SetGalleyText(mBodyCopy);
    DecorateBody(*controller);
}

// The decorator's result is kept in mBodyDecoration until the next RefreshBody drops it. With no
// decorator, script or pane the body stays undecorated. The caller must have checked mBodyView and
// set mBodyCopy.
void SCScriptNoteDialogViewController::DecorateBody(const SCScriptNoteDialogController& controller)
{
    SVSPText* script = controller.GetScriptText();
    SCGalleyTextPP* pane = mBodyView->GetDisplayPane();
    if (controller.GetBodyDecorator() && script && pane)
        mBodyDecoration = controller.GetBodyDecorator()(*pane, mBodyCopy, *script);
}

// The body's lines are as wide as its editor.
void SCScriptNoteDialogViewController::FitBodyToEditor()
{
    if (!mBodyCopy || !mBodyView)
        return;
    // The inset comes off both sides, so the page is narrower than the view by twice kBodyInset. A
    // view smaller than its insets would give zero or less, hence the minimum of 1.
    const QRect area = mBodyView->rect().adjusted(kBodyInset, kBodyInset, -kBodyInset, -kBodyInset);
    const SVGenericRect<int> page(area.x(), area.y(), std::max(area.width(), 1), std::max(area.height(), 1));
    // An unchanged page needs no work, which spares taking the text's lock.
    if (mBodyCopy->GetPageRect() == page)
        return;
    std::scoped_lock lock(mBodyCopy->GetMutex());
    mBodyCopy->SetPageRect(page);
}

void SCScriptNoteDialogViewController::RefreshColorsMenu()
{
    const auto controller = Controller();
    const auto note = controller ? controller->GetNote() : nullptr;
    if (!note || !mColorPopup)
        return;
    // The blocker lasts to the end of the method, so it also covers the selection made by
    // SelectColor.
    const QSignalBlocker quiet(mColorPopup);
    SCColorMenuMgr::FillColorPopUp(mColorPopup);
    controller->SelectColor(note->GetColor());
}

QString SCScriptNoteDialogViewController::ShortTimeText(std::int64_t millisecondsSinceEpoch)
{
    // Zero stands for "no time" and gives an empty text, as does any time before 1970. A value of
    // 86400000 is one day after the epoch, 2 January 1970 at 00:00 UTC, shown in local time.
    if (millisecondsSinceEpoch <= 0)
        return {};
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch, Qt::UTC).toLocalTime();
    const QLocale locale;
    return locale.toString(when.date(), QLocale::ShortFormat) + ", " + locale.toString(when.time(), QLocale::ShortFormat);
}

void SCScriptNoteDialogViewController::RefreshTimeStamp()
{
    const auto controller = Controller();
    const auto note = controller ? controller->GetNote() : nullptr;
    if (!note || !mTimeStampField)
        return;
    const SVScriptNote::Time& modified = note->GetModified();
    std::int64_t milliseconds = 0;
    // A special time, such as not-a-date-time or an infinity, has no usable distance from 1970. It
    // leaves 0, which ShortTimeText turns into an empty text. The difference is read there as UTC.
    if (!modified.is_special())
        milliseconds = (modified - SVScriptNote::Time(boost::gregorian::date(1970, 1, 1))).total_milliseconds();
    mTimeStampField->setText(ShortTimeText(milliseconds));
}

void SCScriptNoteDialogViewController::RefreshWriter()
{
    const auto controller = Controller();
    if (!controller || !mWriterField)
        return;
    const SVWriter writer = controller->GetWriter();
    const std::string editing = controller->GetEditingLine();
    // The two states exclude each other: an editing line takes the place of both the writer's name
    // and the time stamp, and when it is empty they come back.
    if (editing.empty()) {
        mCollabWriterField->hide();
        mTimeStampField->show();
        // A writer counts as known with both an ID and a name; otherwise the field is emptied and
        // hidden.
        const bool known = !writer.GetID().empty() && !writer.GetName().empty();
        mWriterField->setText(known ? QString::fromStdString(writer.GetName()) : QString());
        mWriterField->setVisible(known);
    } else {
        mWriterField->hide();
        mTimeStampField->hide();
        mCollabWriterField->setText(QString::fromStdString(editing));
        mCollabWriterField->show();
    }
}

QColor SCScriptNoteDialogViewController::ScriptNoteColor() const
{
    const auto controller = Controller();
    if (!controller)
        return QColor(Qt::transparent);
    QColor color = sv::platform::ToQColor(controller->GetDisplayColor());
    // White would not show on a white page, so in Day Mode it turns black. The type popup, the
    // colour well and the tinted images share this result.
    if (InDayMode() && color == QColor(Qt::white))
        color = Qt::black;
    return color;
}

// With colored false the popup takes the popover's own text colour, or black when there is no
// popover.
void SCScriptNoteDialogViewController::SetSelectedTypeColor(bool colored)
{
    if (!mTypePopup)
        return;
    QPalette palette = mTypePopup->palette();
    const QColor label = mPopover ? mPopover->palette().color(QPalette::WindowText) : QColor(Qt::black);
    const QColor color = colored ? ScriptNoteColor() : label;
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    mTypePopup->setPalette(palette);
}

void SCScriptNoteDialogViewController::SetColorWellColor()
{
    const auto controller = Controller();
    const auto note = controller ? controller->GetNote() : nullptr;
    if (!mColorWell || !note)
        return;
    QPalette palette = mColorWell->palette();
    // Decided by the note's own colour, not the display colour: a note without one leaves the well
    // transparent, whatever GetDisplayColor gives for it.
    const bool none = note->GetColor() == SVColor::NoColor();
    palette.setColor(QPalette::Window, none ? QColor(Qt::transparent) : ScriptNoteColor());
    mColorWell->setPalette(palette);
}

// ChangeColor calls this as well, because the well, the type popup and the tinted images follow
// the note's colour.
void SCScriptNoteDialogViewController::RefreshDialogColors()
{
    if (!mPopover)
        return;
    QPalette palette = mPopover->palette();
    const QColor text = ThemeColor("TextColor", Qt::black);
    palette.setColor(QPalette::Window, ThemeColor("PageColor", Qt::white));
    palette.setColor(QPalette::WindowText, text);
    mPopover->setPalette(palette);
    for (QFrame* line : {mTopSeparator, mBottomSeparator}) {
        QPalette lines = line->palette();
        lines.setColor(QPalette::WindowText, SeparatorColor());
        line->setPalette(lines);
    }
    SetColorWellColor();
    SetSelectedTypeColor(true);

    // The images: the arrows and the menu in the note's colour, the bin white (black in Day
    // Mode) turning red under the pointer.
    const QColor tint = ScriptNoteColor();
    const QColor trash = InDayMode() ? QColor(Qt::black) : QColor(Qt::white);
    auto icon = [](const QPixmap& normal, const QPixmap& hover) {
        QIcon made;
        made.addPixmap(normal, QIcon::Normal);
        made.addPixmap(hover, QIcon::Active);
        return made;
    };
    mDeleteButton->setIcon(icon(SCScriptNoteImages::Named("icns_Trash", trash),
                                SCScriptNoteImages::Named("icns_TrashHover", Qt::red)));
    // The menu has no "_Highlight" form, and Named would return a null pixmap for it. The hover
    // image is the same drawing with its brightness divided by 1.5, so 240 becomes 160.
    mMenuButton->setIcon(icon(SCScriptNoteImages::Named("icns_Popover_Menu", tint),
                              SCScriptNoteImages::Named("icns_Popover_Menu", tint.darker(150))));
    mPrevButton->setIcon(icon(SCScriptNoteImages::Named("icns_Popover_Prev", tint),
                              SCScriptNoteImages::Named("icns_Popover_Prev_Highlight", tint)));
    mNextButton->setIcon(icon(SCScriptNoteImages::Named("icns_Popover_Next", tint),
                              SCScriptNoteImages::Named("icns_Popover_Next_Highlight", tint)));
}
