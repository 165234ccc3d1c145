#pragma once

// One key action of a text pane: made by the pane's key handler factory for one key event, run
// once and deleted by whoever asked the factory for it.
class SVKeyHandler {
public:
    SVKeyHandler() = default;
    SVKeyHandler(const SVKeyHandler&) = delete;
    SVKeyHandler& operator=(const SVKeyHandler&) = delete;
    virtual ~SVKeyHandler() = default;

    // True when the key was consumed.
    virtual bool HandleKey() = 0;
};

// The handler of a key that has no effect: it consumes nothing and changes nothing.
class SVNullKeyHandler : public SVKeyHandler {
public:
    bool HandleKey() override { return false; }
};
