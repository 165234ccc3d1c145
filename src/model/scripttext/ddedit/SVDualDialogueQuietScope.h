#pragma once

class SVSPText;

// Edits made while a dual dialogue is opened for editing in place or closed again are not the
// writer's: while the scope lasts the text's lock flag is set (the document does not take them
// as a modification), revision mode is off and change tracking suspended. Each is restored on
// exit to what it was, in the order tracker, revision mode (then the selection is clamped into
// the text), lock flag, so nested scopes compose.
class SVDualDialogueQuietScope {
public:
    explicit SVDualDialogueQuietScope(SVSPText& text);
    ~SVDualDialogueQuietScope();
    SVDualDialogueQuietScope(const SVDualDialogueQuietScope&) = delete;
    SVDualDialogueQuietScope& operator=(const SVDualDialogueQuietScope&) = delete;

private:
    SVSPText& mText;
    bool mLockFlag = false;
    bool mRevisionMode = false;
    bool mSuspended = false;
};
