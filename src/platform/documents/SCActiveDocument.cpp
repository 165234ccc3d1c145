/*
 * Holds a single proxy pointer it does not own; Set and Clear both end in Store, which replaces it
 * before signalling.
 */
#include "platform/documents/SCActiveDocument.h"

SCActiveDocument::~SCActiveDocument() = default;

void SCActiveDocument::Set(SCDocumentProxyObject* proxy) {
    if (proxy != mProxy)
        Store(proxy);
}

void SCActiveDocument::Clear() { Store(nullptr); }

void SCActiveDocument::Store(SCDocumentProxyObject* proxy) {
    SCDocumentProxyObject* const previous = mProxy;
    mProxy = proxy;
    Q_EMIT activeDocumentChanged(previous, proxy);
}
