#pragma once

#include <QObject>

#include <cstdint>

class QMenu;

// Keeps an Open Recent menu (1001): at every opening the menu is rebuilt from the shared recent
// list (SCRecentDocumentsSource): one item per entry in list order, titled with its file name and
// tagged 'RcNT', then a separator and "kClearMenuTitle" tagged 'CLR!'; with no entry, one
// disabled "kNoneStr" item. Every item it makes is enabled: the command road never validates
// this menu (its ids belong to no command). Choosing an entry opens it; a failed open is written
// to the diagnostic log, and an exception the open throws is logged and shown in the open road's
// alert. Lives as long as the menu (its parent).
class SCRecentOpenedMenuDelegate : public QObject {
    Q_OBJECT
public:
    static const std::int32_t kRecentItemTag; // 'RcNT'
    static const std::int32_t kClearItemTag;  // 'CLR!'

    explicit SCRecentOpenedMenuDelegate(QMenu* menu);

    void Rebuild();
    // The entry at the item's place in the menu; nothing for a place outside the list.
    void PerformRecentItem(int index);
    void PerformClear();

private:
    QMenu* mMenu;
};
