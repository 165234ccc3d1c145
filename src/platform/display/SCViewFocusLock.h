#pragma once

class QWidget;

// Brackets a view's event handler. Qt draws only inside paint events, with a painter of its
// own, so there is no drawing focus to lock or unlock here: the scope does nothing, and the
// handlers that open one run unchanged.
class SCViewFocusLock {
public:
    explicit SCViewFocusLock(QWidget*) {}
    ~SCViewFocusLock() = default;
    SCViewFocusLock(const SCViewFocusLock&) = delete;
    SCViewFocusLock& operator=(const SCViewFocusLock&) = delete;
};
