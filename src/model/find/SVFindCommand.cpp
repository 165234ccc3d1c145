/*
 * Binds a pane, a direction and a finder together so that a menu command can start the finder's
 * search.
 */
#include "model/find/SVFindCommand.h"

#include "model/find/SVFinder.h"
#include "model/find/SVRevisionFinder.h"
#include "model/textpanes/SVTextDisplay.h"

#include <string>
#include <utility>

// A pane that is no text display leaves mPane null, and Execute hands that null on to the finder.
SVFindCommand::SVFindCommand(SVTextPane* pane, int kind, std::unique_ptr<SVFinder> finder)
    : mPane(dynamic_cast<SVTextDisplay*>(pane)), mKind(kind), mFinder(std::move(finder))
{
}

SVFindCommand::~SVFindCommand() = default;

bool SVFindCommand::Execute()
{
    if (mFinder)
        mFinder->FindNext(mKind, mPane, std::string());
    return true;
}

bool SVFindCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(true);
    return true;
}

SVCommand SVFindCommand::MakeRevisionCommand(int commandID, SVTextPane& pane)
{
    // Any ID other than 2206 gives the next direction.
    const int kind = commandID == kPreviousRevisionCommand ? SVFinder::kPrevious : SVFinder::kNext;
    return SVCommand(std::make_shared<SVFindCommand>(&pane, kind, std::make_unique<SVRevisionFinder>()));
}
