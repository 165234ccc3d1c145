/*
 * Presents a document to the interface as Qt properties and reports changes by signals. Title and
 * panel state are read from the document on each call, while the elements are a copy that changes
 * only when UpdateElements runs. The two free functions begin and end a proxy's life and keep the
 * active-document holder from pointing at a deleted one.
 */
#include "platform/documents/SCDocumentProxyObject.h"

#include "platform/app/SCApp.h"
#include "platform/documents/SCActiveDocument.h"

#include <QVariantMap>

// The signal sent from here reaches nobody, since nothing can be connected yet.
SCDocumentProxyObject::SCDocumentProxyObject(SCDocument* document) : mDocument(document) { UpdateElements(); }

SCDocumentProxyObject::~SCDocumentProxyObject() = default;

QString SCDocumentProxyObject::GetTitle() const {
    return mDocument ? QString::fromStdString(mDocument->GetDisplayName()) : QString();
}

void SCDocumentProxyObject::UpdateTitle() { Q_EMIT titleChanged(); }

void SCDocumentProxyObject::UpdateElements() {
    mElements.clear();
    if (mDocument && mDocument->HasActiveTextPanel())
        mElements = mDocument->GetProxyElements();
    Q_EMIT elementsChanged();
}

QVariantList SCDocumentProxyObject::GetElements() const {
    QVariantList list;
    list.reserve(static_cast<qsizetype>(mElements.size()));
    for (const SCDocument::ProxyElement& element : mElements)
        list.append(QVariantMap{{QStringLiteral("description"), QString::fromStdString(element.description)},
                                {QStringLiteral("find"), element.find}});
    return list;
}

void SCDocumentProxyObject::CopyParDataType(int kind, QVariantList& array) const {
    array.clear();
    if (!mDocument)
        return;
    for (const SCDocument::ProxyParData& data : mDocument->CollectParData(kind))
        array.append(QVariantMap{{QStringLiteral("description"), QString::fromStdString(data.description)},
                                 {QStringLiteral("offset"), data.offset}});
}

bool SCDocumentProxyObject::IsTextPanelActive() const { return mDocument && mDocument->HasActiveTextPanel(); }

void SCDocumentProxyObject::UpdateTextPanelActive() { Q_EMIT textPanelActiveChanged(); }

namespace sv::platform {

std::unique_ptr<SCDocumentProxyObject> CreateDocumentProxy(SCDocument& document) {
    return std::make_unique<SCDocumentProxyObject>(&document);
}

void ReleaseDocumentProxy(std::unique_ptr<SCDocumentProxyObject> proxy) {
    if (!proxy)
        return;
    // Cleared first, because Clear below announces this proxy as the previous one and listeners
    // must not reach the dying document through it. The proxy itself is still alive while the
    // signal is sent.
    proxy->ClearDocument();
    const SCApp* app = SCApp::GetInstance();
    if (SCActiveDocument* active = app ? app->GetActiveDocumentHolder() : nullptr; active && active->Get() == proxy.get())
        active->Clear();
}

} // namespace sv::platform
