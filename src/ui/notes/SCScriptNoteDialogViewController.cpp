#include "ui/notes/SCScriptNoteDialogViewController.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRun.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "platform/convert/SCColorConversion.h"
#include "platform/display/SCColorMenuMgr.h"
#include "ui/notes/SCScriptNoteDialogController.h"
#include "ui/notes/SCScriptNoteImages.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <mutex>

namespace {

constexpr char kDayMode[] = "Day Mode";
// The greys of the title's placeholder (42148 of 65535) and of the time, writer and editing line
// (32896 of 65535).
const QColor kPlaceholderGrey(164, 164, 164);
const QColor kInfoGrey(128, 128, 128);
constexpr char kDeleteTitle[] = "Delete ScriptNote";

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
    return InDayMode() ? QColor::fromRgbF(0.37f, 0.37f, 0.38f) : QColor::fromRgbF(0.84f, 0.84f, 0.84f);
}

SVAttributedString AttributedTextOf(const SVGalleyText& text)
{
    SVAttributedString attributed;
    text.GetAttributedText(attributed);
    return attributed;
}

// A flat image button that leaves the focus where it is.
QToolButton* Button(QWidget* parent, const char* name, const QString& tip)
{
    auto* made = new QToolButton(parent);
    made->setObjectName(name);
    made->setToolTip(tip);
    made->setAutoRaise(true);
    made->setFocusPolicy(Qt::NoFocus);
    return made;
}

QFrame* Separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    return line;
}

} // namespace

// Hands the events of the popover's widgets and of the script's window to the view controller
// while it lives; it outlives the view controller until the event loop's next turn.
class SCScriptNoteDialogViewController::EventRelay : public QObject {
public:
    explicit EventRelay(SCScriptNoteDialogViewController* owner) : mOwner(owner) {}
    void Forget() { mOwner = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return mOwner ? mOwner->HandleEvent(watched, event) : false;
    }

private:
    SCScriptNoteDialogViewController* mOwner;
};

SCScriptNoteDialogViewController::SCScriptNoteDialogViewController(
    const std::shared_ptr<SCScriptNoteDialogController>& controller)
    : mController(controller), mRelay(std::make_unique<EventRelay>(this)), mContext(std::make_unique<QObject>()),
      mBodyShown(std::make_unique<SVAttributedString>())
{
    if (SVSPText* text = controller->GetScriptText())
        mSelectionBeforePopoverShown = text->GetRange(sv::textinterface::range::SELECTION);
}

SCScriptNoteDialogViewController::~SCScriptNoteDialogViewController()
{
    // The widgets' signals reach this no more (a field may still finish its editing as it goes).
    mContext.reset();
    mRelay->Forget();
    if (mScriptWindow)
        mScriptWindow->removeEventFilter(mRelay.get());
    mRelay.release()->deleteLater();
    if (mBodyCopy)
        mBodyCopy->SetOwnerUndoMgr(nullptr);
    if (mPopover) {
        mPopover->hide();
        mPopover.release()->deleteLater();
    }
}

// ---- building ----

void SCScriptNoteDialogViewController::Build()
{
    mPopover = std::make_unique<QWidget>(nullptr, Qt::Popup);
    mPopover->setObjectName("ScriptNoteDialog");
    mPopover->setFixedSize(kWidth, kHeight);
    mPopover->setFocusPolicy(Qt::StrongFocus);
    mPopover->setAutoFillBackground(true);
    mPopover->installEventFilter(mRelay.get());
    auto* column = new QVBoxLayout(mPopover.get());
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(4);
    BuildHeader(mPopover.get(), column);
    mTopSeparator = Separator(mPopover.get());
    column->addWidget(mTopSeparator);

    mBodyView = new SCGalleyTextView(mPopover.get());
    mBodyView->setObjectName("bodyTextView");
    mBodyView->setMinimumHeight(60);
    mBodyView->installEventFilter(mRelay.get());
    column->addWidget(mBodyView, 1);
    mBottomSeparator = Separator(mPopover.get());
    column->addWidget(mBottomSeparator);
    BuildFooter(mPopover.get(), column);
    QWidget::setTabOrder(mTitleField, mBodyView);
    // The fixed size lays the controls out now, so the body's width is known before the first show.
    column->activate();
}

void SCScriptNoteDialogViewController::BuildHeader(QWidget* parent, QVBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    mColorWell = new QFrame(parent);
    mColorWell->setObjectName("colorWell");
    mColorWell->setFixedSize(12, 12);
    mColorWell->setFrameShape(QFrame::Box);
    mColorWell->setAutoFillBackground(true);
    row->addWidget(mColorWell);
    mTitleField = new QLineEdit(parent);
    mTitleField->setObjectName("titleTextField");
    mTitleField->setPlaceholderText(QStringLiteral("Title"));
    mTitleField->setFrame(false);
    mTitleField->installEventFilter(mRelay.get());
    row->addWidget(mTitleField, 1);
    mDeleteButton = Button(parent, "deleteButton", QStringLiteral("Delete"));
    mMenuButton = Button(parent, "menuButton", QStringLiteral("Actions"));
    mMenuButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(mMenuButton);
    menu->addAction(QString::fromUtf8(kDeleteTitle), mContext.get(), [this] { Delete(); });
    mMenuButton->setMenu(menu);
    row->addWidget(mDeleteButton);
    row->addWidget(mMenuButton);
    column->addLayout(row);
    QObject::connect(mDeleteButton, &QToolButton::clicked, mContext.get(), [this] { Delete(); });
    QObject::connect(mTitleField, &QLineEdit::returnPressed, mContext.get(), [this] { SetEditorToFirstResponder(1); });
    QObject::connect(mTitleField, &QLineEdit::editingFinished, mContext.get(), [this] {
        SaveBody();
        SaveTitle();
    });

    auto* menus = new QHBoxLayout;
    mTypePopup = new QComboBox(parent);
    mTypePopup->setObjectName("typePopup");
    mColorPopup = new QComboBox(parent);
    mColorPopup->setObjectName("colorPopup");
    menus->addWidget(mTypePopup, 1);
    menus->addWidget(mColorPopup, 1);
    column->addLayout(menus);
    QObject::connect(mTypePopup, &QComboBox::activated, mContext.get(), [this](int index) { ChangeType(index); });
    QObject::connect(mColorPopup, &QComboBox::activated, mContext.get(), [this](int index) { ChangeColor(index); });
}

void SCScriptNoteDialogViewController::BuildFooter(QWidget* parent, QVBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    mPrevButton = Button(parent, "prevButton", QStringLiteral("Previous Note"));
    mNextButton = Button(parent, "nextButton", QStringLiteral("Next Note"));
    mTimeStampField = new QLabel(parent);
    mTimeStampField->setObjectName("timeStampTextField");
    mWriterField = new QLabel(parent);
    mWriterField->setObjectName("writerTextField");
    mCollabWriterField = new QLabel(parent);
    mCollabWriterField->setObjectName("collabWriterTextField");
    QFont editing = mCollabWriterField->font();
    editing.setPointSize(10);
    editing.setBold(true);
    editing.setItalic(true);
    mCollabWriterField->setFont(editing);
    for (QLabel* field : {mTimeStampField, mWriterField, mCollabWriterField}) {
        QPalette palette = field->palette();
        palette.setColor(QPalette::WindowText, kInfoGrey);
        field->setPalette(palette);
    }
    row->addWidget(mPrevButton);
    row->addWidget(mWriterField);
    row->addWidget(mCollabWriterField);
    row->addStretch(1);
    row->addWidget(mTimeStampField);
    row->addWidget(mNextButton);
    column->addLayout(row);
    QObject::connect(mPrevButton, &QToolButton::clicked, mContext.get(), [this] { Navigate(true); });
    QObject::connect(mNextButton, &QToolButton::clicked, mContext.get(), [this] { Navigate(false); });
}

// ---- showing and placing ----

SCGalleyTextView* SCScriptNoteDialogViewController::FindScriptView() const
{
    const auto controller = Controller();
    SVSPText* text = controller ? controller->GetScriptText() : nullptr;
    if (!text)
        return nullptr;
    // The active display when it shows the note's script, else any shown view of that script.
    if (const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance()) {
        if (SVTextDisplay* front = display->GetFrontTextDisplay()) {
            SCGalleyTextView* view = SCGalleyTextView::ShowingPane(*front);
            if (view && view->GetGalleyText() == text && view->isVisible())
                return view;
        }
    }
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* view = qobject_cast<SCGalleyTextView*>(widget);
        if (view && view != mBodyView && view->GetGalleyText() == text && view->isVisible())
            return view;
    }
    return nullptr;
}

void SCScriptNoteDialogViewController::ShowAsPopover(bool animate, bool isNew, bool isEditable)
{
    (void)animate; // a popup window shows at once
    if (IsShowingPopover())
        mPopover->hide();
    SCGalleyTextView* view = FindScriptView();
    if (!view)
        return;
    mScriptView = view;
    WatchScriptWindow(view->window());
    if (!mPopover)
        Build();
    mClosed = false;
    RefreshTitle(true);
    RefreshType();
    RefreshBody(true);
    RefreshColorsMenu();
    RefreshTimeStamp();
    RefreshWriter();
    RefreshDialogColors();
    Place();
    mPopover->show();
    if (isNew)
        SetEditorToFirstResponder(1);
    else
        mPopover->setFocus(Qt::PopupFocusReason);
    EnableControls(isNew || isEditable);
}

void SCScriptNoteDialogViewController::WatchScriptWindow(QWidget* window)
{
    if (mScriptWindow == window)
        return;
    if (mScriptWindow)
        mScriptWindow->removeEventFilter(mRelay.get());
    mScriptWindow = window;
    if (window)
        window->installEventFilter(mRelay.get());
}

bool SCScriptNoteDialogViewController::IsShowingPopover() const
{
    return mPopover && mPopover->isVisible();
}

QRect SCScriptNoteDialogViewController::AnchorInScreen() const
{
    SCGalleyTextView* view = mScriptView.data();
    const auto controller = Controller();
    const auto note = controller ? controller->GetNote() : nullptr;
    const auto notes = controller ? controller->GetNoteMgr() : nullptr;
    if (!view || !note || !notes)
        return {};
    const SVGenericRect<int> flag = notes->GetAnchorRect(note.get());
    if (flag.width <= 0 && flag.height <= 0)
        return {};
    return QRect(view->mapToGlobal(QPoint(flag.x, flag.y)), QSize(std::max(flag.width, 1), std::max(flag.height, 1)));
}

QRect SCScriptNoteDialogViewController::PlaceBeside(const QRect& anchor, const QSize& size, const QRect& available)
{
    const QRect inside = available.adjusted(kScreenMargin, kScreenMargin, -kScreenMargin, -kScreenMargin);
    int x = anchor.right() + 1 + kAnchorGap;
    if (x + size.width() - 1 > inside.right())
        x = anchor.left() - kAnchorGap - size.width();
    int y = anchor.center().y() - size.height() / 2;
    x = std::clamp(x, inside.left(), std::max(inside.left(), inside.right() - size.width() + 1));
    y = std::clamp(y, inside.top(), std::max(inside.top(), inside.bottom() - size.height() + 1));
    return QRect(QPoint(x, y), size);
}

void SCScriptNoteDialogViewController::Place()
{
    SCGalleyTextView* view = mScriptView.data();
    if (!view || !mPopover)
        return;
    QRect anchor = AnchorInScreen();
    // A note without a flag points at the middle of the view.
    if (anchor.isNull())
        anchor = QRect(view->mapToGlobal(view->rect().center()), QSize(1, 1));
    QScreen* screen = view->screen() ? view->screen() : QApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(anchor.topLeft(), mPopover->size());
    mPopover->setGeometry(PlaceBeside(anchor, mPopover->size(), available));
}

void SCScriptNoteDialogViewController::UpdatePopoverPosition()
{
    if (!IsShowingPopover())
        return;
    // A flag that has gone posts the close request, which closes the popover.
    if (AnchorInScreen().isNull())
        return;
    Place();
}

// ---- closing ----

void SCScriptNoteDialogViewController::ClosePopover(bool noteExists)
{
    if (!IsShowingPopover() || mClosed)
        return;
    mClosed = true;
    if (noteExists) {
        SaveBody();
        SaveTitle();
    }
    const auto controller = Controller();
    mPopover->hide();
    if (controller && controller->GetDialogsMgr())
        controller->GetDialogsMgr()->DialogClosed(*controller);
}

// The popover went away by itself (a click elsewhere): the same as a close.
void SCScriptNoteDialogViewController::PopoverHidden()
{
    if (mChoosing || mClosed)
        return;
    mClosed = true;
    SaveBody();
    SaveTitle();
    const auto controller = Controller();
    if (!controller)
        return;
    controller->StopObserving();
    if (controller->GetDialogsMgr())
        controller->GetDialogsMgr()->DialogClosed(*controller);
    // The controller may go with the last reference here: nothing after this.
}

void SCScriptNoteDialogViewController::CancelOperation()
{
    const auto controller = Controller();
    const auto note = controller ? controller->GetNote() : nullptr;
    const auto notes = controller ? controller->GetNoteMgr() : nullptr;
    SVSPText* text = controller ? controller->GetScriptText() : nullptr;
    if (note && notes && text) {
        const SVScriptNoteRunsMgr* runs = notes->GetRunsMgr();
        const auto run = runs ? runs->GetRun(note->GetID()) : nullptr;
        if (run && !run->IsUnanchored() && run->GetRange().start == run->GetRange().end &&
            mSelectionBeforePopoverShown.start != 0x7fffffff)
            text->SetSelection(SVRangeSpec(mSelectionBeforePopoverShown.start, mSelectionBeforePopoverShown.end), true);
    }
    if (SCGalleyTextView* view = mScriptView.data()) {
        if (SCGalleyTextPP* pane = view->GetDisplayPane()) {
            pane->Refresh();
            pane->SyncSelection();
        }
    }
    if (controller)
        controller->Close(true, true);
}

bool SCScriptNoteDialogViewController::HandleEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == mScriptWindow.data()) {
        // The script's window closing or losing the front (another program, another window)
        // takes the popover with it; a menu of the popover opening or a further dialog does not.
        QWidget* popup = QApplication::activePopupWidget();
        const bool away = type == QEvent::Close || type == QEvent::Hide ||
                          (type == QEvent::WindowDeactivate && !mChoosing && (!popup || popup == mPopover.get()));
        if (away && IsShowingPopover()) {
            if (const auto controller = Controller())
                controller->Close(true, false);
        }
        return false;
    }
    if (watched == mPopover.get() && type == QEvent::Hide) {
        PopoverHidden();
        return false;
    }
    if (type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            CancelOperation();
            return true;
        }
        if (watched == mTitleField && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            SetEditorToFirstResponder(1);
            return true;
        }
    }
    // The body's editing ends when it loses the focus inside the popover.
    if (watched == mBodyView && type == QEvent::FocusOut && IsShowingPopover())
        SaveBody();
    if (watched == mBodyView && type == QEvent::Resize)
        FitBodyToEditor();
    return false;
}

// ---- controls ----

void SCScriptNoteDialogViewController::EnableControls(bool enabled)
{
    if (!mPopover)
        return;
    mTitleField->setReadOnly(!enabled);
    if (enabled)
        mBodyView->EnableInteraction();
    else
        mBodyView->DisableInteraction();
    mBodyView->setEnabled(enabled);
    for (QWidget* control : {static_cast<QWidget*>(mColorPopup), static_cast<QWidget*>(mTypePopup),
                             static_cast<QWidget*>(mDeleteButton), static_cast<QWidget*>(mMenuButton)})
        control->setEnabled(enabled);
}

void SCScriptNoteDialogViewController::SetEditorToFirstResponder(int which)
{
    if (!mPopover)
        return;
    if (which == 1) {
        mBodyView->setFocus(Qt::OtherFocusReason);
        mBodyView->ScrollToEndOfDocument(0);
    } else if (which == 0) {
        mTitleField->setFocus(Qt::OtherFocusReason);
    }
}

void SCScriptNoteDialogViewController::SelectTypeName(const std::string& name)
{
    if (!mTypePopup)
        return;
    const int index = mTypePopup->findText(QString::fromStdString(name));
    if (index >= 0)
        mTypePopup->setCurrentIndex(index);
}

std::string SCScriptNoteDialogViewController::GetSelectedTypeName() const
{
    return mTypePopup ? mTypePopup->currentText().toStdString() : std::string();
}

void SCScriptNoteDialogViewController::SelectColorIndex(std::int32_t index)
{
    if (mColorPopup && index >= 0 && index < mColorPopup->count())
        mColorPopup->setCurrentIndex(index);
}

std::int32_t SCScriptNoteDialogViewController::GetSelectedColorIndex() const
{
    return mColorPopup ? mColorPopup->currentIndex() : -1;
}

// ---- what is shown ----

void SCScriptNoteDialogViewController::RefreshDialog()
{
    if (!mPopover)
        return;
    RefreshTitle(false);
    RefreshType();
    RefreshBody(false);
    RefreshColorsMenu();
    RefreshTimeStamp();
    RefreshWriter();
    RefreshDialogColors();
}

void SCScriptNoteDialogViewController::RefreshTitle(bool force)
{
    const auto controller = Controller();
    if (!controller || !mTitleField)
        return;
    // A title being typed stays.
    if (!force && mTitleField->hasFocus())
        return;
    const QString title = QString::fromStdString(controller->GetTitle());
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
    const QSignalBlocker quiet(mTypePopup);
    SetSelectedTypeColor(false);
    mTypePopup->clear();
    const std::string current = SVScriptNoteMgr::GetTypeNameOrDefault(note->GetType());
    int selected = 0;
    for (const std::string& name : controller->GetTypeNames()) {
        if (name == current)
            selected = mTypePopup->count();
        mTypePopup->addItem(QString::fromStdString(name));
    }
    mTypePopup->insertSeparator(mTypePopup->count());
    mTypePopup->addItem(QString::fromUtf8(SVScriptNoteMgr::kNewType));
    mTypePopup->setCurrentIndex(selected);
    SetSelectedTypeColor(true);
}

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
    if (mBodyCopy)
        mBodyCopy->SetOwnerUndoMgr(nullptr);
    mBodyUndo.ClearUndoStacks();
    mBodyCopy = std::shared_ptr<SVGalleyText>(std::move(copy));
    mBodyCopy->SetOwnerUndoMgr(&mBodyUndo);
    *mBodyShown = AttributedTextOf(*mBodyCopy);
    FitBodyToEditor();
    mBodyView->SetGalleyText(mBodyCopy);
}

// The body's lines are as wide as its editor.
void SCScriptNoteDialogViewController::FitBodyToEditor()
{
    if (!mBodyCopy || !mBodyView)
        return;
    const QRect area = mBodyView->rect().adjusted(kBodyInset, kBodyInset, -kBodyInset, -kBodyInset);
    const SVGenericRect<int> page(area.x(), area.y(), std::max(area.width(), 1), std::max(area.height(), 1));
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
    const QSignalBlocker quiet(mColorPopup);
    SCColorMenuMgr::FillColorPopUp(mColorPopup);
    controller->SelectColor(note->GetColor());
}

QString SCScriptNoteDialogViewController::ShortTimeText(std::int64_t millisecondsSinceEpoch)
{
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
    if (editing.empty()) {
        mCollabWriterField->hide();
        mTimeStampField->show();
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
    if (InDayMode() && color == QColor(Qt::white))
        color = Qt::black;
    return color;
}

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
    const bool none = note->GetColor() == SVColor::NoColor();
    palette.setColor(QPalette::Window, none ? QColor(Qt::transparent) : ScriptNoteColor());
    mColorWell->setPalette(palette);
}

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
    mMenuButton->setIcon(icon(SCScriptNoteImages::Named("icns_Popover_Menu", tint),
                              SCScriptNoteImages::Named("icns_Popover_Menu", tint.darker(150))));
    mPrevButton->setIcon(icon(SCScriptNoteImages::Named("icns_Popover_Prev", tint),
                              SCScriptNoteImages::Named("icns_Popover_Prev_Highlight", tint)));
    mNextButton->setIcon(icon(SCScriptNoteImages::Named("icns_Popover_Next", tint),
                              SCScriptNoteImages::Named("icns_Popover_Next_Highlight", tint)));
}

// ---- the writer's edits ----

void SCScriptNoteDialogViewController::SaveTitle()
{
    const auto controller = Controller();
    if (!controller || !mTitleField || mTitleField->isReadOnly())
        return;
    const std::string title = mTitleField->text().toStdString();
    if (controller->GetNote() && title != controller->GetTitle())
        controller->SaveTitle(title);
}

void SCScriptNoteDialogViewController::SaveBody()
{
    const auto controller = Controller();
    if (!controller || !mBodyCopy || !mBodyView || !mBodyView->isEnabled())
        return;
    controller->SaveBody(*mBodyCopy);
    // The note's body is what was typed now (unless the note refused it).
    if (const auto note = controller->GetNote(); note && note->GetBody())
        *mBodyShown = AttributedTextOf(*note->GetBody());
}

template <class Step>
void SCScriptNoteDialogViewController::WhileChoosing(Step&& step)
{
    mChoosing = true;
    step();
    mChoosing = false;
    // A further dialog may have taken the popup down with it: it comes back while the note lives.
    const auto controller = Controller();
    if (mPopover && !mClosed && !mPopover->isVisible() && controller && controller->GetNote()) {
        Place();
        mPopover->show();
    }
}

void SCScriptNoteDialogViewController::ChangeType(int index)
{
    const auto controller = Controller();
    if (!controller || !mTypePopup)
        return;
    const std::string name = mTypePopup->itemText(index).toStdString();
    SaveBody();
    SaveTitle();
    WhileChoosing([&] { controller->ChangeType(name); });
}

void SCScriptNoteDialogViewController::ChangeColor(int index)
{
    const auto controller = Controller();
    const auto note = controller ? controller->GetNote() : nullptr;
    if (!note)
        return;
    const SVColor current = note->GetColor();
    const SVColor chosen = SVColorMenuMgr::GetPaletteColor(index);
    SaveBody();
    SaveTitle();
    if (chosen == current)
        return;
    if (chosen.IsValid()) {
        controller->ChangeColor(chosen);
    } else {
        // The custom entry: the colour dialog, from the note's colour.
        WhileChoosing([&] {
            const SVColorMenuMgrFactory::Holder& factory = SVColorMenuMgrFactory::GetInstance();
            const std::unique_ptr<SVColorMenuMgr> colors = factory ? factory->CreateColorMenuMgr() : nullptr;
            SVColor picked;
            if (colors && colors->GetCustomColorFromDialog(current, picked) && picked.IsValid())
                controller->ChangeColor(picked);
        });
        controller->SelectColor(note->GetColor());
    }
    RefreshDialogColors();
}

void SCScriptNoteDialogViewController::Delete()
{
    if (const auto controller = Controller())
        controller->HandleDelete(false);
}

void SCScriptNoteDialogViewController::Navigate(bool previous)
{
    const auto controller = Controller();
    if (!controller)
        return;
    QToolButton* pressed = previous ? mPrevButton : mNextButton;
    pressed->setEnabled(false);
    if (previous)
        controller->ShowPrevious();
    else
        controller->ShowNext();
    // The controller held here keeps this view controller: with no other note to go to, the
    // button comes back.
    pressed->setEnabled(true);
}
