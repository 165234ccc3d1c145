#pragma once

#include <QCoreApplication>
#include <QEventLoop>

#include <atomic>
#include <thread>

// Runs the work on a thread of its own (a later start of the program, which blocks on its
// socket) while this thread serves its events (the running program's instance channel), then
// a few turns more for the last acknowledgements and the messages they queued.
template <typename Work>
void ServeWhile(Work work) {
    std::atomic<bool> done = false;
    std::thread thread([&] {
        work();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    thread.join();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
