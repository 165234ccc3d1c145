/*
 * Fills and lays out one outline row and writes its edits back to the script. SetScene keeps the
 * scene, fills the fields whose switches are on, then stacks them below the heading and sizes the
 * row to fit. When an edit ends, the field's text is compared with the kept scene, and only a real
 * change is written through the pane and announced.
 */
#include "ui/panes/SCOutlineCellView.h"

#include "core/strings/SVCase.h"
#include "model/panes/SVScenePane.h"
#include "model/panes/areas/SVSceneHeadingEditableArea.h"
#include "model/panes/areas/SVSceneTitleEditableArea.h"
#include "model/panes/items/SVOutlineRow.h"
#include "model/script/SVScript.h"
#include "platform/convert/SCColorConversion.h"
#include "platform/convert/SCFontConversion.h"
#include "ui/panes/SCOutlineTextFields.h"

#include <QLabel>

namespace {

constexpr std::uint64_t kBoldStyleBit = 1;
constexpr int kLeft = 10;

// A field of a single line: its place and its height from its font.
void PlaceLine(QWidget& field, int x, int y, int width)
{
    // The height comes from the font, so a field needs its font before it is placed. A row
    // narrower than its margins would give a negative width, hence the lower limit of zero.
    field.setGeometry(x, y, std::max(0, width), field.fontMetrics().height() + 4);
}

QString ToQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

SCOutlineCellView::SCOutlineCellView(const std::string& identifier, QWidget* viewport, SVScenePane* pane,
                                     const SVFontSpec& cardFont)
    : SCSceneCellView(identifier, viewport),
      mPane(pane),
      mNumber(new QLabel(this)),
      mHeading(new SCOutlineSceneHeadingTextField(*this)),
      mPage(new QLabel(this)),
      mActionText(new QLabel(this)),
      mTitleText(new SCOutlineTitleTextField(*this)),
      mSummaryText(new QLabel(this))
{
    SetSelectionColor(Qt::black);
    SetSelectionThickness(4.0);
    SetDrawSelection(true);
    // Must come before the PlaceLine calls below, which measure the fonts.
    SetupFonts(cardFont);
    for (QLabel* label : {mNumber, mPage, mActionText, mSummaryText})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    PlaceLine(*mNumber, kLeft, kTopMargin, 0);
    // The width is only a start, but the heading's height set here is where
    // AdjustOptionalFieldPositions begins its stack.
    PlaceLine(*mHeading, kLeft, kTopMargin, 0);
    PlaceLine(*mPage, kLeft, kTopMargin, 0);
    SetTopRow(mNumber, mHeading, mPage);
    WatchField(mTitleText);
    mHeading->SetEndEdit([this] { ChangeSceneHeading(); });
    mTitleText->SetEndEdit([this] { ChangeTitle(); });
    // textEdited fires for typing but not for setText, so filling the row from a scene does not
    // mark the document as modified.
    for (QLineEdit* field : {static_cast<QLineEdit*>(mHeading), static_cast<QLineEdit*>(mTitleText)})
        connect(field, &QLineEdit::textEdited, this, [this] { SetDocumentModified(); });
}

SCOutlineCellView::~SCOutlineCellView() = default;

void SCOutlineCellView::SetupFonts(const SVFontSpec& cardFont)
{
    SetupTopRowFonts(*mNumber, *mHeading, *mPage, cardFont);
    const QColor cardColour = sv::platform::ToQColor(cardFont.GetTextColor());
    mActionText->setFont(sv::platform::ToQFont(cardFont, 1.0));
    mTitleText->setFont(CardFont(cardFont, kBoldStyleBit));
    mSummaryText->setFont(CardFont(cardFont, 0));
    for (QWidget* field : {static_cast<QWidget*>(mActionText), static_cast<QWidget*>(mTitleText),
                           static_cast<QWidget*>(mSummaryText)})
        SetTextColour(*field, cardColour);
}

QRectF SCOutlineCellView::ContentBounds() const
{
    return QRectF(rect()).adjusted(5, 3, -5, -3);
}

std::string SCOutlineCellView::ActionTextForScene(const SVScene& scene)
{
    return SVOutlineRow::ActionTextOf(scene);
}

void SCOutlineCellView::SetScene(const SVScene& scene)
{
    // The edit handlers compare against this scene, so it has to change together with the fields.
    mScene = scene;
    // A row without a pane counts as read-only.
    const bool writable = mPane && !mPane->IsReadOnly();
    FillTopRow(scene, writable);
    mActionText->setVisible(IsActionVisible());
    if (IsActionVisible())
        mActionText->setText(ToQString(ActionTextForScene(scene)));
    mTitleText->setVisible(IsTitleVisible());
    if (IsTitleVisible()) {
        mTitleText->setText(ToQString(scene.GetTitle()));
        mTitleText->setReadOnly(!writable);
        // setText leaves the cursor at the end, which would scroll a long title to its tail; this
        // shows its beginning.
        mTitleText->setCursorPosition(0);
    }
    mSummaryText->setVisible(IsSummaryVisible());
    // simplified() turns line breaks and runs of spaces into single spaces, so the summary fits
    // its one line.
    if (IsSummaryVisible())
        mSummaryText->setText(ToQString(scene.GetSummaryText()).simplified());
    // Relies on the visibility set above, since hidden fields take up no room.
    AdjustOptionalFieldPositions();
    update();
}

void SCOutlineCellView::AdjustOptionalFieldPositions()
{
    const int fieldWidth = width() - 2 * kLeft;
    int y = kTopMargin + mHeading->height();
    for (QWidget* field : {static_cast<QWidget*>(mActionText), static_cast<QWidget*>(mTitleText),
                           static_cast<QWidget*>(mSummaryText)}) {
        // isHidden looks at the field's own switch; isVisible would also be false while the whole
        // cell is off screen, and the row would collapse.
        if (field->isHidden())
            continue;
        PlaceLine(*field, kLeft, y, fieldWidth);
        y += field->height();
    }
    // With a heading and three fields, each 20 high, y ends at 10 + 20 + 60 = 90 and the row
    // becomes 100 high.
    resize(width(), y + kBottomMargin);
}

void SCOutlineCellView::ChangeSceneHeading()
{
    const std::string text = mHeading->text().toStdString();
    std::string stored = mScene.GetHeadingText();
    // The field is compared with the heading in capitals, so a stored "Int. Bar" shown as "INT.
    // BAR" is not taken for an edit. Omitted scenes are not written.
    sv::ToUpper(stored);
    if (CanWriteBackTo(mPane) && !mScene.IsOmitted() && text != stored) {
        SVSceneHeadingEditableArea(*mPane, static_cast<int>(GetIndex()), {0, 0}).SetText(text);
        sv::PostScenePropertiesChanged(mScene);
    }
    // Sent even when nothing was written, so that the end of the edit is noticed either way.
    SendMessage(kHeadingEditEnded);
}

void SCOutlineCellView::ChangeTitle()
{
    const std::string text = mTitleText->text().toStdString();
    // Unlike the heading, the title is compared as it stands, so a change of case alone is
    // written.
    if (CanWriteBackTo(mPane) && text != mScene.GetTitle()) {
        SVSceneTitleEditableArea(*mPane, static_cast<int>(GetIndex()), {0, 0}).SetText(text);
        sv::PostScenePropertiesChanged(mScene);
    }
    SendMessage(kTitleEditEnded);
}
