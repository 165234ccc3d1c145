/*
 * Paints a scene card, lays out its top row and decides whether a click goes to a field or to the
 * grid. A subclass hands its fields over through SetTopRow, after which FillTopRow can write and
 * place them. WatchField makes the cell the event filter of a field, and the selection then steers
 * the clicks. SetScene is empty here, so the painting and the write-back check depend on the
 * subclass storing the scene in mScene.
 */
#include "ui/panes/SCSceneCellView.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/panes/SVScenePane.h"
#include "model/panes/items/SVSceneItemImp.h"
#include "model/scripttext/SVSPText.h"
#include "platform/convert/SCColorConversion.h"
#include "platform/convert/SCFontConversion.h"
#include "ui/panes/KWDropGeometry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <array>
#include <charconv>
#include <cmath>

namespace {

// IsCardNotification checks against this list, so a name added to the class is recognised only
// once it is listed here too.
constexpr std::array kCardNotifications{
    SCSceneCellView::kHeadingEditBegan, SCSceneCellView::kHeadingEditEnded, SCSceneCellView::kSummaryEditBegan,
    SCSceneCellView::kSummaryEditEnded, SCSceneCellView::kTitleEditBegan,   SCSceneCellView::kTitleEditEnded,
    SCSceneCellView::kTab,              SCSceneCellView::kBacktab};

constexpr char kSceneIndexKey[] = "SceneIndex=";
constexpr char kCellIdentifierKey[] = "CellIdentifier=";
constexpr double kContentInset = 5;
constexpr int kSceneNumberPad = 9;

constexpr std::uint64_t kBold = 1;
constexpr std::uint64_t kAllCaps = 0x8000; // the all-capitals style bit

// Channels are 16-bit, from 0 to 65535, so 40000 is about 61 percent of full strength.
QColor Channels(int red, int green, int blue)
{
    return QColor::fromRgba64(static_cast<quint16>(red), static_cast<quint16>(green), static_cast<quint16>(blue));
}

// The left edge of the heading when the scene has no number: where the number field starts.
int gHeadingMinimumLeft = -1;

} // namespace

std::string SCSceneCellView::FormatCardInfo(const CardInfo& info)
{
    // Index 4 with the identifier Row gives two lines, SceneIndex=4 and CellIdentifier=Row, which
    // ParseCardInfo reads back.
    return std::string(kSceneIndexKey) + std::to_string(info.sceneIndex) + "\n" + kCellIdentifierKey +
           info.cellIdentifier;
}

std::optional<SCSceneCellView::CardInfo> SCSceneCellView::ParseCardInfo(const std::string& info)
{
    const std::string indexKey = kSceneIndexKey;
    const std::string identifierKey = std::string("\n") + kCellIdentifierKey;
    const std::size_t split = info.find(identifierKey);
    // The rfind from position 0 tests that the text starts with the index key. That key holds no
    // newline, so the split cannot fall before the number starts.
    if (info.rfind(indexKey, 0) != 0 || split == std::string::npos)
        return std::nullopt;
    CardInfo card;
    const char* first = info.data() + indexKey.size();
    const char* last = info.data() + split;
    const auto [end, error] = std::from_chars(first, last, card.sceneIndex);
    // The number must fill its whole line: 12x and an empty number are refused. A minus sign is
    // accepted, so -1 comes through as an index.
    if (error != std::errc() || end != last || first == last)
        return std::nullopt;
    // All that follows the first split belongs to the identifier, further newlines included.
    card.cellIdentifier = info.substr(split + identifierKey.size());
    if (card.cellIdentifier.empty())
        return std::nullopt;
    return card;
}

bool SCSceneCellView::IsCardNotification(const std::string& name)
{
    for (const char* card : kCardNotifications)
        if (name == card)
            return true;
    return false;
}

SCSceneCellView::SCSceneCellView(const std::string& identifier, QWidget* viewport)
    : KWCollectionViewCell(identifier, viewport)
{
}

SCSceneCellView::~SCSceneCellView() = default;

QRectF SCSceneCellView::ContentBounds() const
{
    return QRectF(rect()).adjusted(kContentInset, kContentInset, -kContentInset, -kContentInset);
}

void SCSceneCellView::SetSelected(bool selected)
{
    // The base stores the new state first, because UpdateFieldClicks reads it through IsSelected.
    KWCollectionViewCell::SetSelected(selected);
    UpdateFieldClicks();
}

void SCSceneCellView::SetScene(const SVScene& /*scene*/) {}

void SCSceneCellView::SetDrawDropIndicatorOnSide(int side)
{
    if (side == mDropIndicatorSide)
        return;
    mDropIndicatorSide = side;
    repaint();
}

void SCSceneCellView::SetTopRow(QLabel* number, QLineEdit* heading, QLabel* page)
{
    mSceneNumber = number;
    mSceneHeading = heading;
    mPageNumber = page;
    // Taken once, from the first cell to set its top row, and shared by all later cells. The
    // number label must already stand at its starting position.
    if (gHeadingMinimumLeft < 0)
        gHeadingMinimumLeft = number->x();
    WatchField(heading);
}

QFont SCSceneCellView::CardFont(const SVFontSpec& cardFont, std::uint64_t style)
{
    SVFontSpec spec = cardFont;
    spec.SetStyle(style);
    return sv::platform::ToQFont(spec, 1.0);
}

bool SCSceneCellView::CanWriteBackTo(const SVScenePane* pane) const
{
    if (!pane || pane->IsReadOnly() || !mScene.IsValid() || GetIndex() < 0)
        return false;
    const SVScene current = pane->GetSceneAt(static_cast<int>(GetIndex()));
    // The scene at this index may be another one since the cell was filled, for instance after a
    // scene was added above it. Offset and heading text must both match, or an edit could land in
    // the wrong scene.
    return current.IsValid() && current.GetOffset() == mScene.GetOffset() &&
           current.GetHeadingText() == mScene.GetHeadingText();
}

void SCSceneCellView::SetTextColour(QWidget& field, const QColor& colour)
{
    QPalette palette = field.palette();
    // Labels draw their text with WindowText and line edits with Text, so both roles are set.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    field.setPalette(palette);
}

void SCSceneCellView::SetupTopRowFonts(QLabel& number, QLineEdit& heading, QLabel& page, const SVFontSpec& cardFont)
{
    const QColor blue = Channels(0, 0, 40000);
    heading.setFont(CardFont(cardFont, kBold | kAllCaps));
    SetTextColour(heading, blue);
    page.setFont(CardFont(cardFont, kBold));
    SetTextColour(page, blue);
    number.setFont(CardFont(cardFont, kBold));
    SetTextColour(number, Channels(40000, 0, 0));
}

void SCSceneCellView::WatchField(QWidget* field)
{
    // The list holds bare pointers and nothing here removes them, so a watched field has to live
    // as long as the cell.
    mFields.push_back(field);
    field->installEventFilter(this);
    UpdateFieldClicks();
}

void SCSceneCellView::UpdateFieldClicks()
{
    // An unselected cell's fields let the clicks through to the grid.
    for (QWidget* field : mFields)
        field->setAttribute(Qt::WA_TransparentForMouseEvents, !IsSelected());
}

bool SCSceneCellView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool toGrid = !IsSelected() || mouse->button() != Qt::LeftButton ||
                            mouse->modifiers().testFlag(Qt::ControlModifier);
        if (toGrid && parentWidget()) {
            // The grid takes the click where it happened.
            auto* field = static_cast<QWidget*>(watched);
            // The position is turned from field into viewport coordinates. A press at (3, 4) in a
            // field at (40, 5) of a cell at (0, 120) reaches the grid as (43, 129).
            const QPointF at = field->mapTo(parentWidget(), mouse->position().toPoint());
            QMouseEvent forwarded(type, at, mouse->globalPosition(), mouse->button(), mouse->buttons(),
                                  mouse->modifiers());
            QApplication::sendEvent(parentWidget(), &forwarded);
            // Returning true keeps the field from handling the same click as well.
            return true;
        }
    }
    return KWCollectionViewCell::eventFilter(watched, event);
}

void SCSceneCellView::FillTopRow(const SVScene& scene, bool writable)
{
    // The fields stay null until SetTopRow has run; the call then does nothing.
    if (!mSceneNumber || !mSceneHeading || !mPageNumber)
        return;
    const auto text = [](const std::string& utf8) {
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    };
    mSceneHeading->setText(text(scene.GetHeadingText()));
    mSceneHeading->setReadOnly(!writable || scene.IsOmitted());
    // setText leaves the caret at the end; moving it to 0 shows a long heading from its beginning.
    mSceneHeading->setCursorPosition(0);
    mSceneNumber->setText(text(scene.GetSceneNumber()));
    mPageNumber->setText(QStringLiteral("p.") + text(scene.GetPageNumberString()));
    // The layout comes last because the widths are measured from the texts just set.
    AdjustPositionsForSceneHeading();
}

void SCSceneCellView::AdjustPositionsForSceneHeading()
{
    if (!mSceneNumber || !mSceneHeading || !mPageNumber)
        return;
    const QFontMetrics numberMetrics(mSceneNumber->font());
    const QString number = mSceneNumber->text();
    if (number.isEmpty()) {
        // Without a number neither width nor gap remains, so the heading moves left to the shared
        // minimum.
        mSceneNumber->resize(0, mSceneNumber->height());
        mSceneNumberPad = 0;
    } else {
        mSceneNumber->resize(numberMetrics.horizontalAdvance(number + QStringLiteral("M")), mSceneNumber->height());
        mSceneNumberPad = kSceneNumberPad;
    }
    const QFontMetrics pageMetrics(mPageNumber->font());
    const int pageWidth = pageMetrics.horizontalAdvance(QStringLiteral("M") + mPageNumber->text());
    // The right margin equals the shared left one. With a minimum left of 10, a cell 400 wide and
    // a page width of 50, the page number spans 340 to 390.
    const int pageRight = width() - gHeadingMinimumLeft;
    mPageNumber->setGeometry(pageRight - pageWidth, mPageNumber->y(), pageWidth, mPageNumber->height());
    const int numberRight = mSceneNumber->x() + mSceneNumber->width() + mSceneNumberPad;
    // A number at 10 that is 30 wide, plus the gap of 9, starts the heading at 49; with no number
    // it starts at 10.
    const int left = std::max(numberRight, gHeadingMinimumLeft);
    // The page number is placed first because its left edge ends the heading. In a narrow cell the
    // two could cross, so the width stops at 0.
    mSceneHeading->setGeometry(left, mSceneHeading->y(), std::max(0, mPageNumber->x() - left), mSceneHeading->height());
}

void SCSceneCellView::SetDocumentModified()
{
    SVNotificationCenter::GetInstance().PostNotification("Doc Modified", mScene.GetScriptText());
}

void SCSceneCellView::SendMessage(const char* name)
{
    SVNotificationCenter::GetInstance().PostNotificationWithInfo(
        name, FormatCardInfo({static_cast<int>(GetIndex()), GetCellIdentifier()}));
}

bool SCSceneCellView::HasFocusedField() const
{
    const QWidget* focus = QApplication::focusWidget();
    // Focus on the cell itself does not count, only focus on a widget inside it.
    return focus && focus != this && isAncestorOf(focus);
}

void SCSceneCellView::DrawSceneColor(QPainter& painter, const QRectF& rect)
{
    const SVColor stored = mScene.GetColor().GetColor();
    // A scene with no colour, or with an invalid one, gets a white card.
    const SVColor color = stored == SVColor::NoColor() || !stored.IsValid() ? SVColor::White() : stored;
    painter.fillRect(rect, sv::platform::ToQColor(color));
}

void SCSceneCellView::DrawDropIndicator(QPainter& painter)
{
    const QRectF content = ContentBounds();
    const QRectF bounds = QRectF(rect());
    const KWGridRect mark = sv::panes::DropMarkRect(mDropIndicatorSide, {content.x(), content.y(), content.width(), content.height()},
                                                    {bounds.x(), bounds.y(), bounds.width(), bounds.height()});
    painter.fillRect(QRectF(mark.x, mark.y, mark.width, mark.height), Qt::red);
}

void SCSceneCellView::DrawSelection(QPainter& painter)
{
    if (!IsSelected() || !DrawsSelection())
        return;
    // The pen is centred on its line, so the frame moves in by half its thickness: at 4 it moves
    // in by 2 and its outer edge lies on the content bounds.
    const double half = GetSelectionThickness() / 2;
    painter.setPen(QPen(GetSelectionColor(), GetSelectionThickness()));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ContentBounds().adjusted(half, half, -half, -half));
}

void SCSceneCellView::paintEvent(QPaintEvent* /*event*/)
{
    // A cell without a valid scene paints nothing, not even its selection.
    if (!mScene.IsValid())
        return;
    QPainter painter(this);
    const QRectF content = ContentBounds();
    DrawSceneColor(painter, content);
    painter.setPen(QPen(Qt::gray, 1));
    painter.drawRect(content);
    if (mDropIndicatorSide != 0)
        DrawDropIndicator(painter);
    // The content goes over the card colour and border, and the selection frame goes last so that
    // nothing covers it.
    DrawContent(painter);
    DrawSelection(painter);
}
