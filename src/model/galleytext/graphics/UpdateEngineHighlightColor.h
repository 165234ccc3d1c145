#pragma once

#include "core/services/notify/SVObserver.h"

// Stores the platform's current selection colour as the text engine's highlight fill, which
// every document's selection highlight is drawn with. Main thread only.
void UpdateEngineHighlightColor();

// Keeps the engine's highlight fill in step with the colour theme: sets it when made and again
// on every "Theme changed". The engine start-up keeps one while the engine runs.
class SVEngineHighlightFollower : public SVObserver {
public:
    SVEngineHighlightFollower();
    ~SVEngineHighlightFollower() override;
    SVEngineHighlightFollower(const SVEngineHighlightFollower&) = delete;
    SVEngineHighlightFollower& operator=(const SVEngineHighlightFollower&) = delete;

    void Notify(const SVNotification& notification) override;
};
