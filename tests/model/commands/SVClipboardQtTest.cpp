#include "model/commands/SVTextCommand.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyQtTestSupport.h"

#include "core/services/display/SVClipboardImp.h"
#include "model/commands/SVClipboardConversions.h"
#include "model/scripttext/SVSPText.h"
#include "platform/display/SCClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The process's clipboard conversions put back as they were, whatever a test set.
struct ConversionsKept {
    SVClipboardConversions::Conversions kept = SVClipboardConversions::Get();
    ~ConversionsKept() { SVClipboardConversions::Get() = kept; }
};

} // namespace

// A copy through the system clipboard (offscreen), with no rich-text conversion installed: the
// board is cleared first, then holds the scrap, its images and the plain text in that order under
// the program's MIME types.
TEST(SVClipboardQtTest, ACopyReplacesTheSystemClipboardWithTheScrapTypesInOrder)
{
    galleyqt::EnsureQt();
    const ConversionsKept conversions;
    SVClipboardConversions::Get().scrapToRichText = nullptr;
    SVClipboardImp::GetInstance(std::make_unique<SCClipboard>());
    auto stale = std::make_unique<QMimeData>();
    stale->setData(QStringLiteral("application/x-other-program"), QByteArray("old"));
    QGuiApplication::clipboard()->setMimeData(stale.release());

    ScriptBuilder built(std::vector<ScriptRow>{{"A", "He |waves|."}});
    SVCopyCommand copy(&built.Text());
    ASSERT_TRUE(copy.Execute());

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), (QStringList{QStringLiteral("application/x-example-scrivora-scrap-galley"),
                                            QStringLiteral("application/x-example-scrivora-scrap-galley-embedded"),
                                            QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")}));
    EXPECT_EQ(data->data(QStringLiteral("text/plain")), QByteArray("waves"));
    EXPECT_FALSE(data->data(QStringLiteral("application/x-example-scrivora-scrap-galley")).isEmpty());

    QGuiApplication::clipboard()->clear();
    SVClipboardImp::Reset();
}
