/*
 * Shows a link and reacts to the mouse in two separate ways: activating the link sends its address
 * to the application launcher, while a press anywhere on the label runs mAction. One click on the
 * link can therefore do both.
 */
#include "platform/windows/HyperLinkText.h"

#include "core/services/app/SVApplicationLauncher.h"

#include <QFont>
#include <QMouseEvent>

namespace {

constexpr Qt::TextInteractionFlags kLinkFlags = Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard;

} // namespace

HyperLinkText::HyperLinkText(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(kLinkFlags);
    // With true, Qt would open the link itself and not emit linkActivated, bypassing the launcher.
    setOpenExternalLinks(false);
    connect(this, &QLabel::linkActivated, this, [](const QString& link) {
        if (const SVApplicationLauncher::Holder& launcher = SVApplicationLauncher::GetInstance())
            launcher->OpenURL(link.toStdString());
    });
}

void HyperLinkText::SetupWithTextForTargetUrl(const std::string& text, const std::string& url) {
    mUrl = url;
    const QString address = QString::fromStdString(url);
    setFont(QFont(QStringLiteral("Lucida Grande"), 13));
    // Escaping keeps characters such as < and & from being read as markup. Both values go into one
    // arg call, so a "%20" in the address is not taken for a place marker.
    setText(QStringLiteral("<a href=\"%1\">%2</a>")
                .arg(address.toHtmlEscaped(), QString::fromStdString(text).toHtmlEscaped()));
    setToolTip(address);
    setCursor(Qt::PointingHandCursor);
    show();
}

void HyperLinkText::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (mAction)
        mAction();
}

HyperLinkTextView::HyperLinkTextView(QWidget* parent) : HyperLinkText(parent) { setMouseTracking(true); }

void HyperLinkTextView::enterEvent(QEnterEvent* event) {
    setTextInteractionFlags(kLinkFlags | Qt::TextSelectableByMouse);
    setFocus(Qt::MouseFocusReason);
    HyperLinkText::enterEvent(event);
}

void HyperLinkTextView::leaveEvent(QEvent* event) {
    clearFocus();
    setTextInteractionFlags(kLinkFlags);
    HyperLinkText::leaveEvent(event);
}
