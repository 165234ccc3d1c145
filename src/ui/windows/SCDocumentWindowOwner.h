#pragma once

#include <QObject>
#include <QPointer>

class SCScrivoraDocumentWindow;

// What a document window object asks of the controller that owns its Qt window: the window
// (null before it is made and once it is gone) and whether it is closing. The document window
// controllers derive from it; the controller turns the flag on when its window starts to close
// and never off again. Main thread only.
class SCDocumentWindowOwner : public QObject {
    Q_OBJECT
public:
    explicit SCDocumentWindowOwner(QObject* parent = nullptr);
    ~SCDocumentWindowOwner() override;

    SCScrivoraDocumentWindow* GetMainWindow() const { return mWindow.data(); }
    virtual bool IsClosing() const { return mClosing; }

protected:
    void SetMainWindow(SCScrivoraDocumentWindow* window);
    void SetClosing() { mClosing = true; }

private:
    QPointer<SCScrivoraDocumentWindow> mWindow;
    bool mClosing = false;
};
