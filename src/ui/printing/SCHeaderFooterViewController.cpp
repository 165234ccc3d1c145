/*
 * Puts a row of field buttons and a ruler above the editor of a header text. A button click is
 * turned into a field kind by its title and passed to the header sheet, which inserts the field.
 * The kinds count from 1 in the order of kFieldTitles, and the button array follows the same
 * order, so titles, kinds and buttons must stay in step.
 */
#include "ui/printing/SCHeaderFooterViewController.h"

#include "core/services/commands/SVCommand.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderMsgHandler.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "ui/printing/SCHeaderSheet.h"
#include "ui/printing/SCHeaderSheetDialogController.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCRulerView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The kinds whose buttons the title page's sheet leaves out: scene, label and the revisions.
constexpr std::array kSceneAndRevisionKinds{3, 4, 5, 6};
// What the editor's view shows besides the header's line: its frame and the caret's room.
constexpr int kLineAllowance = 24;

} // namespace

SCHeaderFooterViewController::SCHeaderFooterViewController(SCHeaderSheetDialogController& headerDialog,
                                                           const std::shared_ptr<SVGalleyText>& text, QWidget& place)
    : mHeaderDialog(headerDialog), mText(text) {
    auto* column = new QVBoxLayout(&place);
    column->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout();
    for (std::size_t i = 0; i < kFieldTitles.size(); ++i) {
        auto* button = new QPushButton(QString::fromUtf8(kFieldTitles[i]), &place);
        button->setObjectName(QString::fromUtf8(kFieldTitles[i]));
        // Keeps Enter from pressing a field button in the dialog.
        button->setAutoDefault(false);
        // A click leaves the keyboard focus where it is, so typing can go on in the text after a
        // field is inserted.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, button] { InsertOptions(*button); });
        buttons->addWidget(button);
        mButtons[i] = button;
    }
    buttons->addStretch();
    column->addLayout(buttons);
    SetRulerView(new SCRulerView());
    InitWithText(mText);
    column->addWidget(GetView(), 1);
    ShowHideRuler(IsRulerShown());
}

SCHeaderFooterViewController::~SCHeaderFooterViewController() = default;

void SCHeaderFooterViewController::SetUpDisplay(bool titlePageMode) {
    for (const int kind : kSceneAndRevisionKinds)
        if (QPushButton* button = GetFieldButton(kind))
            button->setVisible(!titlePageMode);
    // Declared with the base type because a named unique_ptr to the derived type would not convert
    // to it.
    std::unique_ptr<SVEmbeddedRefMsgHandler> handler = std::make_unique<SVEmbeddedHeaderMsgHandler>();
    mText->SetEmbeddedMsgHandler(handler);
    const SVGenericRect<int> area = mText->GetPageRect();
    // Moves the page rectangle to the origin and keeps its size: one at 72, 36 sized 468 by 20
    // becomes 0, 0 with the same 468 by 20.
    mText->SetPageRect(SVGenericRect<int>(0, 0, area.width, area.height));
    if (SCGalleyTextView* view = GetTextView()) {
        view->setAutoFillBackground(true);
        // As wide as the header's line, so that a field aligned to its right shows whole.
        view->setMinimumWidth(static_cast<int>(std::ceil(area.width * mText->GetScale() / 1000.0)) + kLineAllowance);
    }
}

// The position in kFieldTitles plus 1, so the first title gives 1. An unknown title gives 0, for
// which GetFieldButton has no button.
int SCHeaderFooterViewController::FieldKindOfTitle(const QString& title) {
    for (std::size_t i = 0; i < kFieldTitles.size(); ++i)
        if (title == QString::fromUtf8(kFieldTitles[i]))
            return static_cast<int>(i) + 1;
    return 0;
}

// Does nothing without a header sheet. The scroll follows the insertion and uses the text of the
// sheet's selected tab; the view is then asked to repaint.
void SCHeaderFooterViewController::InsertOptions(const QPushButton& button) {
    SCHeaderSheet* sheet = mHeaderDialog.GetDialog();
    if (!sheet)
        return;
    sheet->InsertField(FieldKindOfTitle(button.text()));
    if (SVGalleyText* text = sheet->GetSelectedTabText())
        text->ScrollToRange(1, SVSelectionRangeSpec());
    if (SCGalleyTextView* view = GetTextView())
        view->update();
}

// The range is checked before the cast, since a kind of 0 would otherwise wrap to a huge index.
QPushButton* SCHeaderFooterViewController::GetFieldButton(int kind) const {
    if (kind < 1 || kind > static_cast<int>(mButtons.size()))
        return nullptr;
    return mButtons[static_cast<std::size_t>(kind - 1)];
}

// The ruler command and the disabled range are settled here and marked as handled. Other commands
// go to the base class, and the early return leaves the handled mark to it.
void SCHeaderFooterViewController::UpdateCommand(SVCommandUIObject& item) {
    const int id = item.GetCommandID();
    if (id == kToggleRulerCommand) {
        item.SetTitle(IsRulerShown() ? "Hide Ruler" : "Show Ruler");
        item.SetEnabled(false);
        item.SetState(0);
    } else if (id >= kFirstDisabledCommand && id <= kLastDisabledCommand) {
        item.SetEnabled(false);
    } else {
        SCGalleyTextViewController::UpdateCommand(item);
        return;
    }
    SetCommandHandled(true);
}
