#pragma once

#include <QSize>
#include <QToolBar>

// The toolbar of a document window. Its display mode (icons, text, both) is the buttons' tool
// button style and its size mode the icon size; changing either, or showing or hiding the
// toolbar, redraws every open document's window that is shown. It never takes the keyboard focus.
// There is no customisation palette: the toolbar's items are fixed by the menu table.
class SCDocumentToolbar : public QToolBar {
    Q_OBJECT
public:
    static constexpr char kObjectName[] = "Document Toolbar";

    explicit SCDocumentToolbar(QWidget* parent = nullptr);

    void SetDisplayMode(Qt::ToolButtonStyle style);
    void SetSizeMode(const QSize& iconSize);
    void setVisible(bool visible) override;

    // Asks every shown document window for a redraw.
    static void RedrawAllOpenedWindows();
};
