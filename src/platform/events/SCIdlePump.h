#pragma once

#include <memory>

class QElapsedTimer;
class QObject;
class QTimer;

// Qt has no idle callback: the pump gives the application its idle pass (SVApp::DoIdle) each
// time the main event loop is about to wait, at most once per spacing, and from a backstop
// timer while the loop stays busy. A pass runs only while the writer is idle (SVEvent::IsIdle)
// and an application object exists; one that comes back in from inside a pass is skipped. A
// failing pass is written to standard error. Made on the main thread after the application.
class SCIdlePump {
public:
    static constexpr int kSpacingMs = 50;
    static constexpr int kBackstopMs = 100;

    SCIdlePump();
    ~SCIdlePump();
    SCIdlePump(const SCIdlePump&) = delete;
    SCIdlePump& operator=(const SCIdlePump&) = delete;

    // One chance of an idle pass; answers whether one ran.
    bool Pump();

private:
    std::unique_ptr<QObject> mContext;
    std::unique_ptr<QElapsedTimer> mSinceLastPass;
    QTimer* mBackstop = nullptr;
    bool mInPass = false;
};
