#pragma once

#include "platform/documents/SCDocumentProxyObject.h"

#include <QObject>

// The application's active document as the interface observes it: the proxy of the document in
// front, kept by the application delegate. Every store that changes it, and every clearing,
// announces the old and the new proxy.
class SCActiveDocument : public QObject {
    Q_OBJECT
    Q_PROPERTY(SCDocumentProxyObject* activeDocument READ Get NOTIFY activeDocumentChanged)

public:
    SCActiveDocument() = default;
    ~SCActiveDocument() override;

    // Null when no document is active.
    SCDocumentProxyObject* Get() const { return mProxy; }
    // Stores the proxy when it differs from the stored one.
    void Set(SCDocumentProxyObject* proxy);
    // Stores null.
    void Clear();

Q_SIGNALS:
    void activeDocumentChanged(SCDocumentProxyObject* previous, SCDocumentProxyObject* current);

private:
    void Store(SCDocumentProxyObject* proxy);

    SCDocumentProxyObject* mProxy = nullptr;
};
