/*
 * Splits key events between the navigation factory and the character handler, and returns a new
 * handler either way.
 */
#include "model/keys/SVKeyHandlerFactory.h"

#include "core/services/events/SVEvent.h"
#include "model/keys/SVNavigationKeyHandlerFactory.h"
#include "model/keys/SVTextCharacterKeyHandler.h"

SVKeyHandlerFactory::SVKeyHandlerFactory(std::unique_ptr<SVNavigationKeyHandlerFactory> navigation)
    : mNavigation(std::move(navigation))
{
}

// Defined here, where the navigation factory's type is complete; the header only declares it, and
// the unique_ptr needs the full type to delete it.
SVKeyHandlerFactory::~SVKeyHandlerFactory() = default;

bool SVKeyHandlerFactory::IsNavigationKey(const SVKeyEvent& event)
{
    const SVKey key = event.GetKey();
    return key.IsArrowKey() || key.IsNavigationKey();
}

std::unique_ptr<SVKeyHandler> SVKeyHandlerFactory::CreateKeyHandler(SVTextPane* pane, const SVKeyEvent& event)
{
    // Without a navigation factory, arrows and the like go to the character handler too.
    if (mNavigation && IsNavigationKey(event))
        return mNavigation->CreateKeyHandler(pane, event);
    return std::make_unique<SVTextCharacterKeyHandler>(event, pane);
}
