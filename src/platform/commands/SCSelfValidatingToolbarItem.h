#pragma once

// A toolbar item that is a control of its own (segments, a pop-up button), not one command: the
// road's coalesced pass asks it to validate itself instead of validating it as one action. The
// item's QAction in the toolbar (a QWidgetAction) derives from it.
class SCSelfValidatingToolbarItem {
public:
    SCSelfValidatingToolbarItem() = default;
    SCSelfValidatingToolbarItem(const SCSelfValidatingToolbarItem&) = delete;
    SCSelfValidatingToolbarItem& operator=(const SCSelfValidatingToolbarItem&) = delete;
    virtual ~SCSelfValidatingToolbarItem() = default;

    virtual void Validate() = 0;
};
