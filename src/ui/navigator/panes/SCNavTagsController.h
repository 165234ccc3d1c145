#pragma once

#include "model/navigator/tags/SVNavTagsController.h"
#include "ui/navigator/SCNavPanelController.h"

#include <memory>

class SCNavTagsViewController;

// The tags pane under the navigator's tags and scenes tables: the pane model with its controls.
class SCNavTagsController : public SCNavPanelController, public SVNavTagsController {
public:
    static constexpr char kTagModeChanged[] = "Tag Mode Changed";

    SCNavTagsController();
    ~SCNavTagsController() override;

    QWidget* GetView() override;
    void RefreshControls() override;
    void Notify(const SVNotification& notification) override;
    void Refresh() override;
    void SetHeadingEnabled(bool enabled) override;
    void SetHeadingText(const std::string& text) override;
    SVNavTagCtlrSettings GetSettings() const override;
    void ApplySettings(const SVNavTagCtlrSettings& settings) override;
    void ReloadCategories() override;
    // Reloads the tables, lets the navigator rebuild its column menu and posts "Tag Manager Data
    // Changed".
    void TagDataChanged() override;
    // "Choose File" with the prompt "Import", offering script documents and templates.
    SVFileSpec ChooseImportFile() override;
    void ReloadTagLists();

    int GetCategoryRow() const;
    int GetSceneTagRow() const;
    int GetScriptTagRow() const;
    SCNavTagsViewController& GetViewController() const { return *mViewController; }

private:
    std::unique_ptr<SCNavTagsViewController> mViewController;
    bool mHeadingEnabled = false;
};
