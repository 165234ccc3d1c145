/*
 * Tests the condition once before any nested loop is made, so a condition that already holds
 * dispatches no events; otherwise the timer's callback, running inside the loop, ends it.
 */
#include "platform/loop/SCMainLoopPump.h"

#include <QEventLoop>
#include <QTimer>

#include <memory>

void SCMainLoopPump::RunUntil(const std::function<bool()>& done, bool allowIdle) {
    if (done())
        return;
    QEventLoop loop;
    QTimer test;
    test.setInterval(allowIdle ? kIdleTestMs : 0);
    QObject::connect(&test, &QTimer::timeout, &loop, [&] {
        if (done()) {
            test.stop();
            loop.quit();
        }
    });
    test.start();
    loop.exec();
}

void sv::platform::InstallMainLoopPump() { SVMainLoopPump::GetInstance(std::make_unique<SCMainLoopPump>()); }
