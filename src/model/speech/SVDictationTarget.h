#pragma once

// What a spoken command needs of the view that took the dictation: the Enter and Tab keys
// performed on its text as if typed (with the element flow and the reading of the key for
// accessibility). The script view implements it. Main thread only.
class SVDictationTarget {
public:
    virtual ~SVDictationTarget() = default;

    virtual void InsertNewline() = 0;
    virtual void InsertTab() = 0;
};
