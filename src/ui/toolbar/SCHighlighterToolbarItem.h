#pragma once

#include "core/services/notify/SVObserver.h"

#include <QIcon>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QSplitter;
class QToolButton;
class QWidget;
class SCCommandRoad;
class SVColor;

// The highlighter control of the document toolbar and what it owns: a container of two buttons
// side by side whose divider cannot be dragged. The action button applies the current highlight
// colour (command 1464 through the road); the options button pops the highlight colour menu (the
// palette colours and "Custom...") up at the container's left edge, just under it. The overflow
// menu item (what the toolbar's overflow shows) has the colour menu as its sub-menu.
//
// The action button shows the current highlight colour: for the no-colour value the image of a
// crossed-out rectangle ("rectangle.slash") in black, otherwise a filled rectangle
// ("rectangle.fill") in the colour. It follows "Highlighter Color Changed" from SetUp until
// ShutDown (or its end). Main thread only.
class SCHighlighterToolbarItem : public QObject, public SVObserver {
    Q_OBJECT
public:
    static constexpr int kHighlightCommand = 1464;
    static constexpr char kHighlighterColorChanged[] = "Highlighter Color Changed";
    // The image names the action button's "imageName" property takes.
    static constexpr char kNoColorImage[] = "rectangle.slash";
    static constexpr char kColorImage[] = "rectangle.fill";

    explicit SCHighlighterToolbarItem(SCCommandRoad& road, QObject* parent = nullptr);
    ~SCHighlighterToolbarItem() override;

    QAction* GetHighlighterOverflowMenuItem() const { return mOverflowItem; }
    QMenu* GetHighlighterMenu() const { return mMenu; }
    QWidget* GetContainerView() const { return mContainer; }
    QToolButton* GetHighlightAction() const { return mHighlightAction; }
    QToolButton* GetHighlightColorOptions() const { return mColorOptions; }
    // The action the action button runs (1464).
    QAction* GetHighlightCommand() const { return mHighlightCommand; }

    void SetUp();
    void ShutDown();
    void UpdateHighlightButtonColor();
    void ShowOptions();
    // Where ShowOptions pops the menu up, in global co-ordinates.
    QPoint OptionsPoint() const;

    void Notify(const SVNotification& notification) override;

    // The images of the action button, drawn for the colour.
    static QIcon NoColorIcon();
    static QIcon ColorIcon(const SVColor& color);

private:
    SCCommandRoad& mRoad;
    QPointer<QWidget> mContainer;
    QSplitter* mSplitter;
    QToolButton* mHighlightAction;
    QToolButton* mColorOptions;
    QAction* mHighlightCommand;
    QMenu* mMenu;
    QAction* mOverflowItem;
    bool mObserving = false;
};
