/*
 * Puts a highlighter control into a toolbar item that owns it, with the control's container as the
 * item's widget and its colour menu as the item's menu. Construction runs in two steps, since the
 * base class needs the container before the item's own members exist.
 */
#include "ui/toolbar/SCHighLighterToolbarItemSub.h"

#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"
#include "ui/toolbar/SCHighlighterToolbarItem.h"

#include <QAction>
#include <QMenu>

namespace {

// The highlighter made before the item, so that its container can be the item's widget.
SCHighlighterToolbarItem* MakeHighlighter(SCCommandRoad& road) {
    auto* highlighter = new SCHighlighterToolbarItem(road);
    highlighter->SetUp();
    return highlighter;
}

} // namespace

SCHighLighterToolbarItemSub::SCHighLighterToolbarItemSub(SCCommandRoad& road, QObject* parent)
    : SCHighLighterToolbarItemSub(road, MakeHighlighter(road), parent) {}

SCHighLighterToolbarItemSub::SCHighLighterToolbarItemSub(SCCommandRoad& road, SCHighlighterToolbarItem* highlighter,
                                                         QObject* parent)
    : SCToolbarItem(road, highlighter->GetContainerView(), parent), mHighlighter(highlighter) {
    mHighlighter->setParent(this);
    setObjectName(QStringLiteral("Highlighter"));
    setText(QStringLiteral("Highlight"));
    setMenu(mHighlighter->GetHighlighterMenu());
}

// The highlighter itself is deleted later, with the item's other children; ending its observation
// now keeps colour changes from reaching it during the teardown.
SCHighLighterToolbarItemSub::~SCHighLighterToolbarItemSub() { mHighlighter->ShutDown(); }

void SCHighLighterToolbarItemSub::Validate() {
    if (!IsInVisibleWindow())
        return;
    QAction* command = mHighlighter->GetHighlightCommand();
    // Enabling the command also enables the action button, whose default action it is.
    command->setEnabled(GetRoad().GetTarget(SCCommandRegistry::ActionName(command)) != nullptr);
}
