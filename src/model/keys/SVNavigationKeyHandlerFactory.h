#pragma once

#include <memory>

class SVKeyEvent;
class SVKeyHandler;
class SVTextPane;

// Makes the handlers of the navigation keys of a text pane: one creator per key, chosen by the
// key; any other key gets a handler that does nothing.
class SVNavigationKeyHandlerFactory {
public:
    SVNavigationKeyHandlerFactory() = default;
    SVNavigationKeyHandlerFactory(const SVNavigationKeyHandlerFactory&) = delete;
    SVNavigationKeyHandlerFactory& operator=(const SVNavigationKeyHandlerFactory&) = delete;
    virtual ~SVNavigationKeyHandlerFactory() = default;

    virtual std::unique_ptr<SVKeyHandler> CreateKeyHandler(SVTextPane* pane, const SVKeyEvent& event) = 0;
    virtual std::unique_ptr<SVKeyHandler> CreateRightArrowHandler(const SVKeyEvent& event, SVTextPane* pane) = 0;
    virtual std::unique_ptr<SVKeyHandler> CreateLeftArrowHandler(const SVKeyEvent& event, SVTextPane* pane) = 0;
    virtual std::unique_ptr<SVKeyHandler> CreateUpArrowHandler(const SVKeyEvent& event, SVTextPane* pane) = 0;
    virtual std::unique_ptr<SVKeyHandler> CreateDownArrowHandler(const SVKeyEvent& event, SVTextPane* pane) = 0;
    virtual std::unique_ptr<SVKeyHandler> CreateHomeHandler(const SVKeyEvent& event, SVTextPane* pane) = 0;
    virtual std::unique_ptr<SVKeyHandler> CreateEndHandler(const SVKeyEvent& event, SVTextPane* pane) = 0;
    virtual std::unique_ptr<SVKeyHandler> CreatePageUpHandler(const SVKeyEvent& event, SVTextPane* pane) = 0;
    virtual std::unique_ptr<SVKeyHandler> CreatePageDownHandler(const SVKeyEvent& event, SVTextPane* pane) = 0;
    // Whether the word-processor key table is in use.
    virtual bool MimicsWord() const = 0;
};
