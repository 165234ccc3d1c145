#pragma once

#include "ui/toolbar/SCToolbarItem.h"

class SCHighlighterToolbarItem;

// The toolbar item of the highlighter: its widget is the highlighter's container. While that is
// in a shown window, the action button is enabled exactly when some responder implements its
// action.
class SCHighLighterToolbarItemSub : public SCToolbarItem {
    Q_OBJECT
public:
    // The highlighter (owned by the item) with its controls set up.
    explicit SCHighLighterToolbarItemSub(SCCommandRoad& road, QObject* parent = nullptr);
    ~SCHighLighterToolbarItemSub() override;

    SCHighlighterToolbarItem& GetHighlighter() const { return *mHighlighter; }

    void Validate() override;

private:
    SCHighLighterToolbarItemSub(SCCommandRoad& road, SCHighlighterToolbarItem* highlighter, QObject* parent);

    SCHighlighterToolbarItem* mHighlighter;
};
