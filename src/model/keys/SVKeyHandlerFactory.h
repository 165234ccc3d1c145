#pragma once

#include <memory>

class SVKeyEvent;
class SVKeyHandler;
class SVNavigationKeyHandlerFactory;
class SVTextPane;

// The key handler factory of the small text panes: the navigation keys (arrows, Home, End, Page
// Up and Page Down) go to the navigation factory, every other key to the pane's own key handling
// (SVTextCharacterKeyHandler). It owns the navigation factory.
class SVKeyHandlerFactory {
public:
    explicit SVKeyHandlerFactory(std::unique_ptr<SVNavigationKeyHandlerFactory> navigation);
    SVKeyHandlerFactory(const SVKeyHandlerFactory&) = delete;
    SVKeyHandlerFactory& operator=(const SVKeyHandlerFactory&) = delete;
    virtual ~SVKeyHandlerFactory();

    // A new handler for the event on the pane, owned by the caller.
    virtual std::unique_ptr<SVKeyHandler> CreateKeyHandler(SVTextPane* pane, const SVKeyEvent& event);

    SVNavigationKeyHandlerFactory* GetNavigationFactory() const { return mNavigation.get(); }

    // Whether the key is one of the eight the navigation factory answers.
    static bool IsNavigationKey(const SVKeyEvent& event);

private:
    std::unique_ptr<SVNavigationKeyHandlerFactory> mNavigation;
};
