#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/dialogs/SVWatermarkDialog.h"
#include "model/pagination/dialogs/SVWatermarkDialogFactory.h"
#include "ui/printing/PageDialogsTestSupport.h"
#include "ui/printing/SCWatermarkDialog.h"
#include "ui/printing/SCWatermarkDialogController.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const std::vector<ScriptRow> kWatermarkScene = {{"SH", "INT. HOUSE - DAY"}, {"A", "The door opens."}};

// The watermark factory of the program, keeping the last dialog it made.
class KeepingWatermarkFactory : public SCWatermarkDialogFactory {
public:
    std::shared_ptr<SVWatermarkDialog> CreateWatermarkDialog(SVGalleyDocument& document) override
    {
        std::shared_ptr<SVWatermarkDialog> made = SCWatermarkDialogFactory::CreateWatermarkDialog(document);
        last = made;
        ++count;
        return made;
    }
    std::weak_ptr<SVWatermarkDialog> last;
    int count = 0;
};

class SCWatermarkDialogTest : public PageDialogsTest {
protected:
    SCWatermarkDialogTest()
    {
        auto made = std::make_unique<KeepingWatermarkFactory>();
        factory = made.get();
        SVWatermarkDialogFactory::GetInstance(std::move(made));
        OpenRows(kWatermarkScene);
    }
    ~SCWatermarkDialogTest() override { SVWatermarkDialogFactory::Reset(); }

    SCWatermarkDialogController* OpenSheet()
    {
        if (!SVWatermarkDialogFactory::RunWatermarkDialog(*core))
            return nullptr;
        Settle();
        return SheetOf<SCWatermarkDialogController>();
    }
    std::string Watermark() const { return core->GetText().GetWatermarkText(); }

    KeepingWatermarkFactory* factory = nullptr;
};

} // namespace

// The field keeps at most 57 UTF-16 units of what the writer types or pastes, and never the
// first half of a surrogate pair the cut would split.
TEST_F(SCWatermarkDialogTest, TheFieldKeepsFiftySevenUnitsAndNeverHalfAPair)
{
    const QString pair = QString::fromUtf8("\xF0\x9F\x8E\xAC"); // a clapper board, two units
    struct Case {
        const char* what;
        QString typed;
        QString kept;
    };
    const Case cases[] = {
        {"60 letters", QString(60, QLatin1Char('X')), QString(57, QLatin1Char('X'))},
        {"57 letters", QString(57, QLatin1Char('Y')), QString(57, QLatin1Char('Y'))},
        {"a pair at the cut", QString(56, QLatin1Char('Z')) + pair + QStringLiteral("ZZ"), QString(56, QLatin1Char('Z'))},
        {"a pair before the cut", QString(55, QLatin1Char('Z')) + pair + QStringLiteral("ZZ"),
         QString(55, QLatin1Char('Z')) + pair},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCWatermarkDialogController* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr);
        sheet->GetEditField()->clear();
        sheet->GetEditField()->insert(c.typed);
        EXPECT_EQ(sheet->GetEditField()->text(), c.kept);
        sheet->GetOkButton()->click();
        Flush();
        EXPECT_EQ(Watermark(), c.kept.toStdString());
    }
    // Typed key by key, the same.
    SCWatermarkDialogController* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->GetEditField()->clear();
    QTest::keyClicks(sheet->GetEditField(), QString(60, QLatin1Char('K')));
    EXPECT_EQ(sheet->GetEditField()->text(), QString(57, QLatin1Char('K')));
}

// OK stores the field's text as the watermark, posts "Watermark Changed" once and marks the
// document modified; emptied, the watermark goes, with the same notice; Cancel changes nothing.
TEST_F(SCWatermarkDialogTest, OkStoresTheFieldAndCancelChangesNothing)
{
    SCWatermarkDialogController* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->GetDialog().isVisible());
    EXPECT_EQ(sheet->GetDialog().windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->GetDialog().parentWidget(), Window());
    EXPECT_TRUE(sheet->GetEditField()->text().isEmpty());
    QTest::keyClicks(sheet->GetEditField(), QStringLiteral("DRAFT"));
    QSignalSpy finished(&sheet->GetDialog(), &QDialog::finished);
    sheet->GetOkButton()->click();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), SCWatermarkDialogController::kConfirmed);
    Flush();
    EXPECT_EQ(Watermark(), "DRAFT");
    EXPECT_EQ(Posted(SVSPDocument::kWatermarkChanged), 1);
    EXPECT_TRUE(document->IsDocumentEdited());

    // The next sheet opens on the stored text; emptied, the watermark is removed.
    core->SetModified(false);
    log.clear();
    sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetEditField()->text(), QStringLiteral("DRAFT"));
    sheet->GetEditField()->clear();
    sheet->GetOkButton()->click();
    Flush();
    EXPECT_EQ(Watermark(), "");
    EXPECT_EQ(Posted(SVSPDocument::kWatermarkChanged), 1);
    EXPECT_TRUE(document->IsDocumentEdited());

    // Cancel: neither the watermark, nor the modified mark, nor a notice.
    core->GetText().SetWatermarkText("FINAL", false);
    core->SetModified(false);
    log.clear();
    sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClicks(sheet->GetEditField(), QStringLiteral(" CUT"));
    QSignalSpy cancelled(&sheet->GetDialog(), &QDialog::finished);
    sheet->GetCancelButton()->click();
    ASSERT_EQ(cancelled.count(), 1);
    EXPECT_EQ(cancelled.at(0).at(0).toInt(), SCWatermarkDialogController::kCancelled);
    Flush();
    EXPECT_EQ(SheetOf<SCWatermarkDialogController>(), nullptr);
    EXPECT_EQ(Watermark(), "FINAL");
    EXPECT_EQ(Posted(SVSPDocument::kWatermarkChanged), 0);
    EXPECT_FALSE(document->IsDocumentEdited());
}

// A dialog applies once: the first apply forgets the document, so a second one writes nothing.
// Each run makes a dialog of its own.
TEST_F(SCWatermarkDialogTest, ADialogAppliesOnceAndEachRunMakesItsOwn)
{
    const std::shared_ptr<SVWatermarkDialog> dialog = factory->CreateWatermarkDialog(*core);
    EXPECT_EQ(dialog->GetDocument(), core);
    dialog->Apply("ONE");
    EXPECT_EQ(dialog->GetDocument(), nullptr);
    core->SetModified(false);
    log.clear();
    dialog->Apply("TWO");
    EXPECT_EQ(Watermark(), "ONE");
    EXPECT_EQ(Posted(SVSPDocument::kWatermarkChanged), 0);
    EXPECT_FALSE(document->IsDocumentEdited());

    const int before = factory->count;
    ASSERT_NE(OpenSheet(), nullptr);
    const std::shared_ptr<SVWatermarkDialog> first = factory->last.lock();
    SheetOf<SCWatermarkDialogController>()->GetCancelButton()->click();
    Flush();
    ASSERT_NE(OpenSheet(), nullptr);
    EXPECT_EQ(factory->count, before + 2);
    EXPECT_NE(factory->last.lock(), first);
}

// Without a factory, or without a window for the document, no dialog is shown.
TEST_F(SCWatermarkDialogTest, NoFactoryOrNoWindowShowsNothing)
{
    SVWatermarkDialogFactory::Reset();
    EXPECT_FALSE(SVWatermarkDialogFactory::RunWatermarkDialog(*core));
    sv::ui::InstallWatermarkDialogFactory();
    SVSPDocument windowless;
    const std::shared_ptr<SVWatermarkDialog> dialog = SVWatermarkDialogFactory::GetInstance()->CreateWatermarkDialog(windowless);
    dialog->Run();
    Settle();
    EXPECT_EQ(dialog.use_count(), 1);
}

// A sheet whose window closes while it is up ends as Cancel: the text typed is never written,
// also not by a late OK, and the dialog forgets the document.
TEST_F(SCWatermarkDialogTest, ASheetWhoseWindowClosesEndsAsCancel)
{
    SCWatermarkDialogController* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClicks(sheet->GetEditField(), QStringLiteral("GONE"));
    const std::shared_ptr<SVWatermarkDialog> dialog = factory->last.lock();
    QSignalSpy finished(&sheet->GetDialog(), &QDialog::finished);
    Window()->hide();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), SCWatermarkDialogController::kCancelled);
    sheet->Ok();
    EXPECT_EQ(dialog->GetDocument(), nullptr);
    EXPECT_EQ(Watermark(), "");
    EXPECT_EQ(Posted(SVSPDocument::kWatermarkChanged), 0);
    EXPECT_FALSE(document->IsDocumentEdited());

    // The document closed under a sheet: the sheet goes with its window.
    Window()->show();
    Settle();
    sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    QPointer<QDialog> gone(&sheet->GetDialog());
    const std::weak_ptr<SVWatermarkDialog> watched = factory->last;
    controller->CloseWithoutSaving(*document);
    document = nullptr;
    Flush();
    EXPECT_TRUE(gone.isNull());
    EXPECT_TRUE(watched.expired());
}
