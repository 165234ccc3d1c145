/*
 * Shows a document's print preview in a modal window and puts the document back as it was
 * afterwards. ShowPrintPreview picks the paper and runs a window that lives on its stack; the
 * constructor builds the controls and ends in WindowDidLoad, which takes two scope guards, one for
 * the preview and one for the page view. The current page is counted from 0 and passes between
 * slider, page field and view, with signals blocked wherever an echo would overwrite something.
 * Close stores the two-pages choice and releases the guards in reverse order.
 */
#include "ui/printing/SCPrintPreviewDialogWindowController.h"

#include "core/kernel/SVException.h"
#include "core/services/dialogs/SVUserLiason.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/documents/SVPlatformDocument.h"
#include "core/services/print/SVPrintAreaInfo.h"
#include "core/strings/SVStringLookup.h"
#include "core/strings/SVMeasurement.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "platform/loop/SCModalPresenter.h"
#include "platform/windows/SCWindow.h"
#include "platform/windows/SCWindowPlacement.h"
#include "ui/printing/SCPrintPreviewDialogView.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The preview window's title.
constexpr int kPrintPreviewTitleString = 65160;

// The view the text was in, to be put back.
enum class TextView { kNormal, kPage, kSpeed };

// Speed view is asked first, so a text that answered yes to both questions counts as speed view.
TextView ViewOf(const SVMultiPageText& text) {
    if (text.IsSpeedView())
        return TextView::kSpeed;
    return text.IsPageView() ? TextView::kPage : TextView::kNormal;
}

} // namespace

SCPrintPreviewDialogWindowController::SCPrintPreviewDialogWindowController(SVGalleyDocument& document,
                                                                           const SVGenericRect<int>& paper,
                                                                           const QString& title, PrintAction print,
                                                                           QWidget* parent)
    : QDialog(parent), mDocument(document), mPrint(std::move(print)) {
    setWindowTitle(title);
    mView = new SCPrintPreviewDialogView(this);
    mView->SetTwoPageMode(true);

    auto* controls = new QWidget(this);
    controls->setFixedWidth(kControlsWidth);
    mSlider = new QSlider(Qt::Vertical, controls);
    // The first page at the top.
    mSlider->setInvertedAppearance(true);
    // With the first page at the top, the up keys and the wheel must lower the value; inverting
    // the appearance alone would leave them running the other way.
    mSlider->setInvertedControls(true);
    // A stand-by value until WindowDidLoad sets the range and page; nothing is connected yet, so
    // no slot runs.
    mSlider->setValue(1);
    mTextField = new QLineEdit(QStringLiteral("1"), controls);
    mTextField->setAlignment(Qt::AlignCenter);
    mTextField->installEventFilter(this);
    // Checked means two pages, in spite of the member's name; SingleView takes the state the same
    // way.
    mSinglePageView = new QCheckBox(tr("2 Pages"), controls);
    mPrintButton = new QPushButton(tr("Print"), controls);
    mCloseButton = new QPushButton(tr("Close"), controls);
    // Return in the page field looks the page up and presses no button.
    for (QPushButton* button : {mPrintButton, mCloseButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(4, 8, 4, 8);
    column->addWidget(mSlider, 1, Qt::AlignHCenter);
    column->addWidget(mTextField);
    column->addWidget(mSinglePageView);
    column->addWidget(mPrintButton);
    column->addWidget(mCloseButton);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mView, 1);
    layout->addWidget(controls);

    // Over the available area of the document window's screen.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->availableGeometry());
    sv::platform::KeepWholeOnScreen(*this);

    // Connected after the controls are built but before WindowDidLoad, whose changes to the slider
    // therefore need a blocker.
    connect(mSlider, &QSlider::valueChanged, this, [this] { ChangeSliderText(); });
    connect(mTextField, &QLineEdit::returnPressed, this, [this] { TextFieldTextChanged(); });
    connect(mSinglePageView, &QCheckBox::toggled, this, [this](bool checked) { SingleView(checked); });
    connect(mPrintButton, &QPushButton::clicked, this, [this] { Print(); });
    connect(mCloseButton, &QPushButton::clicked, this, [this] { Close(); });

    mView->SetDocument(&mDocument, paper);
    WindowDidLoad();
}

SCPrintPreviewDialogWindowController::~SCPrintPreviewDialogWindowController() = default;

void SCPrintPreviewDialogWindowController::WindowDidLoad() {
    SVGalleyDocument& document = mDocument;
    mPreview = SVScopeGuard([&document] { document.BeginPrintPreview(); }, [&document] { document.EndPrintPreview(); });
    SVMultiPageText& text = mDocument.GetText();
    // Read before the switch to page view; afterwards the former view could no longer be told.
    const TextView before = ViewOf(text);
    mView->SetPages(before == TextView::kPage);
    // A text already in page view needs no switch and no way back, so mPageView then stays as
    // default-constructed.
    if (before != TextView::kPage) {
        mPageView = SVScopeGuard([&text] { text.SetPageView(); },
                                 [&text, before] {
                                     if (before == TextView::kSpeed)
                                         text.SetSpeedView();
                                     else
                                         text.SetNormalView();
                                 });
    }

    bool twoPages = true;
    SVPreferences().GetBool(kTwoPagesPreference, twoPages);
    mSinglePageView->setChecked(twoPages);
    // Needed beside setChecked: the box starts unchecked, so a stored false emits no toggled
    // signal, and the view would keep the two-page mode the constructor gave it.
    mView->SetTwoPageMode(twoPages);

    // The page at the top of the text's view, one of the pages.
    const int count = mDocument.GetPageCount();
    // The upper bound is held at 0 because std::clamp is undefined when it lies below the lower
    // one, as it would with no pages. With 12 pages a top page of 15 becomes 11.
    const int page = std::clamp(mDocument.GetTopVisiblePage(), 0, std::max(0, count - 1));
    mView->SetCurrentPageNum(page);
    {
        // Setting the range can itself move the value and would call ChangeSliderText with a page
        // nobody chose.
        const QSignalBlocker quiet(mSlider);
        mSlider->setRange(0, std::max(0, count - 1));
        mSlider->setValue(page);
    }
    // The blocked slider did not fill the field, so it is done here: page 0 shows as "1".
    mTextField->setText(QString::number(page + 1));
}

void SCPrintPreviewDialogWindowController::Run() { sv::platform::RunModal(*this); }

void SCPrintPreviewDialogWindowController::SingleView(bool twoPages) { mView->SetTwoPageMode(twoPages); }

// Takes the slider as the source: value 4 shows page 4 in the view and "5" in the field. It runs
// on the slider's signal and directly from eventFilter.
void SCPrintPreviewDialogWindowController::ChangeSliderText() {
    const int value = mSlider->value();
    mView->SetCurrentPageNum(value);
    mTextField->setText(QString::number(value + 1));
}

// Looks the text up as a page label, not as a number. An empty field is ignored; an unknown label
// beeps and leaves view, slider and typed text alone.
void SCPrintPreviewDialogWindowController::TextFieldTextChanged() {
    const std::string label = mTextField->text().trimmed().toStdString();
    if (label.empty())
        return;
    const int index = mDocument.GetPageIndexOfLabel(label);
    if (index < 0) {
        if (const SVUserLiason::Holder& liaison = SVUserLiason::GetInstance())
            liaison->Beep(0);
        return;
    }
    mView->SetCurrentPageNum(index);
    // Unblocked, the slider would call ChangeSliderText and replace the typed label by a plain
    // number: "12A" at index 12 would turn into "13".
    const QSignalBlocker quiet(mSlider);
    mSlider->setValue(index);
}

bool SCPrintPreviewDialogWindowController::eventFilter(QObject* watched, QEvent* event) {
    if (watched != mTextField || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int step = mView->GetTwoPageMode() ? 2 : 1;
    int target = 0;
    // These come before the plain arrows, whose tests ignore modifiers: on macOS the key for the
    // start of the document is itself an Up key with a modifier.
    if (key->matches(QKeySequence::MoveToStartOfDocument))
        target = mSlider->minimum();
    else if (key->matches(QKeySequence::MoveToEndOfDocument))
        target = mSlider->maximum();
    else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_PageUp)
        target = mSlider->value() - step;
    else if (key->key() == Qt::Key_Down || key->key() == Qt::Key_PageDown)
        target = mSlider->value() + step;
    else
        return QDialog::eventFilter(watched, event);
    {
        // QSlider clamps the value, so a step of 2 back from page 1 asks for -1 and lands on 0.
        const QSignalBlocker quiet(mSlider);
        mSlider->setValue(target);
    }
    // Called by hand so that it also runs when the value did not change: at either end the key
    // still replaces a half-typed label by the current page's number.
    ChangeSliderText();
    return true;
}

// The action runs while the document is still in preview and page view. Without an action the
// window just closes.
void SCPrintPreviewDialogWindowController::Print() {
    if (mPrint)
        mPrint();
    Close();
}

// Reached from Close, Print and, through reject, Escape. The document is restored before done ends
// the modal run, and the result is Accepted in each case, so it does not tell printing from
// closing.
void SCPrintPreviewDialogWindowController::Close() {
    PrintPreviewWillClose();
    hide();
    done(QDialog::Accepted);
}

void SCPrintPreviewDialogWindowController::PrintPreviewWillClose() {
    SVPreferences().SetBool(kTwoPagesPreference, mView->GetTwoPageMode());
    // The reverse of the order in WindowDidLoad; destroying the members gives the same order if an
    // exception skips Close.
    mPageView.Run();
    mPreview.Run();
}

namespace sv::ui {

SVGenericRect<int> PreviewPaper(SVGalleyDocument& document) {
    // The size is dropped: the first call matters only for its effects, such as raising the
    // exception caught below.
    try {
        (void)SVPrintAreaInfo().GetPaperSize();
        const SVGenericRect<int> paper = SVPrintAreaInfo().GetPaperRect();
        // Just the extent is kept, as the view expects the paper at (0, 0): a rectangle of 612 by
        // 792 at (-18, -18) becomes {0, 0, 612, 792}.
        return {0, 0, paper.width, paper.height};
    } catch (const SVNoDefaultPrinterException&) {
        const SVMultiPageText& text = document.GetText();
        return {0, 0, SVMeasurement::GetRoundedPoints(text.GetPageWidth()),
                SVMeasurement::GetRoundedPoints(text.GetPageHeight())};
    }
}

void ShowPrintPreview(SVDocument& document, const std::function<void(SVDocument&)>& print) {
    auto* galley = dynamic_cast<SVGalleyDocument*>(&document);
    if (!galley)
        return;
    // Stays null when the document has no platform window of this kind; the preview then opens on
    // the primary screen.
    QWidget* window = nullptr;
    if (SVPlatformDocument* platform = document.GetPlatformDocument()) {
        if (const auto* own = dynamic_cast<const SCWindow*>(platform->GetWindow()))
            window = own->GetWidget();
    }
    // The action captures both parameters by reference, which holds because Run returns before
    // this function does.
    SCPrintPreviewDialogWindowController controller(
        *galley, PreviewPaper(*galley), QString::fromStdString(GetStringResourceText(kPrintPreviewTitleString)),
        [&document, &print] {
            // Tested here because the lambda around it makes the controller's own action non-empty
            // even when print is empty.
            if (print)
                print(document);
        },
        window);
    controller.Run();
}

} // namespace sv::ui
