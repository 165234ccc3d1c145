/*
 * Runs the tutorial box that lies over the document window. A button moves the delegate's segment
 * and step, then UpdatePopover places the box, fills in the texts and fits the height, in that
 * order. ShowAt remembers the last anchor, so a change of height can place the box again without
 * knowing the step. Detach turns the box into a tool window, which ShowAt then leaves where it is
 * until Reattach. The box starts hidden, and ShowAtStart has to be called to bring it up.
 */
#include "ui/onboarding/SCOnboardingTutorialViewController.h"

#include "model/onboarding/SVTrainingDelegate.h"
#include "model/onboarding/SVTutorial.h"
#include "ui/onboarding/SCTutorialPrompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Left margin of the segment's name while the box floats; Reattach sets it back to 0.
constexpr int kDetachShift = 10;

QLabel* WhiteLabel(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

} // namespace

SCOnboardingTutorialViewController::SCOnboardingTutorialViewController(QWidget& referenceView, QWidget& beatView,
                                                                       int format)
    : QFrame(referenceView.window()), mDelegate(std::make_shared<SVTrainingDelegate>(format)), mFormat(format),
      mReferenceView(&referenceView), mBeatView(&beatView), mWindow(referenceView.window()) {
    setObjectName(QString::fromLatin1(kObjectName));
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    QPalette blue = palette();
    // The same blue as in the style sheet below: 0.48 of 255 is about 122.
    blue.setColor(QPalette::Window, QColor::fromRgbF(0, 0.48f, 1, 1));
    setPalette(blue);
    // The selector names this class, so the blue and the round corners don't spread to the labels
    // and buttons inside.
    setStyleSheet(QStringLiteral("SCOnboardingTutorialViewController { background-color: rgb(0, 122, 255); "
                                 "border-radius: 8px; }"));
    setFixedWidth(kWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    auto* top = new QHBoxLayout;
    mSegmentTitle = WhiteLabel(this, "segmentTitle");
    QFont bold = mSegmentTitle->font();
    bold.setBold(true);
    mSegmentTitle->setFont(bold);
    mDetachButton = new QToolButton(this);
    mDetachButton->setObjectName(QStringLiteral("detachButton"));
    mDetachButton->setText(QStringLiteral("\u2197"));
    mDetachButton->setToolTip(QStringLiteral("Open the tutorial in a window of its own"));
    mDetachButton->setAutoRaise(true);
    connect(mDetachButton, &QToolButton::clicked, this, [this] { Detach(); });
    top->addWidget(mSegmentTitle);
    top->addStretch(1);
    top->addWidget(mDetachButton);
    layout->addLayout(top);
    mTryItNow = WhiteLabel(this, "tryItNowField", QStringLiteral("Try it now!"));
    layout->addWidget(mTryItNow);
    mTitle = WhiteLabel(this, "titleField");
    QFont big = mTitle->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    mTitle->setFont(big);
    mTitle->setWordWrap(true);
    layout->addWidget(mTitle);
    mPrompt = new QTextBrowser(this);
    mPrompt->setObjectName(QStringLiteral("promptField"));
    mPrompt->setFrameShape(QFrame::NoFrame);
    // No scroll bars are needed, because UpdatePopoverSize makes the field as tall as its
    // document.
    mPrompt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mPrompt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mPrompt->setStyleSheet(QStringLiteral("background: transparent; color: white;"));
    mPrompt->viewport()->setAutoFillBackground(false);
    layout->addWidget(mPrompt);
    auto* bottom = new QHBoxLayout;
    mSteps = WhiteLabel(this, "stepsField", QStringLiteral("1"));
    mMaxSteps = WhiteLabel(this, "maxStepsField");
    bottom->addWidget(mSteps);
    bottom->addWidget(WhiteLabel(this, "ofLabel", QStringLiteral("of")));
    bottom->addWidget(mMaxSteps);
    bottom->addStretch(1);
    mSkip = new QPushButton(QStringLiteral("Skip"), this);
    mSkip->setObjectName(QStringLiteral("skipButton"));
    mPrevious = new QPushButton(QStringLiteral("Previous"), this);
    mPrevious->setObjectName(QStringLiteral("previousButton"));
    mNext = new QPushButton(QStringLiteral("Next"), this);
    mNext->setObjectName(QStringLiteral("nextButton"));
    bottom->addWidget(mSkip);
    bottom->addWidget(mPrevious);
    bottom->addWidget(mNext);
    layout->addLayout(bottom);
    connect(mNext, &QPushButton::clicked, this, [this] { NextPressed(); });
    connect(mPrevious, &QPushButton::clicked, this, [this] { PreviousPressed(); });
    connect(mSkip, &QPushButton::clicked, this, [this] { SkipPressed(); });

    // The first step.
    mPrevious->hide();
    mTryItNow->show();
    // There is no anchor yet, so this sets the size but neither moves nor shows the box.
    SetTitleAndPrompt();
    UpdateSegmentTitle(mDelegate->mSegment);
    mMaxSteps->setText(QString::number(mDelegate->GetStepCount()));
}

SCOnboardingTutorialViewController::~SCOnboardingTutorialViewController() = default;

void SCOnboardingTutorialViewController::ShowAtStart() {
    // The view pointers are QPointers and turn null when a view is destroyed.
    if (!mBeatView)
        return;
    ShowAt(*mBeatView, QPointF(mBeatView->width() / 1.5, mBeatView->height() / 3.0), Edge::kMaxX);
}

void SCOnboardingTutorialViewController::NextPressed() { UpdatePopover(true); }

void SCOnboardingTutorialViewController::PreviousPressed() { UpdatePopover(false); }

void SCOnboardingTutorialViewController::SkipPressed() {
    // The flag tells callers at once that the box is done, while the object lives on until the
    // event loop deletes it. Immediate deletion would destroy the Skip or Next button inside its
    // own clicked signal.
    mClosed = true;
    hide();
    deleteLater();
}

void SCOnboardingTutorialViewController::UpdatePopover(bool forward) {
    // Next and Previous change the delegate in place, so the old segment is kept to notice a
    // change of segment.
    const int segment = mDelegate->mSegment;
    const int step = forward ? mDelegate->Next() : mDelegate->Previous();
    // This test has to come before the placing and the texts, as a finished delegate has no step
    // to show.
    if (mDelegate->mSegment == SVTrainingDelegate::kFinished) {
        SkipPressed();
        return;
    }
    PositionPopover(step, mDelegate->mSegment, segment != mDelegate->mSegment, forward);
    SetTitleAndPrompt();
    // Steps count from 0 inside and from 1 on screen: step 0 shows as "1".
    mSteps->setText(QString::number(step + 1));
}

// Places the box in two passes. The first handles moves within a segment, the second a change of
// segment, whose placement replaces that of the first. Going forward into segment 1 at step 0, the
// first pass does nothing, and the second anchors the box to the reference view and shows
// Previous.
void SCOnboardingTutorialViewController::PositionPopover(int step, int segment, bool transitioning, bool forward) {
    // If a view is gone the box stays where it is, but UpdatePopover still changes its texts.
    if (!mReferenceView || !mBeatView)
        return;
    const QSizeF beat = mBeatView->size();
    const QSizeF reference = mReferenceView->size();
    if (step > 0) {
        mTryItNow->hide();
        mPrevious->show();
        if (segment == 2) {
            // Going forward to step 1 moves the box from the reference view to the Plotwall, so a
            // floating box is taken back. On later steps, or going back to step 1, it may go on
            // floating.
            if (forward && step == 1)
                Reattach();
            ShowAt(*mBeatView, QPointF(beat.width() - 1, beat.height() / 3.0), Edge::kMinX);
        }
    } else {
        if (segment == 2) {
            Reattach();
            ShowAt(*mReferenceView, QPointF(-165, reference.height() - 50), Edge::kMaxY);
        }
        // Only the very first step of the tutorial lacks Previous and invites the reader to try.
        if (segment == 0) {
            mTryItNow->show();
            mPrevious->hide();
        }
    }
    if (!transitioning)
        return;
    // A new segment always docks the box, since ShowAt would not move a floating one.
    Reattach();
    switch (segment) {
    case 0: ShowAt(*mBeatView, QPointF(beat.width() / 1.5, beat.height() / 3.0), Edge::kMaxX); break;
    case 1: ShowAt(*mReferenceView, QPointF(reference.width() * 0.25, reference.height() - 50), Edge::kMaxY); break;
    case 2: ShowAt(*mReferenceView, QPointF(-165, reference.height() - 50), Edge::kMaxY); break;
    default: break;
    }
    UpdateSegmentTitle(segment);
    // Going back from segment 1 lands in segment 0 at a later step, where Previous must stay
    // available.
    if (step > 0 || segment != 0) {
        mPrevious->show();
        mTryItNow->hide();
    }
    mMaxSteps->setText(QString::number(mDelegate->GetStepCount()));
}

void SCOnboardingTutorialViewController::UpdateSegmentTitle(int segment) {
    const std::string name = SVTutorial::GetSegmentName(mFormat, segment);
    // A segment without a name keeps the title shown before.
    if (!name.empty())
        mSegmentTitle->setText(QString::fromStdString(name));
}

void SCOnboardingTutorialViewController::SetTitleAndPrompt() {
    const std::vector<const SVTutorial::StepList*> segments = SVTutorial::GetSegmentsForFormat(mFormat);
    // A negative segment becomes a huge unsigned number and fails the range check below too.
    const auto segment = static_cast<std::size_t>(mDelegate->mSegment);
    if (segment >= segments.size())
        return;
    const SVTutorial::Step step = segments[segment]->at(static_cast<std::size_t>(mDelegate->mStep));
    QString title;
    std::unique_ptr<QTextDocument> prompt = sv::onboarding::BuildTutorialPrompt(step, title);
    mTitle->setText(title);
    mPrompt->setDocument(prompt.release());
    // setDocument doesn't take ownership. As a child of the text field the document is deleted
    // with it, or when the next step's document replaces it.
    mPrompt->document()->setParent(mPrompt);
    UpdatePopoverSize();
}

void SCOnboardingTutorialViewController::UpdatePopoverSize() {
    // The frame's width less its left and right margins of 16 each: 340 - 32 = 308.
    const int width = kWidth - 32;
    // The width must be set first, because the document's height depends on where its lines wrap.
    mPrompt->document()->setTextWidth(width);
    const int promptHeight = static_cast<int>(mPrompt->document()->size().height()) + 4;
    mPrompt->setFixedHeight(promptHeight);
    const int titleHeight = mTitle->heightForWidth(width) > 0 ? mTitle->heightForWidth(width) : mTitle->sizeHint().height();
    // A title of 40 and a prompt of 120 give a box 304 high.
    setFixedHeight(titleHeight + promptHeight + 144);
    // The position depends on the box's size, so the last anchor is applied again.
    if (mAnchorView)
        ShowAt(*mAnchorView, mAnchorOrigin, mAnchorEdge);
}

// Example: origin (400, 200) in a view 600 high gives an area with its top at 600 - 200 - 213 =
// 187, spanning x 400 to 696 and centred at y 293.5. A box of 340 by 303 goes to (696, 142) for
// kMaxX and (60, 142) for kMinX. For kMaxY it goes to (378, -116), above the view, which ShowAt
// then corrects.
QPoint SCOnboardingTutorialViewController::PlaceBeside(QPointF areaOrigin, int viewHeight, Edge edge, QSize box) {
    // The area in the view's own coordinates, y downwards.
    const QRectF area(areaOrigin.x(), viewHeight - areaOrigin.y() - kAnchorHeight, kAnchorWidth, kAnchorHeight);
    switch (edge) {
    case Edge::kMaxX: return QPointF(area.right(), area.center().y() - box.height() / 2.0).toPoint();
    case Edge::kMinX: return QPointF(area.left() - box.width(), area.center().y() - box.height() / 2.0).toPoint();
    case Edge::kMaxY:
    default: return QPointF(area.center().x() - box.width() / 2.0, area.top() - box.height()).toPoint();
    }
}

void SCOnboardingTutorialViewController::ShowAt(QWidget& view, QPointF origin, Edge edge) {
    // The anchor is stored even while the box floats, so it always describes the latest step.
    mAnchorView = &view;
    mAnchorOrigin = origin;
    mAnchorEdge = edge;
    if (mDetached) {
        show();
        return;
    }
    QWidget* window = mWindow;
    const QPoint inView = PlaceBeside(origin, view.height(), edge, size());
    QPoint at = view.mapTo(window, inView);
    // The box stays inside the window.
    at.setX(std::clamp(at.x(), 0, std::max(0, window->width() - width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, window->height() - height())));
    move(at);
    show();
    // The box is a sibling of the window's other content and has to be on top of it.
    raise();
}

void SCOnboardingTutorialViewController::Detach() {
    if (mDetached)
        return;
    // The screen position is taken while the box is still a child; after setParent, move works in
    // screen coordinates.
    const QPoint global = mapToGlobal(QPoint(0, 0));
    mDetached = true;
    setParent(mWindow, Qt::Tool);
    move(global);
    mSegmentTitle->setContentsMargins(kDetachShift, 0, 0, 0);
    // setParent hides a widget, so the box has to be shown again.
    show();
}

void SCOnboardingTutorialViewController::Reattach() {
    if (!mDetached)
        return;
    // The flag is cleared first so that the ShowAt that follows moves the box again. Reattach
    // itself leaves the box hidden and relies on that call to show it.
    mDetached = false;
    hide();
    setParent(mWindow, Qt::Widget);
    mSegmentTitle->setContentsMargins(0, 0, 0, 0);
}
