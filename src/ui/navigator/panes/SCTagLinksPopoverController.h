#pragma once

#include "core/kernel/SVUUID.h"

#include <QString>

#include <vector>

class QFrame;
class QLineEdit;
class QRect;
class QTableWidget;
class QWidget;
class SCTagDefinitionDialog;

// The popover of the tag definition dialog in which the writer links tags: a search field and a
// table of every other tag ("labelCol" the tag in its category's style, then a check box that
// says whether it is linked). A check changes only the dialog's links, until its OK. A popup
// frame that closes when the writer clicks elsewhere.
class SCTagLinksPopoverController {
public:
    explicit SCTagLinksPopoverController(SCTagDefinitionDialog& dialog);
    ~SCTagLinksPopoverController();
    SCTagLinksPopoverController(const SCTagLinksPopoverController&) = delete;
    SCTagLinksPopoverController& operator=(const SCTagLinksPopoverController&) = delete;

    // Filters with the search text, then shows the popover at the right of the rectangle (in the
    // view's coordinates).
    void ShowPopover(const QRect& rect, QWidget* view);
    // The "All Tags" list without the tag being edited, those whose text holds the search text
    // ignoring case when there is one.
    void FilterPotentialLinks(const QString& search);
    // The row's check box: links or unlinks its tag in the dialog, whose linked table follows.
    void OnCheckLink(int row, bool checked);
    void Reload();

    const std::vector<SVUUID>& GetPotentialLinks() const { return mPotentialLinks; }
    QFrame* Popover() const { return mPopover; }
    QLineEdit* SearchBox() const { return mSearchBox; }
    QTableWidget* AddLinksTable() const { return mAddLinksTable; }

private:
    SCTagDefinitionDialog& mWindowController;
    QFrame* mPopover;
    QLineEdit* mSearchBox;
    QTableWidget* mAddLinksTable;
    std::vector<SVUUID> mPotentialLinks;
    bool mReloading = false;
};
