#pragma once

#include <string>

class QWidget;
class SVNavBottomPaneController;

// A panel the navigator's content shows: its root view and what the navigator asks of it.
class SCNavPanelBase {
public:
    SCNavPanelBase() = default;
    SCNavPanelBase(const SCNavPanelBase&) = delete;
    SCNavPanelBase& operator=(const SCNavPanelBase&) = delete;
    virtual ~SCNavPanelBase() = default;

    virtual QWidget* GetView() = 0;
    virtual void ApplyFilter(const std::string& /*text*/) {}
    virtual void FocusEditor() {}
    virtual void UpdateControls() {}
    // The panel seen as a bottom pane; null for a table panel.
    virtual SVNavBottomPaneController* GetBottomPane() { return nullptr; }
};
