/*
 * Offers the dragged scenes as a scene scrap and as plain text, building each one only when its
 * data is asked for. Both read the script by index at that moment, so the indexes must still name
 * the dragged scenes.
 */
#include "ui/panes/SCSceneDragData.h"

#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/scrap/SVSceneCopyScrap.h"
#include "model/script/SVScript.h"
#include "platform/display/SCClipboard.h"
#include "ui/panes/SCScenePaneViewController.h"

namespace {

const QString kPlainText = QStringLiteral("text/plain");

} // namespace

SCSceneDragData::SCSceneDragData(QObject* controller, SVScript* script, std::vector<int> sceneIndexes)
    : mController(controller), mScript(script), mSceneIndexes(std::move(sceneIndexes))
{
}

QStringList SCSceneDragData::formats() const
{
    // Qt lists formats in order of preference, so the scrap goes before the plain text.
    return {SCScenePaneViewController::SceneDragMimeType(), kPlainText};
}

bool SCSceneDragData::hasFormat(const QString& mimeType) const
{
    return formats().contains(mimeType);
}

QByteArray SCSceneDragData::ScrapBytes() const
{
    // Without a controller or a script the data is empty, though the format is still listed.
    if (!mController || !mScript)
        return {};
    const SVSceneCopyScrap scrap(*mScript, mSceneIndexes);
    SVMemObject block(0, 256);
    SVOStream stream(block);
    stream.WriteObject(scrap);
    return SCClipboard::ToByteArray(block);
}

QByteArray SCSceneDragData::PlainText() const
{
    if (!mController || !mScript)
        return {};
    std::string text;
    // Each scene ends with a newline, the last one too: A and B give A, newline, B, newline.
    for (int index : mSceneIndexes)
        text += mScript->GetScene(index).GetText() + "\n";
    return QByteArray::fromStdString(text);
}

QVariant SCSceneDragData::retrieveData(const QString& mimeType, QMetaType /*type*/) const
{
    if (mimeType == SCScenePaneViewController::SceneDragMimeType())
        return ScrapBytes();
    if (mimeType == kPlainText)
        return PlainText();
    return {};
}
