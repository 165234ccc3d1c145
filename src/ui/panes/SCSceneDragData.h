#pragma once

#include <QMimeData>
#include <QPointer>

#include <vector>

class QObject;
class SVScript;

// The data of a drag of whole scenes, made only when a receiver asks for a type: the scene scrap
// of the scenes (in the order they were selected) under the scene drag type, and their text, a
// line break after each scene, as plain text. The scenes are those of the drag's start; the data
// is empty once its controller is gone.
class SCSceneDragData : public QMimeData {
    Q_OBJECT
public:
    SCSceneDragData(QObject* controller, SVScript* script, std::vector<int> sceneIndexes);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

    // The scrap bytes and the text, as retrieveData makes them.
    QByteArray ScrapBytes() const;
    QByteArray PlainText() const;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QPointer<QObject> mController;
    SVScript* mScript;
    std::vector<int> mSceneIndexes;
};
