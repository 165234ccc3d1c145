#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/services/documents/SVWriter.h"
#include "galley/records/gal_engine.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

class QLabel;
class QToolButton;
class QWidget;
class SCTrackChangesPopoverController;

// The content and window of the tracked-change popover: the writer in the writer's colour, the
// time, "Added" or "Deleted" with the change's text, and accept, reject, previous and next
// buttons. The window is frameless and never takes the focus, so typing goes on in the script;
// opening any menu closes it. Shown after the hover delay (pending) or at once. Main thread only.
class SCTrackChangesPopoverViewController : public QObject {
    Q_OBJECT
public:
    static constexpr int kHoverDelayMs = 500;

    explicit SCTrackChangesPopoverViewController(SCTrackChangesPopoverController& controller);
    ~SCTrackChangesPopoverViewController() override;

    // What the next show presents.
    void SetChange(const SVGenericRect<int>& rect, const style_info& style, const SVWriter& writer,
                   const QString& changeString);
    const SVGenericRect<int>& GetRect() const { return mRect; }

    // The hover delay (tests shorten it).
    void SetHoverDelay(int milliseconds) { mPopupTimer.setInterval(milliseconds); }
    void StartPopupTimer();
    void ClearTimer();
    bool IsPending() const { return mPopupTimer.isActive(); }
    // Presents the change beside its rectangle when the view may show it.
    void Show();
    void ClosePopover();
    bool IsShown() const;

    QWidget* GetPopover() const { return mPopover.get(); }
    QString GetWriterText() const;
    QString GetTimeText() const;
    QString GetChangeText() const;
    QToolButton* GetAcceptButton() const { return mAccept; }
    QToolButton* GetRejectButton() const { return mReject; }
    QToolButton* GetPreviousButton() const { return mPrevious; }
    QToolButton* GetNextButton() const { return mNext; }

    // "Deleted" for a change with a deletion writer, else "Added".
    static QString KindOf(const style_info& style);
    // The change's time in the user's locale, short date and short time.
    static QString TimeOf(const style_info& style);

protected:
    // Any menu that opens closes the popover.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void SetUpImages(const QColor& colour);
    void Accept();
    void Reject();
    void Navigate(bool backward);

    SCTrackChangesPopoverController& mController;
    std::unique_ptr<QWidget> mPopover;
    QLabel* mWriterField = nullptr;
    QLabel* mTimeStampField = nullptr;
    QLabel* mChangesField = nullptr;
    QToolButton* mAccept = nullptr;
    QToolButton* mReject = nullptr;
    QToolButton* mPrevious = nullptr;
    QToolButton* mNext = nullptr;
    QTimer mPopupTimer;
    SVGenericRect<int> mRect;
    style_info mStyle{};
    SVWriter mWriter;
    QString mChangeString;
};
