/*
 * Turns toolbar segments, menu items and responder actions into command numbers for mSplitView,
 * while the Qt splitter underneath keeps the divider's place. The command routes end in Perform,
 * which does nothing until mSplitView is set. A divider position that does not fit yet waits in
 * mPendingPosition, where -1 means none, until resizeEvent finds room for it or the writer drags
 * the divider.
 */
#include "ui/windows/split/SCSPSplitView.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/commands/SVCommand.h"
#include "model/windows/SVSplitView.h"
#include "platform/commands/SCCommandValidation.h"
#include "ui/windows/split/SCSplitView.h"

#include <array>

namespace {

constexpr int kNotSplitCommand = 50306;
constexpr int kDayModeCommand = 1000;
constexpr int kMidnightModeCommand = 1002;
constexpr int kSideBySideCommand = 50305;
// A segment's index is its place in the array: segment 1 here gives 50305.
constexpr std::array kSplitSegments{kNotSplitCommand, kSideBySideCommand, 50304};
constexpr std::array kViewSegments{50309, 7102, 50308};

template <std::size_t N>
int SegmentCommand(const std::array<int, N>& commands, int segment)
{
    // A segment outside the array, such as -1 or 3, gives 0, which Perform ignores.
    return segment >= 0 && segment < static_cast<int>(N) ? commands[static_cast<std::size_t>(segment)] : 0;
}

} // namespace

SCSPSplitView::SCSPSplitView(QWidget* parent) : QSplitter(Qt::Vertical, parent)
{
    // Keeps a drag from collapsing a panel to nothing.
    setChildrenCollapsible(false);
    // A divider the writer drags is where it is: no waiting position overrides it.
    connect(this, &QSplitter::splitterMoved, this, [this] { mPendingPosition = -1; });
    // Takes the command from the sender; the two actions after it run a fixed command whatever
    // item sent them.
    AddAction("processSplitViewCommand", [this](SVCommandUIObject& sender) {
        ProcessSplitViewCommand(sender.GetCommandID());
        return true;
    });
    AddAction("closeSecondPanel", [this](SVCommandUIObject&) {
        Perform(kNotSplitCommand);
        return true;
    });
    AddAction("openSecondPanel", [this](SVCommandUIObject&) {
        Perform(kSideBySideCommand);
        return true;
    });
}

SCSPSplitView::~SCSPSplitView() = default;

void SCSPSplitView::SetSideBySide(bool sideBySide)
{
    // Qt names the direction in which the panels are laid out, not that of the divider line, so
    // horizontal means side by side.
    setOrientation(sideBySide ? Qt::Horizontal : Qt::Vertical);
}

bool SCSPSplitView::IsSideBySide() const
{
    return orientation() == Qt::Horizontal;
}

int SCSPSplitView::GetExtent() const
{
    return IsSideBySide() ? width() : height();
}

bool SCSPSplitView::HasRoomFor(int position) const
{
    // The comparison is strict, so the second panel gets at least one pixel: with an extent of 600
    // and a handle of 5, position 594 fits and 595 does not.
    return isVisible() && GetExtent() - handleWidth() > position;
}

void SCSPSplitView::MoveDivider(int position)
{
    // With fewer than two panels the request is dropped, not kept for later.
    if (count() < 2)
        return;
    if (!HasRoomFor(position)) {
        // The splitter would squeeze the position into the length it has now and then share
        // out its real length in that proportion: the position waits for the real length.
        mPendingPosition = position;
        return;
    }
    mPendingPosition = -1;
    // The handle takes its share first: an extent of 605, a handle of 5 and position 200 give
    // lengths of 200 and 400.
    setSizes({position, GetExtent() - handleWidth() - position});
}

void SCSPSplitView::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    // Runs after the base class has laid out the new size. If there is still too little room, the
    // position goes on waiting.
    if (mPendingPosition >= 0 && count() >= 2 && HasRoomFor(mPendingPosition))
        MoveDivider(mPendingPosition);
}

int SCSPSplitView::GetFirstLength() const
{
    // A waiting position is reported as if it were in place, so a caller reads back what it set
    // even before the splitter is shown.
    if (mPendingPosition >= 0 && count() >= 2)
        return mPendingPosition;
    const QList<int> lengths = sizes();
    return lengths.isEmpty() ? 0 : lengths.front();
}

void SCSPSplitView::ProcessSegmentedControl(int segment)
{
    Perform(SegmentCommand(kSplitSegments, segment));
}

void SCSPSplitView::ProcessViewSegmentedControl(int segment)
{
    ProcessViewCommand(SegmentCommand(kViewSegments, segment));
}

void SCSPSplitView::ProcessSplitCommand(int commandID)
{
    Perform(commandID);
}

namespace {

// Showing the Plotwall counts as a use of it, with where the writer asked for it.
void CountPlotwallUse(int commandID, const char* source)
{
    if (commandID == SCSPSplitView::kPlotwallCommand)
        CountFeatureUse("PlotwallView", {{"category", "Plotwall"}, {"trigger.source", source}});
}

} // namespace

void SCSPSplitView::ProcessViewCommand(int commandID)
{
    // Toolbar segments and index card commands both come through here and count as "Toolbar". The
    // use is counted before the command runs, whether or not it then has an effect.
    CountPlotwallUse(commandID, "Toolbar");
    Perform(commandID);
    update();
}

void SCSPSplitView::ProcessIndexCardViewSegmentedControl(int commandID)
{
    ProcessViewCommand(commandID);
}

void SCSPSplitView::ProcessSplitViewCommand(int commandID)
{
    CountPlotwallUse(commandID, "Menu");
    Perform(commandID);
}

void SCSPSplitView::ProcessCommandFactoryCommand(int commandID)
{
    Perform(commandID);
}

void SCSPSplitView::UpdateCommand(SVCommandUIObject& uiObject)
{
    if (!mSplitView)
        return;
    const int id = uiObject.GetCommandID();
    if (id == kSplitSettingsCommand)
        uiObject.SetEnabled(true);
    else if (id == kSwapPanelsCommand || id == kCloseSecondPanelCommand)
        uiObject.SetEnabled(mSplitView->IsSplit());
    else if (id == kOpenSecondPanelCommand)
        uiObject.SetEnabled(!mSplitView->IsSplit());
    else if (id >= kDayModeCommand && id <= kMidnightModeCommand) {
        // A theme can always be chosen; its command checks the current one.
        uiObject.SetEnabled(true);
        // Comes after the enabling, so mSplitView has the last word on the item.
        mSplitView->UpdateCommand(uiObject);
    } else
        mSplitView->UpdateCommand(uiObject);
}

bool SCSPSplitView::ValidateUserInterfaceItem(SVCommandUIObject& item)
{
    // The qualified name is needed: unqualified, it would find this method instead of the free
    // function.
    return sv::platform::ValidateUserInterfaceItem(item, *this);
}

void SCSPSplitView::Perform(int commandID) const
{
    if (mSplitView && commandID != 0)
        mSplitView->PerformCommand(commandID);
}
