#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class SCChangeElementMenuDelegate;
class SCCommandRoad;
class SVSPDocument;

// The delegate of a Format menu. Made once per menu: it fills the colour sub-menus (text colour
// 5006, background colour 5010 and the highlight colours 5014 inside Highlight 5015) with the
// palette, keeps the Change Element sub-menu (52000) with its own delegate, and each time the
// menu is about to show enables the Change Element item exactly when some responder of the
// road's chain runs "performChangeElement" (the item opens a sub-menu, which the road never
// validates). Lives as long as its menu (its parent).
class SCFormatMenuDelegate : public QObject {
    Q_OBJECT
public:
    SCFormatMenuDelegate(QMenu* formatMenu, const SCCommandRoad& road);

    // Enables the Change Element item as described above.
    void UpdateMenu();
    // The front document when it is a script document; null otherwise.
    static SVSPDocument* GetDocument();

    SCChangeElementMenuDelegate* GetChangeElementMenuDelegate() const { return mChangeElement; }

private:
    const SCCommandRoad& mRoad;
    QPointer<QAction> mChangeElementItem;
    SCChangeElementMenuDelegate* mChangeElement = nullptr;
};
