#pragma once

#include "platform/commands/SCResponder.h"
#include "ui/panes/KWCollectionView.h"

class SVScenePane;

// The grid of a scene pane in a script window: taking the focus tells the window which pane is
// active ("Pane Activated"), and in the responder chain the pane's controller comes right after
// it.
class SCCollectionView : public KWCollectionView, public SCResponder {
    Q_OBJECT
public:
    explicit SCCollectionView(QWidget* parent = nullptr);

    SVScenePane* GetScenePane() const { return mScenePane; }
    void SetScenePane(SVScenePane* pane) { mScenePane = pane; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    SVScenePane* mScenePane = nullptr;
};
