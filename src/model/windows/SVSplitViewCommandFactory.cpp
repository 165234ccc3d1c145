/*
 * Maps command ids to small functions that build a fresh command for a given split view. The
 * constructor fills the table once; CreateCommand looks the id up, works out the two disabled
 * values and lets the maker pick the one its command obeys. The flags are fixed when a command is
 * made, so a later lock or session change shows only in commands created after it.
 */
#include "model/windows/SVSplitViewCommandFactory.h"

#include "model/commands/SVThemeCommand.h"
#include "model/textpanes/SVView.h"
#include "model/windows/SVChangePanelTypeCommand.h"
#include "model/windows/SVSessionDocument.h"
#include "model/windows/SVSplitView.h"
#include "model/windows/SVSplitViewCommand.h"
#include "model/windows/SVSwapPanelsCommand.h"

#include <memory>

namespace {

using Maker = SVSplitViewCommandFactory::Maker;
using Disabled = SVSplitViewCommandFactory::Disabled;

// Which disabled value a command takes.
enum class Lock { kLockedOnly, kLockedOrInSession };

bool Pick(const Disabled& disabled, Lock lock)
{
    return lock == Lock::kLockedOnly ? disabled.locked : disabled.lockedOrInSession;
}

Maker PanelMaker(short panelType, int displayMode, Lock lock)
{
    // Captured by value because the maker stays in the table long after this call's arguments are
    // gone.
    return [=](int, SVSplitView& splitView, const Disabled& disabled) {
        return SVCommand(
            std::make_shared<SVChangePanelTypeCommand>(splitView, panelType, displayMode, Pick(disabled, lock)));
    };
}

Maker SplitMaker(short splitMode)
{
    return [=](int, SVSplitView& splitView, const Disabled& disabled) {
        return SVCommand(std::make_shared<SVSplitViewCommand>(splitView, splitMode, disabled.lockedOrInSession));
    };
}

} // namespace

SVSplitViewCommandFactory::SVSplitViewCommandFactory()
{
    mMakers[7102] = PanelMaker(SVView::kScriptPanel, 0, Lock::kLockedOnly);
    mMakers[7101] = PanelMaker(SVView::kPlotwallPanel, 0, Lock::kLockedOnly);
    mMakers[50308] = PanelMaker(SVView::kScriptPanel, 1, Lock::kLockedOrInSession);
    mMakers[50309] = PanelMaker(SVView::kScriptPanel, 2, Lock::kLockedOrInSession);
    mMakers[7103] = PanelMaker(SVView::kCardsPanel, 0, Lock::kLockedOrInSession);
    mMakers[1703] = PanelMaker(SVView::kCardsPanel, 1, Lock::kLockedOrInSession);
    mMakers[1705] = PanelMaker(SVView::kOutlinePanel, 0, Lock::kLockedOrInSession);
    // The three themes share one maker that gets its id at call time, and it ignores the disabled
    // values, so a lock never reaches them.
    for (int id = 1000; id <= 1002; ++id)
        mMakers[id] = [](int commandID, SVSplitView&, const Disabled&) {
            return SVCommand(std::make_shared<SVThemeCommand>(commandID));
        };
    mMakers[50305] = SplitMaker(SVSplitView::kSideBySide);
    mMakers[50304] = SplitMaker(SVSplitView::kStacked);
    mMakers[50306] = SplitMaker(SVSplitView::kNotSplit);
    mMakers[50307] = [](int, SVSplitView& splitView, const Disabled& disabled) {
        return SVCommand(std::make_shared<SVSwapPanelsCommand>(splitView, disabled.lockedOrInSession));
    };
}

SVSplitViewCommandFactory::~SVSplitViewCommandFactory() = default;

SVCommand SVSplitViewCommandFactory::CreateCommand(int commandID, SVSplitView& splitView)
{
    const auto found = mMakers.find(commandID);
    // An unknown id is no error here; the caller has to check for the empty holder.
    if (found == mMakers.end())
        return SVCommand();
    Disabled disabled;
    disabled.locked = mCommandsLocked;
    // In a session without a lock, locked is false and this is true: 50309 comes out disabled,
    // while 7102 stays enabled. When locked, the session is not asked.
    disabled.lockedOrInSession = mCommandsLocked || sv::session::IsFrontDocumentInSession();
    return found->second(commandID, splitView, disabled);
}
