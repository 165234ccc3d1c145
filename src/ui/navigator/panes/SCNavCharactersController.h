#pragma once

#include "model/navigator/characters/SVNavCharactersController.h"
#include "ui/navigator/SCNavPanelController.h"

#include <memory>

class SCNavCharactersViewController;

// The characters pane under the navigator's characters table: the pane model with its controls.
// It follows the trait and table notifications to refill its menus.
class SCNavCharactersController : public SCNavPanelController, public SVNavCharactersController {
public:
    SCNavCharactersController();
    ~SCNavCharactersController() override;

    QWidget* GetView() override;
    void RefreshControls() override;
    // The charts and the heading after the model's refresh.
    void RefreshData() override;
    void StartObserving() override;
    void Notify(const SVNotification& notification) override;
    void SetEnabled(bool enabled) override;

    SCNavCharactersViewController& GetViewController() const { return *mViewController; }

private:
    std::unique_ptr<SCNavCharactersViewController> mViewController;
};
