#pragma once

#include "core/services/events/SVTimeHandler.h"
#include "ui/windows/views/SCTextView.h"

// The one view of a rich-text window: a text view without platform document whose ruler is
// refreshed on every tick of the core's time handlers (every 2.5 seconds), so that it follows
// the text whatever changed it.
class SCRTView : public SCTextView, public SVTimeHandler {
public:
    static constexpr int kRulerRefreshInterval = 2500;

    explicit SCRTView(std::unique_ptr<SCGalleyTextViewController> controller);
    ~SCRTView() override;

    int GetPanelType() const override { return kScriptPanel; }
    bool IsRichTextView() const override { return true; }
    // The ruler of the controller's ruler view redraws from the text.
    void RefreshRuler() override;
    void DoTimeTask() override { RefreshRuler(); }
};
