/*
 * Builds the palette window and keeps its rows, label and enabled state in step with the front
 * script. UpdateWindow is the full refresh: it reads the element list again, sets the controls and
 * tells the dialog which paragraph to start from. Buttons, row clicks and shortcut keys all end in
 * a call on the dialog, followed by a label update. Activation decides whether the controls are
 * on, while the show and hide events bracket the dialog's notices.
 */
#include "ui/dialogs/SCReformatDialogController.h"

#include "core/services/events/SVEvent.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/scripttext/SVSPText.h"
#include "platform/events/SCEventConverter.h"
#include "ui/dialogs/SCReformatDialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

namespace range = sv::textinterface::range;

} // namespace

SCReformatDialogController::SCReformatDialogController(SCReformatDialog& dialog)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), mDialog(dialog), mElements(new QListWidget(this)),
      mNext(new QPushButton(tr("Next"), this)), mBack(new QPushButton(tr("Back"), this)),
      mDelete(new QPushButton(tr("Delete"), this)), mLabel(new QLabel(this))
{
    setObjectName("ReformatDialog");
    setWindowTitle(tr("Reformat"));
    mElements->setObjectName("elementsListTable");
    mElements->setSelectionMode(QAbstractItemView::SingleSelection);
    mElements->installEventFilter(this);
    mLabel->setObjectName("selectedElementLabel");
    mLabel->setAlignment(Qt::AlignCenter);
    for (QPushButton* button : {mNext, mBack, mDelete}) {
        button->setAutoDefault(false);
        // Without focus on the buttons, a click leaves the keyboard with the list, so arrows and
        // shortcuts go on working.
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mBack);
    buttons->addWidget(mDelete);
    buttons->addWidget(mNext);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mLabel);
    layout->addWidget(mElements, 1);
    layout->addLayout(buttons);
    resize(260, 420);
    // Subtracting the window's own centre puts the middle of the window at the middle of the
    // screen: on a 1920 by 1080 area at the origin, (959, 539) less (129, 209) gives a corner at
    // (830, 330).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(mElements, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        ElementClicked(mElements->row(item));
    });
    connect(mNext, &QPushButton::clicked, this, [this] {
        mDialog.NextParagraph();
        UpdateSelectedElementLabel();
    });
    connect(mBack, &QPushButton::clicked, this, [this] {
        mDialog.PreviousParagraph();
        UpdateSelectedElementLabel();
    });
    connect(mDelete, &QPushButton::clicked, this, [this] {
        mDialog.DeleteParagraph();
        UpdateSelectedElementLabel();
    });
}

SCReformatDialogController::~SCReformatDialogController() = default;

void SCReformatDialogController::SetupElementsButtons()
{
    SVSPText* text = mDialog.GetScriptText();
    // The list belongs to the script's text and is only borrowed, so it is fetched again at each
    // refresh and is null without a script.
    mElementsList = text ? &text->GetElementList() : nullptr;
    mElements->clear();
    const int count = mElementsList ? mElementsList->GetCount() : 0;
    // Rows go in list order, so a row number is also the element index that ElementClicked passes
    // on.
    for (int i = 0; i < count; ++i) {
        const SVElement* element = mElementsList->GetElement(i);
        mElements->addItem(QString::fromStdString(element->GetShortcut() + " " + element->GetDisplayName()));
    }
    UpdateSelectedElementLabel();
}

void SCReformatDialogController::UpdateSelectedElementLabel()
{
    SVSPText* text = mDialog.GetScriptText();
    // Without a script the label keeps its text here; UpdateWindow clears it through
    // EnableWindow(false).
    if (!text)
        return;
    const int at = text->GetRange(range::SELECTION).start;
    mLabel->setText(QString::fromStdString(text->GetElementAt(SVRangeSpec(at)).GetDisplayName()));
}

void SCReformatDialogController::UpdateWindow()
{
    SetupElementsButtons();
    SVSPText* text = mDialog.GetScriptText();
    EnableWindow(text != nullptr);
    if (text)
        mDialog.ShowParagraph(text->GetRange(range::SELECTION).start);
    UpdateSelectedElementLabel();
}

void SCReformatDialogController::EnableWindow(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{mElements, mNext, mDelete, mBack, mLabel})
        control->setEnabled(enabled);
    if (enabled)
        UpdateSelectedElementLabel();
    else
        mLabel->clear();
}

void SCReformatDialogController::InactiveWindowUpdate()
{
    SetupElementsButtons();
    // SetupElementsButtons has just set the label, so clearing must come after it; the enabled
    // state is left as it was.
    mLabel->clear();
}

void SCReformatDialogController::SplitViewInactiveWindowUpdate(bool deactivated)
{
    if (deactivated)
        mLabel->clear();
    else
        UpdateSelectedElementLabel();
}

void SCReformatDialogController::ElementClicked(int row)
{
    if (row < 0)
        return;
    mDialog.ChooseElement(row);
    // Leaves no row selected or current, so the list looks like released buttons.
    mElements->clearSelection();
    mElements->setCurrentItem(nullptr);
    UpdateSelectedElementLabel();
}

bool SCReformatDialogController::ChooseByShortcut(const QKeyEvent& event)
{
    // Keys that produce no text, such as a lone Shift, are never looked up.
    if (!mElementsList || event.text().isEmpty())
        return false;
    const SVElement* element = mElementsList->FindElementByShortcut(SCEventConverter::ToKeyEvent(event));
    if (!element)
        return false;
    mDialog.ChooseElement(mElementsList->IndexOf(*element));
    UpdateSelectedElementLabel();
    return true;
}

void SCReformatDialogController::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        // animateClick shows the press and then emits clicked, so an arrow runs the same handler
        // as the mouse. The arrows are consumed even when the button is disabled.
        if (mBack->isEnabled())
            mBack->animateClick();
        return;
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (mNext->isEnabled())
            mNext->animateClick();
        return;
    default:
        break;
    }
    // EnableWindow switches all the controls together, so the list's state stands for the whole
    // palette.
    if (!mElements->isEnabled() || !ChooseByShortcut(*event))
        QWidget::keyPressEvent(event);
}

bool SCReformatDialogController::eventFilter(QObject* watched, QEvent* event)
{
    // The table is a column of buttons: its keys are the palette's.
    if (watched == mElements && event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SCReformatDialogController::showEvent(QShowEvent* event)
{
    mDialog.Shown();
    mDialog.Observe();
    QWidget::showEvent(event);
}

void SCReformatDialogController::hideEvent(QHideEvent* event)
{
    mDialog.StopObserving();
    mDialog.Hidden();
    QWidget::hideEvent(event);
}

void SCReformatDialogController::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        // ActivationChange arrives both on gaining and on losing activation; isActiveWindow tells
        // which.
        if (isActiveWindow())
            UpdateWindow();
        else
            EnableWindow(false);
    }
    QWidget::changeEvent(event);
}
