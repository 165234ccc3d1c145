#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"
#include "ui/boards/items/SCItemBoxControl.h"
#include "ui/fields/SCItemControlHost.h"

#include <QRect>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

class SCItemBoxHost;
class SVAutoSpellCheckerProvider;
class SVBaseToken;
class SVBoardScript;
class SVGalleyScrapText;
class SVItem;
class SVListItem;
template <class Control>
class SVAttributeValueChangeNotificationHandler;
struct SVLabelSpec;

// The in-place editor of one board item: a child of the board view's viewport over the item's
// rectangle that draws the item through the item's own drawing and hosts the item's labels as
// controls bound to the list item's attributes (a one-line field for kind 1, a read-only one for
// kind 0, a Galley text control for kind 2; kind -1 is only watched). It edits the list item
// directly; each finished edit asks its token ("SetListItemString", "SetListItemScrap") first, and
// a refused one puts the attribute's value from before the edit back.
//
// The item and its list item are held weakly: once the item is gone every operation does nothing
// and answers neutrally. Presses outside the item's hit region are ignored, so they reach the
// viewport beneath; presses on the body are handed to the board view (selection, dragging, double
// clicks), and a click on an editable label of an edited item starts editing it. Hovering sets the
// cursor from the boundary rectangles of the item's edges and labels. Tab and Backtab go round the
// editable controls. Its palette is a fixed light one, whatever the theme. Main thread only.
class SCItemBox : public QWidget, public SCItemControlHost {
    Q_OBJECT

public:
    // The boundary bits of the areas (as the board's boundary).
    static constexpr int kBoundaryControl = 1;
    static constexpr int kBoundaryBody = 4;
    static constexpr int kBoundaryMargin = 10;
    // A selection nobody resolved (start 0x7fffffff, end 0).
    static constexpr int kUnresolvedSelection = 0x7fffffff;

    SCItemBox(const std::weak_ptr<SVItem>& item, const std::weak_ptr<SVListItem>& listItem, SCItemBoxHost* host,
              QWidget* parent);
    ~SCItemBox() override;

    // The one-line controls come from the maker the dialogs' controls install; without one the
    // box makes none.
    static void SetTextControlMaker(SCItemTextControlMaker maker);
    static const SCItemTextControlMaker& GetTextControlMaker();

    // Builds the controls; the spelling provider checks the rich-text ones (null: no checking).
    void initializeWithSpellingProvider(SVAutoSpellCheckerProvider* provider);
    // The frame and the controls in step with the item; a box on the view (attached) is hidden
    // exactly when the item is.
    void synchToData(bool force);
    void setAttached(bool attached) { mAttached = attached; }
    bool isAttached() const { return mAttached; }

    // ---- queries ----
    SVGenericRect<int> itemRect() const;
    bool hasItem() const { return !mItem.expired(); }
    std::weak_ptr<SVItem> item() const { return mItem; }
    SVUUID getID() const;
    SVBoardScript* getScript() const;
    // std::runtime_error "Cannot get Subscriber ID: Board does not exist!" without a board.
    SVUUID getBoardSubscriberId() const;
    SCItemBoxControl* controlForAttributeName(const std::string& name) const;
    SCItemBoxControl* controlForID(int id) const;
    bool isSelected() const;
    bool hasFocus() const;
    bool isMarkedForRemove() const;
    int editControlID() const;
    bool isEditing() const { return editControlID() != -1; }
    bool isResizable() const;
    bool isDraggable() const;
    // The OR of the boundary bits of the areas holding the point (in the box).
    int boundaryForPoint(const QPoint& point);
    const std::vector<std::unique_ptr<SCItemBoxControl>>& controls() const { return mControls; }

    // ---- editing ----
    // The point in the viewport: the control under it becomes the item's active one when it is
    // editable.
    bool editAtPoint(const QPoint& viewportPoint);
    void controlBeganEditing(int controlID) override;
    void controlEndedEditing(QWidget* control, bool tabEnter, bool backtab) override;
    void prepareUndoForItemControl(QWidget* control, SVUndoable* undoable) override;
    // The token of the control's edit with its present value; null when there is none to ask.
    std::unique_ptr<SVBaseToken> allowTokenRequest(const SCItemBoxControl& control) const;
    SCItemBoxControl* focusOnControl();
    void setSelectionOfFocusedControl(const SVGenericRange<int>& range);
    void clearEditId();
    // The controls at their labels' frames, hidden when a frame is empty.
    void updateControls();
    void invalidateTrackingAreas() { mShouldUpdateTrackingAreas = true; }
    void updateTrackingAreas();

    // The attribute watchers' calls (the attributes without a control).
    bool respondToWillSave() const { return false; }
    void applyValue() {}
    void updateDisplay();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Area {
        QRect rect;
        int boundary;
    };
    // What an edit started from, put back when its token is refused.
    struct EditStart {
        std::string keyName;
        std::string text;
        std::shared_ptr<SVGalleyScrapText> rich;
    };

    double scale() const;
    // The rectangle of board units (in the item) as box pixels, and back.
    QRect toBox(const SVGenericRect<int>& rect) const;
    SVGenericPoint<int> toItem(const QPoint& point) const;
    // Where the board rectangle lies in the box's parent.
    QRect frameOf(const SVGenericRect<int>& rect) const;
    bool insideHitRegion(const QPoint& point) const;
    void addControl(const std::string& name, const SVLabelSpec& label, const std::shared_ptr<SVItem>& item,
                    const std::shared_ptr<SVListItem>& listItem, SVAutoSpellCheckerProvider* provider);
    SCItemBoxControl* controlOfWidget(const QWidget* widget) const;
    void rememberEditStart(const SCItemBoxControl& control);
    void restoreEditStart(const SCItemBoxControl& control);
    void addAreas(const std::shared_ptr<SVItem>& item, int location, int margin);
    void hover(const QPoint& point);
    void forward(QMouseEvent* event);

    std::weak_ptr<SVItem> mItem;
    std::weak_ptr<SVListItem> mListItem;
    SCItemBoxHost* mHost;
    std::vector<std::unique_ptr<SCItemBoxControl>> mControls;
    std::vector<std::unique_ptr<SVAttributeValueChangeNotificationHandler<SCItemBox>>> mObservers;
    std::vector<Area> mAreas;
    std::map<int, EditStart> mEditStarts;
    bool mShouldUpdateTrackingAreas = true;
    bool mPressForwarded = false;
    bool mEnding = false;
    bool mClosing = false;
    bool mAttached = false;
};
