/*
 * Runs the application's idle pass from two triggers, the dispatcher's signal before it blocks and
 * a repeating timer. Both call Pump, whose checks for re-entry, spacing and idleness decide
 * whether the pass happens.
 */
#include "platform/events/SCIdlePump.h"

#include "core/services/app/SVApp.h"
#include "core/services/events/SVEvent.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <exception>
#include <iostream>

SCIdlePump::SCIdlePump() : mContext(std::make_unique<QObject>()), mSinceLastPass(std::make_unique<QElapsedTimer>()) {
    // With mContext as receiver, destroying it also ends the connection, so the captured this is
    // not used after the pump is gone.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, mContext.get(), [this] { Pump(); });
    mBackstop = new QTimer(mContext.get());
    mBackstop->setInterval(kBackstopMs);
    QObject::connect(mBackstop, &QTimer::timeout, mContext.get(), [this] { Pump(); });
    mBackstop->start();
}

SCIdlePump::~SCIdlePump() = default;

bool SCIdlePump::Pump() {
    if (mInPass)
        return false;
    // Spacing counts from the start of the last pass that ran; refused attempts do not restart it.
    // After a pass of 70 ms the next one may follow at once.
    if (mSinceLastPass->isValid() && mSinceLastPass->elapsed() < kSpacingMs)
        return false;
    SVApp* app = SVApp::GetInstance();
    if (!app || !SVEvent::IsIdle())
        return false;
    mInPass = true;
    mSinceLastPass->start();
    try {
        app->DoIdle();
    } catch (const std::exception& e) {
        std::cerr << "Idle pass exception: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Idle pass unknown exception" << std::endl;
    }
    mInPass = false;
    return true;
}
