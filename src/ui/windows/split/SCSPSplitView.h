#pragma once

#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"

#include <QSplitter>

class SCSplitView;
class SVCommandUIObject;

// The widget of a script window's two panels. What the layout calls side by side (a vertical
// divider) is a splitter laid out horizontally; stacked panels are laid out vertically. Its
// actions carry the layout command ids of menus, toolbars and segmented controls to its split
// view. As a responder it runs the menus' layout and theme items ("processSplitViewCommand", the
// item's id) and Close Second Panel (7500) and Open Second Panel (7501), which put the window
// back to one panel or split it side by side, and validates them. Main thread only.
class SCSPSplitView : public QSplitter, public SCResponder, public SCCommandValidator {
    Q_OBJECT
public:
    static constexpr int kSplitSettingsCommand = 7100;
    static constexpr int kSwapPanelsCommand = 50307;
    static constexpr int kPlotwallCommand = 7101;
    static constexpr int kCloseSecondPanelCommand = 7500;
    static constexpr int kOpenSecondPanelCommand = 7501;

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

    // 7100 and the themes (1000 to 1002) are enabled, the swap and Close Second Panel only while
    // split, Open Second Panel only while not; every other id as the split view's command says. Nothing without a split view.
    void UpdateCommand(SVCommandUIObject& uiObject) override;
    bool ValidateUserInterfaceItem(SVCommandUIObject& item) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Perform(int commandID) const;
    bool HasRoomFor(int position) const;

    SCSplitView* mSplitView = nullptr;
    int mPendingPosition = -1;
};
