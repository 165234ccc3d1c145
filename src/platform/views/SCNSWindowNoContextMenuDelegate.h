#pragma once

#include <QObject>

#include <memory>

class SCNSTextView;
class QWidget;

// Gives every text field of the windows it is attached to the field editor's manners: no context
// menu on a right click, and "Text begin editing" / "Text finished editing" posted when a field
// takes or leaves the focus. It watches the window's widgets, those added later too. The find and
// spelling windows, the navigator and the dialogs' window controllers keep one.
class SCNSWindowNoContextMenuDelegate : public QObject {
    Q_OBJECT
public:
    explicit SCNSWindowNoContextMenuDelegate(QObject* parent = nullptr);
    ~SCNSWindowNoContextMenuDelegate() override;

    void Attach(QWidget& window);
    // The one field editor, for every window and every object.
    SCNSTextView* WindowWillReturnFieldEditor(QWidget* window, QObject* object) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QObject& object);

    std::unique_ptr<SCNSTextView> mFieldEditor;
};
