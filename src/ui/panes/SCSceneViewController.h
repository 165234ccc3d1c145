#pragma once

#include <QObject>
#include <QPointer>

class SCCollectionView;
class SVScenePane;
class SVScript;

// Hosts a scene grid in a panel of a script window: it makes the grid (the view it controls),
// hands it the pane it shows, and takes Escape in it out of focus mode.
class SCSceneViewController : public QObject {
    Q_OBJECT
public:
    // The script is not kept.
    explicit SCSceneViewController(SVScript* script);
    ~SCSceneViewController() override;

    // The grid until its widget goes (the view that holds it deletes it).
    SCCollectionView* GetCollectionView() const { return mCollectionView.data(); }
    void SetCollectionView(SCCollectionView* view) { mCollectionView = view; }
    void SetDisplayPane(SVScenePane* pane);
    // Leaves the focus mode of the grid's script window; false when it was not in it.
    bool CancelOperation();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<SCCollectionView> mCollectionView;
};
