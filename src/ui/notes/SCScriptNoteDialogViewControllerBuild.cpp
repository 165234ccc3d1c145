/*
 * Makes the popover's widgets and connects them to the note's actions. Build runs on the first
 * showing and lays out one column: the header with the title and the menus, the body editor
 * between two lines, and the footer with the writer, the time and the navigation. The popover owns
 * the widgets as their parent, so the member pointers are valid as long as mPopover is. Keys,
 * focus changes and hiding come back through the event relay, clicks and choices through
 * connections bound to mContext.
 */
#include "ui/notes/SCScriptNoteDialogViewController.h"

#include "ui/fields/SCNoteBodyEditor.h"
#include "ui/notes/SCScriptNoteDialogViewControllerInternal.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The grey of the time, writer and editing line (32896 of 65535).
const QColor kInfoGrey(128, 128, 128);
constexpr char kDeleteTitle[] = "Delete ScriptNote";

// A flat image button that leaves the focus where it is.
QToolButton* Button(QWidget* parent, const char* name, const QString& tip)
{
    auto* made = new QToolButton(parent);
    made->setObjectName(name);
    made->setToolTip(tip);
    made->setAutoRaise(true);
    // With a focus policy that accepts clicks, pressing the button would take the focus from the
    // title or the body and end that field's editing before the button's own action ran.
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

// ---- building ----

void SCScriptNoteDialogViewController::Build()
{
    // A Qt::Popup window closes when the mouse is pressed outside it, and PopoverHidden treats
    // that hide as a close.
    mPopover = std::make_unique<QWidget>(nullptr, Qt::Popup);
    mPopover->setObjectName("ScriptNoteDialog");
    mPopover->setFixedSize(kWidth, kHeight);
    mPopover->setFocusPolicy(Qt::StrongFocus);
    mPopover->setAutoFillBackground(true);
    // Through this filter HandleEvent learns of the popover's Hide and of keys pressed while the
    // popover itself has the focus.
    mPopover->installEventFilter(mRelay.get());
    auto* column = new QVBoxLayout(mPopover.get());
    // The side margins take 8 each from the width of 280, which leaves 264 for the header, the
    // body and the footer.
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(4);
    BuildHeader(mPopover.get(), column);
    mTopSeparator = Separator(mPopover.get());
    column->addWidget(mTopSeparator);

    auto* body = new SCNoteBodyEditor(mPopover.get());
    body->SetPlaceholder(QString::fromUtf8(kBodyPlaceholder));
    mBodyView = body;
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
    // setMenu does not take ownership, so the button is made the menu's parent and deletes it.
    auto* menu = new QMenu(mMenuButton);
    menu->addAction(QString::fromUtf8(kDeleteTitle), mContext.get(), [this] { Delete(); });
    mMenuButton->setMenu(menu);
    row->addWidget(mDeleteButton);
    row->addWidget(mMenuButton);
    column->addLayout(row);
    QObject::connect(mDeleteButton, &QToolButton::clicked, mContext.get(), [this] { Delete(); });
    // Moving to the body takes the focus from the title.
    QObject::connect(mTitleField, &QLineEdit::returnPressed, mContext.get(), [this] { SetEditorToFirstResponder(1); });
    // Sent on Return and also when the field loses the focus, so one edit may come here more than
    // once; SaveTitle hands over a title only when it differs.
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
    // activated is sent for the writer's own choice and not for setCurrentIndex, so a selection
    // made by code does not change the note.
    QObject::connect(mTypePopup, &QComboBox::activated, mContext.get(), [this](int index) { ChangeType(index); });
    QObject::connect(mColorPopup, &QComboBox::activated, mContext.get(), [this](int index) { ChangeColor(index); });
}

void SCScriptNoteDialogViewController::BuildFooter(QWidget* parent, QVBoxLayout* column)
{
    // The row belongs to no widget until addLayout below, so each button and label is given its
    // parent directly.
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
        // Starting from the label's own palette leaves its other colours as they were.
        QPalette palette = field->palette();
        palette.setColor(QPalette::WindowText, kInfoGrey);
        field->setPalette(palette);
    }
    row->addWidget(mPrevButton);
    row->addWidget(mWriterField);
    row->addWidget(mCollabWriterField);
    // The stretch takes the spare width: the previous button and the writer labels stay at the
    // left, the time and the next button at the right.
    row->addStretch(1);
    row->addWidget(mTimeStampField);
    row->addWidget(mNextButton);
    column->addLayout(row);
    QObject::connect(mPrevButton, &QToolButton::clicked, mContext.get(), [this] { Navigate(true); });
    QObject::connect(mNextButton, &QToolButton::clicked, mContext.get(), [this] { Navigate(false); });
}
