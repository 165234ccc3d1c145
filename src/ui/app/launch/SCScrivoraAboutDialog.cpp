#include "ui/app/launch/SCScrivoraAboutDialog.h"

#include "ui/dialogs/SCAcknowledgmentsWindowController.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// What the program is built from and ships, with the name of each licence.
struct Acknowledgment {
    const char* name;
    const char* licence;
};
constexpr Acknowledgment kLibraries[] = {
    {"Qt 6 (Base, DBus, Multimedia)", "GNU Lesser General Public License v3"},
    {"HarfBuzz", "Old MIT License"},
    {"FreeType", "FreeType License"},
    {"fontconfig", "fontconfig License (MIT style)"},
    {"ICU", "Unicode License v3"},
    {"SQLite", "Public domain"},
    {"pugixml", "MIT License"},
    {"Hunspell", "MPL 1.1 / GPL 2.0 / LGPL 2.1"},
    {"MyThes", "BSD License"},
    {"Poppler", "GNU General Public License v2 or later"},
    {"eSpeak NG", "GNU General Public License v3 or later"},
    {"mpg123", "GNU Lesser General Public License v2.1"},
    {"zlib", "zlib License"},
    {"libcurl", "curl License"},
    {"Boost", "Boost Software License 1.0"},
    {"RapidJSON", "MIT License"},
};
constexpr Acknowledgment kFonts[] = {
    {"Courier Prime", "SIL Open Font License 1.1"},
    {"Liberation fonts", "SIL Open Font License 1.1"},
    {"DejaVu fonts", "Bitstream Vera Fonts License"},
    {"URW base35 fonts", "GNU Affero General Public License v3 with font exception"},
    {"Lohit Devanagari", "SIL Open Font License 1.1"},
};

// One line per entry under two headings, so a new table row appears without a change here; the
// zlib row becomes "  zlib: zlib License", indented by two spaces. The two-argument arg fills both
// places in one pass, so a percent sign in a name could not be taken for a place marker.
QString AcknowledgmentText() {
    QString text = QStringLiteral("Libraries\n");
    for (const Acknowledgment& a : kLibraries)
        text += QStringLiteral("  %1: %2\n").arg(QString::fromUtf8(a.name), QString::fromUtf8(a.licence));
    text += QStringLiteral("\nFonts\n");
    for (const Acknowledgment& a : kFonts)
        text += QStringLiteral("  %1: %2\n").arg(QString::fromUtf8(a.name), QString::fromUtf8(a.licence));
    return text;
}

// The parent owns the label. Plain text keeps Qt from guessing at rich text, and the mouse
// selection lets the reader copy a value such as the version. The object name lets the label be
// found with findChild.
QLabel* Field(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

SCScrivoraAboutDialog::SCScrivoraAboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("about"));
    setWindowTitle(tr("About Scrivora"));
    auto* layout = new QVBoxLayout(this);

    QLabel* name = Field(QStringLiteral("Scrivora"), "name", this);
    // A copy, since a widget's font is changed by handing a whole font back through setFont.
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.5);
    name->setFont(bold);
    layout->addWidget(name);
    layout->addWidget(Field(QString::fromUtf8(kVersion), "version", this));
    auto* copyright = new QHBoxLayout;
    // The stretches on both sides keep the sign and the year together in the middle of the row.
    copyright->addStretch();
    copyright->addWidget(Field(QStringLiteral("\u00A9"), "copyright", this));
    copyright->addWidget(Field(QString::fromUtf8(kYear), "year", this));
    copyright->addStretch();
    layout->addLayout(copyright);

    auto* group = new QGroupBox(tr("Acknowledgments"), this);
    auto* groupLayout = new QVBoxLayout(group);
    auto* acknowledgments = new QPlainTextEdit(AcknowledgmentText(), group);
    acknowledgments->setObjectName(QStringLiteral("acknowledgments"));
    acknowledgments->setReadOnly(true);
    acknowledgments->setAccessibleName(tr("Acknowledgments"));
    acknowledgments->setMinimumSize(420, 220);
    groupLayout->addWidget(acknowledgments);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // Every library and font with its licence, in a window of its own.
    QPushButton* more = buttons->addButton(tr("All Acknowledgments..."), QDialogButtonBox::HelpRole);
    more->setObjectName(QStringLiteral("showAcknowledgments"));
    connect(more, &QPushButton::clicked, this, [this] { SCAcknowledgmentsWindowController::ShowAcknowledgments(this); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    adjustSize();
}

void SCScrivoraAboutDialog::ShowCentred(const QWidget* over) {
    // Shown first: the window's frame is known once it is on screen.
    show();
    CentreOver(over);
    raise();
    activateWindow();
}

void SCScrivoraAboutDialog::CentreOver(const QWidget* over) {
    // The widget may be a child deep inside a window; its top-level window is what counts.
    const QWidget* window = over ? over->window() : nullptr;
    QRect area;
    // The box is never centred over itself, and a hidden window gives no area, though its screen
    // is still used below.
    if (window && window != this && window->isVisible()) {
        area = window->frameGeometry();
    } else {
        const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        area = screen->availableGeometry();
    }
    // The frame includes the title bar, and move places the frame's corner, so the two agree. In
    // an area of 1920 by 1080 at 0,0 the centre is 959,539, and a frame of 500 by 400 lands at
    // 710,340.
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}
