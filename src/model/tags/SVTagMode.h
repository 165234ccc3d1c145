#pragma once

// The process-wide tag state (main thread only): whether tagging is allowed at all, whether tag
// mode is on (tagged text shown, tagging commands active), and whether the first tag instance
// made after tag mode went on opens the navigator's table.
//
// SetTagMode and SetTaggingEnabled post "Tag Mode Changed" and redraw the front document.

bool IsTagModeOn();
// Nothing while tagging is disabled; otherwise sets tag mode and the open-navigator flag.
void SetTagMode(bool on);
void ToggleTagMode();
bool IsTaggingEnabled();
// Disabling switches tag mode off (the open-navigator flag stays).
void SetTaggingEnabled(bool on);
// Whether the next new tag instance opens the navigator; TakeOpenNavigatorOnce clears it.
bool IsOpenNavigatorOnceSet();
bool TakeOpenNavigatorOnce();

// Runs its scope with tag mode off (text undo, the format assistant, the reformat dialog). It
// switches silently, with the open-navigator flag off too, and puts both flags back at the end: a
// scope is not a change of tag mode the writer made, so it posts nothing and arms nothing.
class SVTagModeStackToggle {
public:
    SVTagModeStackToggle();
    virtual ~SVTagModeStackToggle();
    SVTagModeStackToggle(const SVTagModeStackToggle&) = delete;
    SVTagModeStackToggle& operator=(const SVTagModeStackToggle&) = delete;

private:
    bool mTagMode;
    bool mOpenNavigatorOnce;
};
