#pragma once

#include "core/kernel/SVAbstractSingleton.h"

struct SVNavTagCtlrSettings;

// The navigator's tags pane as the tag display reaches it.
class SVTagsPaneInterface {
public:
    SVTagsPaneInterface() = default;
    SVTagsPaneInterface(const SVTagsPaneInterface&) = delete;
    SVTagsPaneInterface& operator=(const SVTagsPaneInterface&) = delete;
    virtual ~SVTagsPaneInterface() = default;

    // Selects the rows of the settings in the pane's tables.
    virtual void ApplySettings(const SVNavTagCtlrSettings& settings) = 0;
    // Reloads the pane's tables from the tag lists.
    virtual void TagDataChanged() = 0;
};

// The navigator as the tag display asks it: the navigator installs its hook when it is made.
// Without one the tags pane is not shown.
class SVTagsPaneHook : public SVAbstractSingleton<SVTagsPaneHook> {
public:
    // Whether the navigator window is shown with its "Tags" tab open.
    virtual bool IsTagsNavigatorShown() const = 0;
    // The palette's current bottom pane when it is the tags pane; else null.
    virtual SVTagsPaneInterface* GetNavTagsController() const = 0;
};
