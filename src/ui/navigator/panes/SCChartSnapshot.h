#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>

class QTemporaryDir;
class QWidget;

// The characters pane's picture for the image viewer: the view as shown, framed, stored at 300
// pixels per inch as PNG in a folder of the user's own (made private, removed when the pane
// goes), under a name made safe from the document's title; exactly that file is opened.
class SCChartSnapshot {
public:
    static constexpr int kDotsPerMetre = 11811;

    using Opener = std::function<bool(const QUrl&)>;

    // Opens with the desktop's default application unless another opener is given.
    explicit SCChartSnapshot(Opener opener = {});
    ~SCChartSnapshot();
    SCChartSnapshot(const SCChartSnapshot&) = delete;
    SCChartSnapshot& operator=(const SCChartSnapshot&) = delete;

    // The view's picture with a frame of one pixel, at 300 pixels per inch.
    static QImage Capture(QWidget& view);
    // Writes the picture as "<title> - Inclusivity.png" and opens it; the path written, or
    // empty when the folder or the file could not be made.
    QString WriteAndOpen(QWidget& view, const std::string& title);
    void SetOpener(Opener opener) { mOpener = std::move(opener); }
    // The private folder; empty before the first snapshot.
    QString GetFolder() const;

private:
    bool EnsureFolder();

    Opener mOpener;
    std::unique_ptr<QTemporaryDir> mFolder;
};
