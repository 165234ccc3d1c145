#pragma once

#include "model/navigator/castlist/SVNavCastListController.h"
#include "ui/navigator/SCNavPanelController.h"

#include <QHeaderView>
#include <QImage>

#include <memory>

class QLineEdit;
class QTableView;
class QToolButton;
class QWidget;
class SCCastListTableViewController;
class SCSceneSummaryEditView;

// A table header that ignores clicks: the cast lists neither sort nor select by their headers. It
// shows its picture at its left end, over the sections, centred in its height.
class SCNoClickTableHeaderView : public QHeaderView {
public:
    static constexpr int kPictureInset = 4;

    explicit SCNoClickTableHeaderView(QWidget* parent = nullptr) : QHeaderView(Qt::Horizontal, parent) {}
    void SetPicture(QImage picture);
    const QImage& GetPicture() const { return mPicture; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage mPicture;
};

// The cast-list pane under the navigator's scenes table: the current scene's heading, its
// speaking and non-speaking characters (two tables with icon headers; only a non-speaking name is
// renamed in place), add and remove, and the selected character's arc beat.
class SCNavCastListController : public SCNavPanelController, public SVNavCastListController {
public:
    SCNavCastListController();
    ~SCNavCastListController() override;

    // ---- the panel ----
    QWidget* GetView() override { return mCastListView; }
    void RefreshControls() override { RefreshData(); }
    // The tables from the scene's cast list, the model's refresh, the character selected again.
    void RefreshData() override;

    // ---- the model's controls ----
    void EnableCastList() override { SetCastListEnabled(true); }
    void DisableCastList() override { SetCastListEnabled(false); }
    void EditCharacter(const std::string& name) override;
    int GetSelectedRow() const override;
    std::string GetStringAtRow(int row) const override;
    void SelectRow(int row) override;
    void SetCastListEnabled(bool enabled) override;
    void SetAddEnabled(bool enabled) override;
    void SetRemoveEnabled(bool enabled) override;
    void EnableArcBeat() override;
    void DisableArcBeat() override;
    void DeselectAll() override;
    SVGalleyTextEdit* GetArcEditor() override;
    void FocusArcEditor() override;
    void SetHeadingEnabled(bool enabled) override;
    std::string GetHeadingText() const override;
    void SetHeadingText(const std::string& text) override;

    // ---- the writer's actions ----
    void ClickAddButton();
    void ClickRemoveButton();

    QTableView* SpeakingTable() const { return mSpeakingCastList; }
    QTableView* NonSpeakingTable() const { return mNonSpeakingCastList; }
    QToolButton* AddButton() const { return mAddButton; }
    QToolButton* RemoveButton() const { return mRemoveButton; }
    QLineEdit* HeadingField() const { return mHeadingTextField; }
    SCSceneSummaryEditView* ArcBeatView() const { return mCharacterArcBeatTextView; }

private:
    void Build();
    void SetCastList();

    QWidget* mCastListView;
    QWidget* mCastListTable = nullptr;
    QTableView* mSpeakingCastList = nullptr;
    QTableView* mNonSpeakingCastList = nullptr;
    QToolButton* mAddButton = nullptr;
    QToolButton* mRemoveButton = nullptr;
    QLineEdit* mHeadingTextField = nullptr;
    SCSceneSummaryEditView* mCharacterArcBeatTextView = nullptr;
    SCCastListTableViewController* mSpeakingSource = nullptr;
    SCCastListTableViewController* mNonSpeakingSource = nullptr;
    bool mRefreshing = false;
};
