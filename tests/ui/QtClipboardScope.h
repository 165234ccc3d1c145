#pragma once

#include "core/services/display/SVClipboardImp.h"
#include "platform/display/SCClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <memory>

// The system clipboard (Qt's, offscreen) as the program's clipboard while it lives, empty at
// the start and at the end; afterwards the clipboard singleton is reset.
class QtClipboardScope {
public:
    QtClipboardScope()
    {
        SVClipboardImp::GetInstance(std::make_unique<SCClipboard>());
        QGuiApplication::clipboard()->clear();
    }
    ~QtClipboardScope()
    {
        QGuiApplication::clipboard()->clear();
        SVClipboardImp::Reset();
    }
    QtClipboardScope(const QtClipboardScope&) = delete;
    QtClipboardScope& operator=(const QtClipboardScope&) = delete;

    static QString Text() { return QGuiApplication::clipboard()->text(); }
};
