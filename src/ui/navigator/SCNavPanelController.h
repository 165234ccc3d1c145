#pragma once

#include <QPointer>

#include <string>
#include <vector>

class QObject;
class QWidget;
class SVDynamic;

// The base of every navigator panel: the table panels of the scenes, script notes, characters and
// tags, and the panes under them. A panel builds its widgets in code and hands the ones it owns
// to AdoptTopLevel; they go with the panel, also after the window has put them into its
// splitters. Main thread only.
class SCNavPanelController {
public:
    SCNavPanelController() = default;
    SCNavPanelController(const SCNavPanelController&) = delete;
    SCNavPanelController& operator=(const SCNavPanelController&) = delete;
    // Deletes the adopted objects that still exist.
    virtual ~SCNavPanelController();

    // The panel's root widget.
    virtual QWidget* GetView() = 0;
    // A table panel filters its table by the one text; the base does nothing.
    virtual void SetFilterText(const std::string& text);
    // A pane gives the focus to the control the writer types into first; the base does nothing.
    virtual void FocusFirstControl(QWidget* window);
    // A pane brings its controls up to date; the base does nothing.
    virtual void RefreshControls();
    // The table model of a table panel; null for a pane (the base).
    virtual SVDynamic* GetDynamic() { return nullptr; }

protected:
    // The panel owns the object from now on (its top-level widgets, their helpers).
    void AdoptTopLevel(QObject* object);

private:
    std::vector<QPointer<QObject>> mTopLevelObjects;
};
