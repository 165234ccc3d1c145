#pragma once

#include <QSplitter>

class SCSplitView;
class SVCommandUIObject;

// The widget of a script window's two panels. What the layout calls side by side (a vertical
// divider) is a splitter laid out horizontally; stacked panels are laid out vertically. Its
// actions carry the layout command ids of menus, toolbars and segmented controls to its split
// view. Main thread only.
class SCSPSplitView : public QSplitter {
    Q_OBJECT
public:
    static constexpr int kSplitSettingsCommand = 7100;
    static constexpr int kSwapPanelsCommand = 50307;
    static constexpr int kPlotwallCommand = 7101;

    explicit SCSPSplitView(QWidget* parent = nullptr);
    ~SCSPSplitView() override;

    SCSplitView* GetMacSplitView() const { return mSplitView; }
    void SetMacSplitView(SCSplitView* splitView) { mSplitView = splitView; }

    // The one place where the panels' arrangement becomes the splitter's orientation.
    void SetSideBySide(bool sideBySide);
    bool IsSideBySide() const;
    // The length the divider moves along: the width side by side, the height stacked.
    int GetExtent() const;
    // Puts the divider at the position from the start (the first panel's length). Before the
    // splitter has its length (a window being opened), the position waits for it.
    void MoveDivider(int position);
    // The first panel's current length (the waiting position while there is one).
    int GetFirstLength() const;

    // Segment 0, 1 and 2 of the split control: not split, side by side, stacked.
    void ProcessSegmentedControl(int segment);
    // Segment 0, 1 and 2 of the script view control: normal, page and speed view.
    void ProcessViewSegmentedControl(int segment);
    // The command id a menu item, button, pop-up item or segment carries (0 does nothing). A view
    // command has the panels redrawn afterwards.
    void ProcessSplitCommand(int commandID);
    void ProcessViewCommand(int commandID);
    void ProcessIndexCardViewSegmentedControl(int commandID);
    void ProcessSplitViewCommand(int commandID);
    void ProcessCommandFactoryCommand(int commandID);

    // 7100 is enabled, the swap only while split; every other id as the split view's command
    // says. Nothing without a split view.
    void UpdateCommand(SVCommandUIObject& uiObject) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Perform(int commandID) const;
    bool HasRoomFor(int position) const;

    SCSplitView* mSplitView = nullptr;
    int mPendingPosition = -1;
};
