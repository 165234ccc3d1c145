#pragma once

#include <QFrame>
#include <QPointer>

#include <memory>

class QLabel;
class QPushButton;
class QTextBrowser;
class QToolButton;
class SVTrainingDelegate;

// The tutorial's box beside the document window: one step at a time (its title, its prompt laid
// out by kind and depth, the segment's name, the step's number and the segment's count) with
// Previous, Next and Skip. It is a child frame of the document window laid over it (object name
// "Onboarding Tutorial", which the boards read to stay active while it shows) and can float as a
// tool window of its own. It owns the reader's place, moves it on each button and moves itself to
// the part of the window the new step is about: the Plotwall for the first segment and the late
// script steps, the window's content for the Outline Editor and the script's first step. Skip,
// or Next on the last step, closes it; nothing is stored.
class SCOnboardingTutorialViewController : public QFrame {
    Q_OBJECT
public:
    static constexpr char kObjectName[] = "Onboarding Tutorial";
    // The anchor area's size, and the edges a box is placed on beside it.
    static constexpr int kAnchorWidth = 296;
    static constexpr int kAnchorHeight = 213;
    static constexpr int kWidth = 340;
    enum class Edge { kMinX, kMaxX, kMaxY };

    // Over the document window's content (the reference view) and the Plotwall's view, for the
    // format's tutorial at its first step; shown by ShowAtStart.
    SCOnboardingTutorialViewController(QWidget& referenceView, QWidget& beatView, int format);
    ~SCOnboardingTutorialViewController() override;

    // Shows the first step beside the Plotwall: the area at (width / 1.5, height / 3) of its view.
    void ShowAtStart();
    void NextPressed();
    void PreviousPressed();
    void SkipPressed();
    // Floats the box as a tool window (as the writer drags it off); the next re-anchoring takes
    // it back into the window.
    void Detach();
    bool IsDetached() const { return mDetached; }
    // Skipped or finished: the box is gone from the screen (and goes itself soon after).
    bool IsClosed() const { return mClosed; }

    // The anchor of the last placement: the view and the area's origin in its coordinates (the
    // origin at the view's bottom left, y upwards), and the edge.
    QWidget* GetAnchorView() const { return mAnchorView; }
    QPointF GetAnchorOrigin() const { return mAnchorOrigin; }
    Edge GetAnchorEdge() const { return mAnchorEdge; }
    // Where a box of the size goes beside an anchor area of a view of the height (y upwards from
    // the bottom, as the area's origin), in the view's own coordinates (y downwards).
    static QPoint PlaceBeside(QPointF areaOrigin, int viewHeight, Edge edge, QSize box);

    SVTrainingDelegate& GetDelegate() const { return *mDelegate; }
    QLabel* GetTitleField() const { return mTitle; }
    QLabel* GetStepsField() const { return mSteps; }
    QLabel* GetMaxStepsField() const { return mMaxSteps; }
    QTextBrowser* GetPromptField() const { return mPrompt; }
    QLabel* GetSegmentTitle() const { return mSegmentTitle; }
    QPushButton* GetPreviousButton() const { return mPrevious; }
    QPushButton* GetNextButton() const { return mNext; }
    QPushButton* GetSkipButton() const { return mSkip; }
    QLabel* GetTryItNowField() const { return mTryItNow; }
    QToolButton* GetDetachButton() const { return mDetachButton; }

private:
    void UpdatePopover(bool forward);
    void PositionPopover(int step, int segment, bool transitioning, bool forward);
    void UpdateSegmentTitle(int segment);
    void SetTitleAndPrompt();
    void UpdatePopoverSize();
    void ShowAt(QWidget& view, QPointF origin, Edge edge);
    // Takes a floating box back into the window and moves the segment's name back.
    void Reattach();

    std::shared_ptr<SVTrainingDelegate> mDelegate;
    int mFormat;
    QPointer<QWidget> mReferenceView;
    QPointer<QWidget> mBeatView;
    QPointer<QWidget> mAnchorView;
    QPointF mAnchorOrigin;
    Edge mAnchorEdge = Edge::kMaxX;
    QWidget* mWindow;
    bool mDetached = false;
    bool mClosed = false;
    QLabel* mTitle;
    QLabel* mSteps;
    QLabel* mMaxSteps;
    QTextBrowser* mPrompt;
    QLabel* mSegmentTitle;
    QPushButton* mPrevious;
    QPushButton* mNext;
    QPushButton* mSkip;
    QLabel* mTryItNow;
    QToolButton* mDetachButton;
};
