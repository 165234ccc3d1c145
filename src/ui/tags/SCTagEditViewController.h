#pragma once

#include "core/geometry/SVGenericRange.h"
#include "model/tags/display/SVTagDefRangeSortable.h"
#include "ui/tags/SCTaggingViewController.h"

#include <QFrame>
#include <QRect>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class SCTagEditController;
class SVTagDisplayMgr;

// The tag-edit popover: a popup frame beside the selection with the tag field, the category and
// definition tables (served by the tagging view), OK and Tag All, and the list of the tags that
// already cover the selection, each with a button that removes it. It grows by one row height
// for each covering tag after the first (at most five shown) and loses the list's row without
// any. Return with Shift, or a double click in either table, tags and keeps it open.
class SCTagEditViewController : public QFrame, public SCTaggingDelegate {
public:
    static constexpr int kMaxOverlappingRowsShown = 5;
    // The anchor is this much wider than the selection's rectangle.
    static constexpr int kAnchorExtraWidth = 7;

    explicit SCTagEditViewController(SCTagEditController& controller);
    ~SCTagEditViewController() override;

    // Schedules the popover for the selection at the anchor (the text view's co-ordinates).
    void Request(const SVGenericRange<int>& selection, const QRect& anchor);
    void Show();
    void ClosePopover();
    void ClearTimer();
    void StartPopupTimer();
    bool IsPopupTimerActive() const;
    // Fills the popover for its selection (the tag field, the tables, the size).
    void PopoverWillShow();
    void PopulateOverlappingDefs();
    void ExtendOrRetractPopoverSize();
    void SelectMatchingDefinition(const QString& text);
    // OK: closes, then tags the selection.
    void OnSubmit();
    void OnClickTagAll();
    void OnDeleteTag(int row);
    // Tags the selection and, when it did, fills the covering tags again; stays open.
    bool TagAndUpdate();

    // ---- SCTaggingDelegate ----
    void SelectRow(int row, QTableWidget* table) override;
    void UpdateControls() override;
    QLineEdit* GetTagLabelField() const override { return mTagLabelField; }
    QTableWidget* GetCatTable() const override { return mCatTable; }
    QTableWidget* GetExistingDefsTable() const override { return mExistingDefsTable; }
    QPushButton* GetOkBtn() const override { return mOkBtn; }
    SVTagDisplayMgr* GetTagDispMgr() const override;

    QPushButton* GetTagAllBtn() const { return mTagAllBtn; }
    QTableWidget* GetOverlappingDefTable() const { return mOverlappingDefTable; }
    QLabel* GetOverlappingDefLabel() const { return mOverlappingDefLabel; }
    const std::vector<SVTagDefRangeSortable>& GetOverlappingDefs() const { return mOverlappingDefs; }
    const SVGenericRange<int>& GetSelection() const { return mSelection; }
    const std::string& GetTargetText() const { return mTargetText; }
    // The size as laid out with one covering tag, and the height of one row of that list.
    QSize GetOriginalSize() const { return mOriginalSize; }
    int GetRowHeight() const { return mRowHeight; }
    // The category of the chosen category row; nil for "All" or none.
    SVUUID GetChosenCategory() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ExpirePopupTimer();
    QWidget* GetTextView() const;

    SCTagEditController& mController;
    SCTaggingViewController mTagging;
    QTimer* mPopupTimer;
    QRect mRect;
    QSize mOriginalSize;
    int mRowHeight = 0;
    std::string mTargetText;
    SVGenericRange<int> mSelection{0x7fffffff, 0, false};
    std::vector<SVTagDefRangeSortable> mOverlappingDefs;
    QLineEdit* mTagLabelField;
    QPushButton* mOkBtn;
    QPushButton* mTagAllBtn;
    QTableWidget* mCatTable;
    QTableWidget* mExistingDefsTable;
    QTableWidget* mOverlappingDefTable;
    QLabel* mOverlappingDefLabel;
};
