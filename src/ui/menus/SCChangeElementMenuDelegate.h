#pragma once

#include <QObject>

class QMenu;
class SCCommandRoad;

// Keeps a Change Element menu (the Format menu's, the toolbar's element pop-up) filled with the
// elements of the front script: each time the menu is about to show it is emptied and filled
// again, one item per element of the script's element list in list order (the writer's own
// elements included), titled with the element's name (an "&" in it shown as itself), carrying the
// command id 52000 and the handler "performChangeElement", which the first responder that has it
// runs with the item's place in the menu as the element's index. The element of the paragraph
// that holds the selection is checked; a selection that runs into another paragraph checks none.
// Without a front script, or when the selected paragraph has no element, the menu is empty.
//
// Lives as long as its menu (its parent). With a road, the fresh items are validated through it
// after each rebuild (the road's own validation on opening saw the items of the last opening).
class SCChangeElementMenuDelegate : public QObject {
    Q_OBJECT
public:
    static constexpr int kChangeElementCommand = 52000;
    static constexpr char kChangeElementAction[] = "performChangeElement";

    explicit SCChangeElementMenuDelegate(QMenu* menu, const SCCommandRoad* road = nullptr);

    // Empties the menu and fills it from the front script as described above.
    void BuildElementsMenu(QMenu* menu) const;

private:
    const SCCommandRoad* mRoad;
};
