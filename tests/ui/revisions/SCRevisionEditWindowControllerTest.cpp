#include "platform/SCAnsweringPresenter.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include "core/services/app/SVUsageEvents.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/revisions/dialog/SVRevisionSetEdit.h"
#include "platform/convert/SCColorConversion.h"
#include "ui/revisions/SCRevisionEditWindowController.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Editor = SCRevisionEditWindowController;

constexpr std::int32_t kItalic = 0x2;

class RecordingUsage : public SVUsageEventCounter {
public:
    explicit RecordingUsage(std::vector<std::string>& events) : mEvents(events) {}
    void Record(const std::string& event, const std::string& label, const std::string&) override
    {
        mEvents.push_back(event + "/" + label);
    }

private:
    std::vector<std::string>& mEvents;
};

// The editor's controls, found in its dialog as the writer sees them.
struct Controls {
    explicit Controls(QDialog& dialog) : dialog(dialog) {}
    template <class Widget> Widget* Find(const char* name) const
    {
        auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit* Name() const { return Find<QLineEdit>("revisionSetTextField"); }
    QLineEdit* Mark() const { return Find<QLineEdit>("revisionMarkTextField"); }
    QComboBox* PageColor() const { return Find<QComboBox>("revisionPageColorPopUp"); }
    QComboBox* PageStyle() const { return Find<QComboBox>("pageStylePopUp"); }
    QToolButton* Bold() const { return Find<QToolButton>("boldSegment"); }
    QToolButton* Underline() const { return Find<QToolButton>("underlineSegment"); }
    QToolButton* StrikeThrough() const { return Find<QToolButton>("strikeThroughSegment"); }
    QComboBox* UnderlineKind() const { return Find<QComboBox>("underlinePopUp"); }
    QPushButton* ColorPicker() const { return Find<QPushButton>("colorPicker"); }
    QPushButton* NoColor() const { return Find<QPushButton>("noColorButton"); }
    QPushButton* Ok() const { return Find<QPushButton>("okButton"); }
    QPushButton* Cancel() const { return Find<QPushButton>("cancelButton"); }
    // Picks the colour in the colour panel that the colour button opens.
    void PickColor(const QColor& color) const
    {
        ColorPicker()->click();
        auto* panel = Find<QColorDialog>("colorPanel");
        ASSERT_NE(panel, nullptr);
        panel->setCurrentColor(color);
        panel->accept();
    }

    QDialog& dialog;
};

// A set of the revisions window's copy (bold, regular underline, italic from the file, no colour,
// page colour Blue); the editor's usage events recorded and its alerts answered by the test.
class SCRevisionEditWindowControllerTest : public testing::Test {
protected:
    SCRevisionEditWindowControllerTest()
    {
        SVUsageEventCounter::GetInstance(std::make_unique<RecordingUsage>(events));
        set.SetName("Blue");
        set.SetMark("+");
        set.SetID(2);
        set.SetPageColor(SVRevisionObject::GetPageColorAt(1));
        set.SetStyle(kStyle);
        set.SetColor(SVColor::NoColor());
    }
    ~SCRevisionEditWindowControllerTest() override { SVUsageEventCounter::Reset(); }

    // Runs the editor as the revisions window does, the writer acting on its controls.
    bool Run(std::function<void(const Controls&)> act)
    {
        presenter.Then([act = std::move(act)](QDialog& dialog) { act(Controls(dialog)); });
        return Editor::ShowEditorWithRevision(set, nullptr);
    }

    static constexpr std::int32_t kStyle = kItalic | SVRevisionSetEdit::kBold | SVRevisionSetEdit::kUnderline;

    SVRevisionObject set;
    std::vector<std::string> events;
    SCScopedPresenter presenter;
    SVScopedDialogFactory<> alerts;
};

// The editor shows the set: its label and mark, its page colour among the ten of the table (by
// name, in table order), revised pages only, bold and underline on with the regular kind, and no
// colour; the underline kind can be chosen only while underline is on. OK untouched keeps the
// set exactly as it was, no colour included, and reports no usage.
TEST_F(SCRevisionEditWindowControllerTest, OkUntouchedKeepsTheSetAndItsMissingColour)
{
    const bool confirmed = Run([](const Controls& editor) {
        EXPECT_EQ(editor.dialog.windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(editor.Name()->text(), QStringLiteral("Blue"));
        EXPECT_EQ(editor.Mark()->text(), QStringLiteral("+"));
        QComboBox* pageColor = editor.PageColor();
        const auto& table = SVRevisionObject::GetPageColors();
        ASSERT_EQ(pageColor->count(), static_cast<int>(table.size()));
        for (int i = 0; i < pageColor->count(); ++i)
            EXPECT_EQ(pageColor->itemText(i).toStdString(), table[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(pageColor->currentIndex(), 1);
        EXPECT_EQ(editor.PageStyle()->currentIndex(), 0);
        EXPECT_TRUE(editor.Bold()->isChecked());
        EXPECT_TRUE(editor.Underline()->isChecked());
        EXPECT_FALSE(editor.StrikeThrough()->isChecked());
        EXPECT_EQ(editor.UnderlineKind()->currentIndex(), 0);
        EXPECT_TRUE(editor.UnderlineKind()->isEnabled());
        editor.Underline()->click();
        EXPECT_FALSE(editor.UnderlineKind()->isEnabled());
        editor.Underline()->click();
        EXPECT_TRUE(editor.UnderlineKind()->isEnabled());
        EXPECT_EQ(editor.ColorPicker()->text(), QStringLiteral("None"));
        EXPECT_FALSE(editor.NoColor()->isEnabled());
        editor.Ok()->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(set.GetColor(), SVColor::NoColor());
    EXPECT_EQ(set.GetStyle(), kStyle);
    EXPECT_EQ(set.GetName(), "Blue");
    EXPECT_EQ(set.GetMark(), "+");
    EXPECT_EQ(set.GetPageColor(), SVRevisionObject::GetPageColorAt(1));
    EXPECT_FALSE(set.IsFullRevision());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(presenter->titles, (std::vector<std::string>{Editor::kTitle}));
}

// Choosing only another underline kind changes only that kind: bold, italic and the missing
// colour stay, and only "ChangeUndStyle" is reported.
TEST_F(SCRevisionEditWindowControllerTest, OnlyTheUnderlineKindChanges)
{
    EXPECT_TRUE(Run([](const Controls& editor) {
        editor.UnderlineKind()->setCurrentIndex(SVRevisionSetEdit::kWord);
        editor.Ok()->click();
    }));
    EXPECT_EQ(set.GetStyle(), kItalic | SVRevisionSetEdit::kBold | SVRevisionSetEdit::kWordUnderline);
    EXPECT_EQ(set.GetColor(), SVColor::NoColor());
    EXPECT_EQ(events, (std::vector<std::string>{"ChangeUndStyle/RevisionsEditDialog"}));
}

// Every control changed and then Cancel, Escape or an unanswered run: the set is as it was, and
// no usage is reported.
TEST_F(SCRevisionEditWindowControllerTest, CancelChangesNothing)
{
    const SVRevisionObject before = set;
    auto changeAll = [](const Controls& editor) {
        editor.Name()->setText(QStringLiteral("Pink"));
        editor.Mark()->setText(QStringLiteral("#"));
        editor.PageColor()->setCurrentIndex(4);
        editor.PageStyle()->setCurrentIndex(1);
        editor.Bold()->click();
        editor.StrikeThrough()->click();
        editor.UnderlineKind()->setCurrentIndex(SVRevisionSetEdit::kDotted);
        editor.PickColor(QColor(200, 10, 10));
    };
    const std::vector<std::function<void(const Controls&)>> endings = {
        [](const Controls& editor) { editor.Cancel()->click(); },
        [](const Controls& editor) { QTest::keyClick(&editor.dialog, Qt::Key_Escape); },
        [](const Controls&) {},
    };
    for (std::size_t i = 0; i < endings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Run([&](const Controls& editor) {
            changeAll(editor);
            EXPECT_NE(editor.ColorPicker()->text(), QStringLiteral("None"));
            endings[i](editor);
        }));
        EXPECT_EQ(set.GetName(), before.GetName());
        EXPECT_EQ(set.GetMark(), before.GetMark());
        EXPECT_EQ(set.GetPageColor(), before.GetPageColor());
        EXPECT_EQ(set.IsFullRevision(), before.IsFullRevision());
        EXPECT_EQ(set.GetStyle(), before.GetStyle());
        EXPECT_EQ(set.GetColor(), before.GetColor());
    }
    EXPECT_TRUE(events.empty());
}

// The page-colour menu writes the table colour of the chosen item; the other controls write
// their fields, each reported once in code order.
TEST_F(SCRevisionEditWindowControllerTest, OkWritesEachChangedControl)
{
    EXPECT_TRUE(Run([](const Controls& editor) {
        editor.Name()->setText(QStringLiteral("Goldenrod"));
        editor.Mark()->setText(QStringLiteral("**"));
        editor.PageColor()->setCurrentIndex(5);
        editor.PageStyle()->setCurrentIndex(1);
        editor.StrikeThrough()->click();
        editor.PickColor(QColor(200, 10, 20));
        editor.Ok()->click();
    }));
    EXPECT_EQ(set.GetName(), "Goldenrod");
    EXPECT_EQ(set.GetMark(), "**");
    EXPECT_EQ(set.GetPageColor(), SVRevisionObject::GetPageColors()[5].second);
    EXPECT_TRUE(set.IsFullRevision());
    EXPECT_EQ(set.GetStyle(), kStyle | SVRevisionSetEdit::kStrikeThrough);
    EXPECT_EQ(set.GetColor(), SVColor::FromRGB8(200, 10, 20));
    EXPECT_EQ(events, (std::vector<std::string>{"EditLabel/RevisionsEditDialog", "ChangePageColor/RevisionsEditDialog",
                                                "ChangeShowOn/RevisionsEditDialog", "StrikethruOnOff/RevisionsEditDialog",
                                                "ChangeColor/RevisionsEditDialog", "EditMark/RevisionsEditDialog"}));
}

// "No Color" takes a colour away from a coloured set.
TEST_F(SCRevisionEditWindowControllerTest, NoColourTakesTheColourAway)
{
    set.SetColor(SVColor::Red());
    EXPECT_TRUE(Run([](const Controls& editor) {
        EXPECT_TRUE(editor.NoColor()->isEnabled());
        editor.NoColor()->click();
        EXPECT_EQ(editor.ColorPicker()->text(), QStringLiteral("None"));
        editor.Ok()->click();
    }));
    EXPECT_EQ(set.GetColor(), SVColor::NoColor());
    EXPECT_EQ(events, (std::vector<std::string>{"ChangeColor/RevisionsEditDialog"}));
}

// A label of only blanks and tabs is refused with the alert and the editor stays open with the
// text as typed; blanks around a word are trimmed away when Return confirms it.
TEST_F(SCRevisionEditWindowControllerTest, AnEmptyLabelIsRefusedAndBlanksAreTrimmed)
{
    EXPECT_TRUE(Run([this](const Controls& editor) {
        editor.Name()->setText(QStringLiteral(" \t "));
        editor.Ok()->click();
        EXPECT_TRUE(editor.dialog.isVisible());
        EXPECT_EQ(editor.Name()->text(), QStringLiteral(" \t "));
        ASSERT_EQ(alerts->alerts.size(), 1u);
        EXPECT_EQ(alerts->alerts[0].message, "Please enter a label.");
        EXPECT_EQ(alerts->alerts[0].informative, "Revision label must contain at least one character.");
        editor.Name()->setText(QStringLiteral("  Cherry\t"));
        // Return confirms, as OK does.
        QTest::keyClick(editor.Name(), Qt::Key_Return);
        EXPECT_FALSE(editor.dialog.isVisible());
    }));
    EXPECT_EQ(set.GetName(), "Cherry");
    EXPECT_EQ(alerts->alerts.size(), 1u);
}

} // namespace
