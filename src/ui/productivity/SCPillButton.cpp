/*
 * Draws a checkable button as a pill through a style sheet. The checked state, the hover flag, the
 * outline colour and the height decide the look; the handlers for toggling, pointer, theme and
 * size update their part and call ApplyLook, which builds the whole sheet anew.
 */
#include "ui/productivity/SCPillButton.h"

#include "core/text/colors/SVThemes.h"
#include "platform/views/SCThemeObserver.h"

#include <QEnterEvent>

namespace {

int CurrentThemeIndex() {
    const auto& themes = SVThemes::GetInstance();
    // With no themes object the name is empty and the result is 0, as for any theme other than the
    // two dark ones.
    const std::string name = themes ? themes->GetCurrentThemeName() : std::string();
    if (name == sv::themes::kNightMode)
        return 1;
    if (name == sv::themes::kMidnightMode)
        return 2;
    return 0;
}

} // namespace

QColor SCPillButton::GreenColor() { return QColor(52, 168, 83); }

SCPillButton::SCPillButton(const QString& title, QWidget* parent) : QPushButton(title, parent) {
    setCheckable(true);
    setAttribute(Qt::WA_Hover);
    SetUp();
    mThemeObserver = std::make_unique<SCThemeObserver>([this] { RefreshTheme(CurrentThemeIndex()); });
    // The observer's callback serves later theme changes; this call sets the outline for the theme
    // in force now.
    RefreshTheme(CurrentThemeIndex());
    connect(this, &QPushButton::toggled, this, [this] { ApplyLook(); });
}

SCPillButton::~SCPillButton() = default;

void SCPillButton::SetUp() {
    setFlat(true);
    ApplyLook();
}

void SCPillButton::RefreshTheme(int theme) {
    if (theme == 0)
        mOutline = QColor(0, 0, 0, 63);
    else if (theme == 1 || theme == 2)
        mOutline = QColor(255, 255, 255, 63);
    else
        return;
    ApplyLook();
}

void SCPillButton::ApplyLook() {
    const bool green = isChecked() || mHover;
    const QString background = green ? GreenColor().name() : QStringLiteral("transparent");
    const QString text = green ? palette().color(QPalette::Base).name() : palette().color(QPalette::PlaceholderText).name();
    // Half the height makes the ends round: a pill 30 high gets radius 15. The radius is fixed in
    // the sheet, so resizeEvent has to build it again.
    const int radius = height() / 2;
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid rgba(%3, %4, %5, %6);"
                                 " border-radius: %7px; padding: 2px 10px; }")
                      .arg(background, text)
                      .arg(mOutline.red())
                      .arg(mOutline.green())
                      .arg(mOutline.blue())
                      .arg(mOutline.alpha())
                      .arg(radius));
}

void SCPillButton::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    // A pill that is already checked is green, so entering it records no hover.
    if (!isChecked()) {
        mHover = true;
        ApplyLook();
    }
}

void SCPillButton::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    if (mHover) {
        mHover = false;
        ApplyLook();
    }
}

void SCPillButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    ApplyLook();
}
