#pragma once

class SVSubject;

// What the core's services ask of a script: which subjects stand for it as senders (the script
// and its script text) and whether it has an update pending. The script model implements it.
class SVScriptInterface {
public:
    SVScriptInterface() = default;
    SVScriptInterface(const SVScriptInterface&) = default;
    SVScriptInterface& operator=(const SVScriptInterface&) = default;
    virtual ~SVScriptInterface() = default;

    // The script as the sender of its notifications.
    virtual SVSubject* GetScriptSubject() = 0;
    // Its script text as a sender; null when the script has no text.
    virtual SVSubject* GetScriptTextSubject() = 0;
    // The scene list must be rebuilt before it is trusted.
    virtual bool IsSceneListStale() const = 0;
    // The script's other pending update, set by its handling of document events.
    virtual bool IsUpdatePending() const = 0;
};
