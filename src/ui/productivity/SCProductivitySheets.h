#pragma once

#include <QDialog>
#include <QFrame>
#include <QFont>

class QPushButton;
class SCProductivityWCDelegate;

// What the export sheet asks of the statistics window.
class SCExportReportDelegate {
public:
    virtual ~SCExportReportDelegate() = default;
    virtual void ExportTable() = 0;
    virtual void TakeScreenshot() = 0;
};

// The note of the splash sheet's information button: a popup as wide as its text plus 24, 28 high.
class SCInfoPopoverViewController : public QFrame {
    Q_OBJECT
public:
    explicit SCInfoPopoverViewController(QWidget* parent = nullptr,
                                         QString info = QStringLiteral("Stats are collected for the local machine"));
    const QString& GetInfo() const { return mInfo; }

private:
    QString mInfo;
};

// The first-use sheet of the statistics window: set goals (which hands over to the window's goals
// sheet), an information note, the help page, dismiss.
class SCProductivitySplashWindowController : public QDialog {
    Q_OBJECT
public:
    static constexpr char kProductivitySplashPageName[] = "ProductivitySplashPage";

    // A new sheet shown on the parent window.
    static SCProductivitySplashWindowController* PresentAsSheetFrom(QWidget* parent);
    explicit SCProductivitySplashWindowController(QWidget* parent = nullptr);

    void SetDelegate(SCProductivityWCDelegate* delegate) { mDelegate = delegate; }
    SCProductivityWCDelegate* GetDelegate() const { return mDelegate; }
    // The statistics window behind the sheet opens its goals sheet, then this sheet ends.
    void SetGoals();
    void Dismiss();
    void ShowInfo(QWidget* sender);
    void LearnMore();
    QPushButton* GetSetGoalsButton() const { return mSetGoals; }
    QPushButton* GetInfoButton() const { return mInfo; }

private:
    SCProductivityWCDelegate* mDelegate = nullptr;
    QPushButton* mSetGoals = nullptr;
    QPushButton* mInfo = nullptr;
};

// The export sheet: the statistics as a table (the sheet stays) and a screenshot of the chart
// (the window closes the sheet first). The share button does nothing, so it is not shown.
class SCExportReportWindowController : public QDialog {
    Q_OBJECT
public:
    static SCExportReportWindowController* PresentSheet(QWidget* parent, SCExportReportDelegate* delegate);
    explicit SCExportReportWindowController(QWidget* parent = nullptr);

    void SetExportReportDelegate(SCExportReportDelegate* delegate) { mDelegate = delegate; }
    QPushButton* GetExportTableButton() const { return mExportTable; }
    QPushButton* GetScreenshotButton() const { return mScreenshot; }
    QPushButton* GetTweetButton() const { return mTweet; }

private:
    SCExportReportDelegate* mDelegate = nullptr;
    QPushButton* mExportTable = nullptr;
    QPushButton* mScreenshot = nullptr;
    QPushButton* mTweet = nullptr;
};
