#pragma once

#include "ui/textview/SCView.h"

#include <memory>

class SCScenePane;
class SCSceneViewController;
class SVDocument;
class SVScenePane;
class SVScript;

// The panel view of a script window that shows a scene pane: it holds the scene view's controller
// (whose grid is its widget) and the pane it made over that grid. Main thread only.
class SCSceneView : public SCView {
public:
    SCSceneView(std::unique_ptr<SCSceneViewController> controller, SVDocument* document);
    ~SCSceneView() override;

    // Makes the pane of the kind over the grid for the script: the outline (kind 2) or the index
    // cards (kind 3); false for any other kind.
    bool CreatePane(int kind, SVScript* script);

    int GetPanelType() const override;
    SVDisplayPane* GetPane() const override;
    bool IsFocused() const override;
    SCScenePane* GetScenePane() const { return mPane.get(); }
    SVScenePane* GetDisplayScenePane() const;
    SCSceneViewController& GetController() const { return *mController; }

protected:
    bool TakeFocus() override;

private:
    std::unique_ptr<SCSceneViewController> mController;
    std::unique_ptr<SCScenePane> mPane;
    SVDocument* mDocument;
};

namespace sv::ui {
// Makes script windows show the outline as their panel type 2 and the index cards as type 3.
void InstallScenePanels();
} // namespace sv::ui
