#pragma once

#include "platform/documents/SCDocument.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

// The observable stand-in of one open platform document towards the interface: its title, the
// elements of a script document with an active text panel (each a map with "description", the
// element's name, and "find", whether the find choices select it), and whether a text panel is
// active. Each property announces its changes through its signal, which bindings connect to.
// The document is not owned: it clears the proxy before it goes, and from then on the proxy
// answers as for no document (empty title, no elements, no active panel).
class SCDocumentProxyObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ GetTitle NOTIFY titleChanged)
    Q_PROPERTY(QVariantList elements READ GetElements NOTIFY elementsChanged)
    Q_PROPERTY(bool textPanelActive READ IsTextPanelActive NOTIFY textPanelActiveChanged)
    Q_PROPERTY(bool available READ IsAvailable)

public:
    // Stores the document and lists its elements.
    explicit SCDocumentProxyObject(SCDocument* document);
    ~SCDocumentProxyObject() override;

    SCDocument* GetDocument() const { return mDocument; }
    // Whether the document is still set.
    bool IsAvailable() const { return mDocument != nullptr; }
    void ClearDocument() { mDocument = nullptr; }

    // The document's title; empty without a document.
    QString GetTitle() const;
    // Announces a change of the title.
    void UpdateTitle();

    // Lists the elements again and announces the change: empty, then for a document whose view
    // has an active text panel each of its elements in list order.
    void UpdateElements();
    const std::vector<SCDocument::ProxyElement>& GetElementList() const { return mElements; }
    QVariantList GetElements() const;
    // Empties the array, then adds for a script document each paragraph of its active text that
    // carries a data string of the kind, as a map with "description" (the string) and "offset"
    // (the paragraph's text offset).
    void CopyParDataType(int kind, QVariantList& array) const;

    // Whether the document's view has an active text panel; false without a document.
    bool IsTextPanelActive() const;
    // Announces a change of IsTextPanelActive.
    void UpdateTextPanelActive();

Q_SIGNALS:
    void titleChanged();
    void elementsChanged();
    void textPanelActiveChanged();

private:
    SCDocument* mDocument;
    std::vector<SCDocument::ProxyElement> mElements;
};

namespace sv::platform {
// The proxy of a new document.
std::unique_ptr<SCDocumentProxyObject> CreateDocumentProxy(SCDocument& document);
// The document goes: its proxy forgets it, stops being the application's active document when it
// was, and is deleted.
void ReleaseDocumentProxy(std::unique_ptr<SCDocumentProxyObject> proxy);
} // namespace sv::platform
