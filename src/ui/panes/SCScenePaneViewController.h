#pragma once

#include "core/services/notify/SVObserver.h"
#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"
#include "ui/panes/KWCollectionView.h"

#include <QObject>
#include <QPointer>

#include <list>
#include <string>

class SCCollectionView;
class SCSPSplitView;
class SCScenePane;
class SCSceneCellView;
class SVScenePane;
class SVScript;

// The controller of a scene pane's grid, shared by the outline and the index cards: the grid's
// data source and delegate, the bridge from its selection and scrolling to the scene pane, the
// drag and drop of whole scenes, the target of the edit and scene menu actions while the pane has
// the focus (next after the grid in the responder chain), and the listener of the notices its
// cells post while a field is edited (only its own cells', by cell identifier). The cells come
// from the subclass. Main thread only.
class SCScenePaneViewController : public QObject,
                                  public SCResponder,
                                  public SCCommandValidator,
                                  public KWCollectionViewDataSource,
                                  public KWCollectionViewDelegate,
                                  public SVObserver {
    Q_OBJECT
public:
    // The drag type of whole scenes, before the clipboard's mapping to a MIME type.
    static constexpr char kSceneDragType[] = "example.scrivora.scrap.index";
    static constexpr std::int64_t kNotFound = KWCollectionGrid::kNotFound;

    // Takes the grid as its view (data source, delegate, next responder), multiple selection on.
    SCScenePaneViewController(SCCollectionView& grid, SVScript* script, SVScenePane& pane, SCScenePane& fmPane);
    ~SCScenePaneViewController() override;

    // The MIME type the scene drags carry.
    static QString SceneDragMimeType();

    // ---- grid and pane ----
    std::string GetCellIdentifier() const { return mCellIdentifier; }
    SCCollectionView* GetCollectionView() const;
    SVScript* GetScript() const { return mScript; }
    SVScenePane& GetPane() const { return mPane; }
    SCScenePane& GetFmPane() const { return mFmPane; }
    std::list<int> SelectedSceneList() const;
    QSizeF CellSize() const;
    SCSceneCellView* CellAtIndex(std::int64_t index) const;
    int FirstVisibleSceneIndex() const;
    void RebuildCells();
    void RefreshCells();
    double ScrollValue() const;
    void SetScrollValue(double value);
    // The cell width from the grid's width and column count, the height for that width.
    virtual void AdjustCellsForView(KWCollectionView& grid);
    // The cells' height for a width: the height they have, here.
    virtual double CellHeightForWidth(double /*width*/) const;
    int CardsAcross() const;
    void SetCardsAcross(int columns);
    int RowCount() const;

    // ---- selection ----
    void SelectScene(int index);
    void AddSceneToSelection(int index);
    void RemoveSceneFromSelection(int index);
    void ExtendSelectionWithIndex(int index);
    void SelectSceneRange(int first, int last);
    void UnselectAllScenes();
    int CurrentSelectedScene() const;
    bool IsCellSelectedAtIndex(int index) const;

    // ---- data source and delegate ----
    std::int64_t NumberOfCells() override;
    QStringList PasteboardTypesInCollectionView(KWCollectionView& view) override;
    std::unique_ptr<QMimeData> StartDragForCollectionView(KWCollectionView& view) override;
    void ReceiveDragForCollectionView(KWCollectionView& view, const QMimeData& data, const QString& type) override;
    void DesiredNumberOfColumnsChanged(KWCollectionView& view) override;
    void SelectionChanged(KWCollectionView& view) override;
    void DidSelectCellAtIndex(KWCollectionView& view, std::int64_t index) override;
    void DidDeselectCellAtIndex(KWCollectionView& view, std::int64_t index) override;
    void DidDoubleClickCellAtIndex(KWCollectionView& view, std::int64_t index, const KWKeyEvent& modifiers) override;
    int KeyEventForCellAtIndex(KWCollectionView& view, const KWKeyEvent& key, std::int64_t index) override;
    void DraggingUpdatedAt(KWCollectionView& view, const QPointF& point) override;
    void DraggingEndedAt(KWCollectionView& view, const QPointF& point) override;
    void DraggingExitedAt(KWCollectionView& view, const QPointF& point) override;

    // ---- dropping ----
    std::int64_t DropCellIndexAtPoint(const QPointF& point) const;
    void UpdateDropCellForDragAt(const QPointF& point);
    void ClearDropCellIndicator();
    std::int64_t DropCell() const { return mDropCellIndex; }
    void SetDropCellIndex(std::int64_t index) { mDropCellIndex = index; }
    std::int64_t DropIndicatorCellIndex() const { return mDropIndicatorCellIndex; }
    void SetDropIndicatorCellIndex(std::int64_t index) { mDropIndicatorCellIndex = index; }

    // ---- editing ----
    // Whether a notice is this controller's: any that is not a card notice, and card notices of
    // its own cells.
    bool ShouldRespondToSceneViewNotification(const SVNotification& notification) const;
    void Notify(const SVNotification& notification) override;
    // Ends a field's edit: the grid takes the focus and the pane's edited field becomes none.
    void EndEditing();

    // ---- menus ----
    void UpdateCommand(SVCommandUIObject& item) override;
    // Whether the command id is one that a scene pane leaves disabled.
    static bool IsDisabledInScenePanes(int commandID);

protected:
    // The cells' notices began or ended an edit, or asked for the next or the previous field.
    virtual void SceneViewEditBegan(const std::string& name, int sceneIndex);
    virtual void SceneViewEditEnded(const std::string& name);
    virtual void SceneViewEditNextField(int /*sceneIndex*/) {}
    virtual void SceneViewEditPreviousField(int /*sceneIndex*/) {}
    // What a menu action does first: a field being edited ends its edit.
    void PrepareMenuAction();
    KWCollectionView& Grid() const;
    // The split view the grid is a panel of; null outside a script window.
    SCSPSplitView* SplitView() const;

private:
    void AddActions();
    void DropBytes(const QByteArray& bytes);

    QPointer<SCCollectionView> mGrid;
    SVScript* mScript;
    SVScenePane& mPane;
    SCScenePane& mFmPane;
    std::string mCellIdentifier;
    std::int64_t mDropCellIndex = kNotFound;
    std::int64_t mDropIndicatorCellIndex = kNotFound;
};
