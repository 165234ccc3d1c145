#pragma once

#include "model/keys/SVNavigationKeyHandlerFactory.h"

// The navigation key table. The preference "Navigation Keys Mimic Word" (default on, read at
// every key) chooses the word-processor table or the platform table. Command is the event's
// command flag (Ctrl on this platform), Option its option flag (Alt).
class SCNavigationKeyHandlerFactory : public SVNavigationKeyHandlerFactory {
public:
    static constexpr char kMimicWordPreference[] = "Navigation Keys Mimic Word";

    std::unique_ptr<SVKeyHandler> CreateKeyHandler(SVTextPane* pane, const SVKeyEvent& event) override;
    std::unique_ptr<SVKeyHandler> CreateRightArrowHandler(const SVKeyEvent& event, SVTextPane* pane) override;
    std::unique_ptr<SVKeyHandler> CreateLeftArrowHandler(const SVKeyEvent& event, SVTextPane* pane) override;
    std::unique_ptr<SVKeyHandler> CreateUpArrowHandler(const SVKeyEvent& event, SVTextPane* pane) override;
    std::unique_ptr<SVKeyHandler> CreateDownArrowHandler(const SVKeyEvent& event, SVTextPane* pane) override;
    std::unique_ptr<SVKeyHandler> CreateHomeHandler(const SVKeyEvent& event, SVTextPane* pane) override;
    std::unique_ptr<SVKeyHandler> CreateEndHandler(const SVKeyEvent& event, SVTextPane* pane) override;
    std::unique_ptr<SVKeyHandler> CreatePageUpHandler(const SVKeyEvent& event, SVTextPane* pane) override;
    std::unique_ptr<SVKeyHandler> CreatePageDownHandler(const SVKeyEvent& event, SVTextPane* pane) override;
    bool MimicsWord() const override;
};
