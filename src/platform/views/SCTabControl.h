#pragma once

#include <QPointer>
#include <QTabBar>

#include <string>

class QLineEdit;
class SCTabControlDelegate;
class SVUUID;

// A row of document tabs, each an image and a title. A click selects a tab; a click on the close
// mark of the tab under the mouse removes it, the mark shown only while there are two tabs or
// more; a double click edits the title in place (an empty title keeps the old one); the add
// action makes a tab through the delegate and edits its title. Tabs are 115 to 325 points wide;
// a longer title is cut to fit, its tool tip the full title. A tab dragged sideways over its
// neighbours takes their place; the delegate hears of the new order when the mouse is released.
// What a tab stands for is the delegate's business.
class SCTabControl : public QTabBar {
    Q_OBJECT

public:
    static constexpr int kMinimumTabWidth = 115;
    static constexpr int kMaximumTabWidth = 325;
    static constexpr int kImageWidth = 15;
    static constexpr char kCloseMark[] = "\u2715";
    static constexpr char kRemoveTabTip[] = "Remove tab";

    explicit SCTabControl(QWidget* parent = nullptr);
    ~SCTabControl() override;

    void SetTabDelegate(SCTabControlDelegate* delegate) { mDelegate = delegate; }
    SCTabControlDelegate* GetTabDelegate() const { return mDelegate; }

    // Appends a tab for the identifier (a UUID in text form) with its title and image.
    void AddTabWithIdentifier(const std::string& identifier, const std::string& title, const QIcon& image);
    void ClearTabs();
    // The UUID of the tab's identifier; nil outside the tabs.
    SVUUID TabUUID(int index) const;
    // The full title of the tab (its tool tip), which may be longer than the one shown.
    std::string FullTitle(int index) const;

    // The add action: the delegate makes a tab, which becomes selected and has its title edited.
    void AddTabFromSender(QObject* sender);
    // Edits the selected tab's full title in place, after ending any edit in progress.
    void BeginTitleEdit();
    // Ends the edit in progress (its text kept when not empty).
    void EndTitleEdit();
    // The title editor while an edit runs; null otherwise.
    QLineEdit* GetTitleEditor() const;

    // Whether close marks are drawn (and clicked): with two tabs or more.
    bool ShouldDrawCloseMark() const { return count() > 1; }
    // The close mark's area of the tab, in the control.
    QRect CloseMarkRect(int index) const;
    // The tab under the mouse; -1 for none.
    int HoveredTab() const { return mHovered; }

    // The width of a tab whose fitted width (image, title, close mark and margins) and title
    // length in characters are given.
    static int TabWidth(int fittedWidth, int titleLength);
    // The tab to select after the clicked tab is removed: the one before it (at least the first)
    // when it was the selected one, otherwise -1 (the selection stays).
    static int SelectIndexAfterRemoving(int clicked, int selected);
    // The fitted width of a title: image width + title width + close-mark width + 20.
    int FittedWidth(const QString& title) const;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void SetTabTitle(int index, const QString& title);
    void FinishTitleEdit(int index, const QString& text);
    bool IsDark() const;
    QFont SmallFont() const;
    void SetHover(int tab, bool overClose);

    SCTabControlDelegate* mDelegate = nullptr;
    QPointer<QLineEdit> mEditor;
    int mEditedTab = -1;
    int mHovered = -1;
    bool mHoverClose = false;
    // The tab the left button went down on (-1 none), where, and whether it was dragged.
    int mPressedTab = -1;
    QPoint mPressPosition;
    bool mMoved = false;
};
