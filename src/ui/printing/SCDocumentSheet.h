#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QDialog;
class QString;
class SVDocument;

// Ties a sheet to the window of its document. The sheet's dialog is a window-modal child of the
// document's Qt window; the window is held by a QPointer and by its window object's lifetime.
// Once the window closes (hidden by the program, not minimised), or its window object begins to go, the sheet ends as Cancel,
// and from then on IsDocumentThere answers false, so that nothing is written to a document that
// is gone. The object is a child of the dialog.
class SCDocumentSheet : public QObject {
    Q_OBJECT
public:
    static constexpr int kCancelled = 0;
    static constexpr int kConfirmed = 1;

    // A new sheet dialog on the window: window-modal, with its object name and title, deleted
    // once it has ended.
    static QDialog* NewDialog(QWidget* window, const QString& name, const QString& title);
    // The Qt window the document's sheets stand on; null when the document has no available
    // window (or there is no display manager of this platform).
    static QWidget* FindWindowFor(const SVDocument* document);

    // Watches the document's window for the dialog; `cancel` ends the sheet as Cancel.
    SCDocumentSheet(QDialog& dialog, const SVDocument* document, std::function<void()> cancel);
    ~SCDocumentSheet() override;

    // The document's window was found and is still there, open, with its window object alive.
    bool IsDocumentThere() const;
    // Ends the sheet with the code (kConfirmed or kCancelled), the first time only.
    void End(int returnCode);
    QWidget* GetWindow() const { return mWindow; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EndAsCancel();

    QPointer<QWidget> mWindow;
    std::weak_ptr<const void> mLifetime;
    QDialog& mDialog;
    std::function<void()> mCancel;
    bool mClosed = false;
    bool mEnded = false;
};
