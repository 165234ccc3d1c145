/*
 * Shows the colour themes as boxes with a sample and keeps the chosen one in the persona. Themes
 * count from 0 in the table, the arrays and the persona, while the group's button ids count from
 * 1; SetSelectedTheme converts between them. A click, or Return on a radio button, stores the
 * theme at once and moves the border and the check mark together. ViewWillAppear rebuilds both
 * from the persona.
 */
#include "ui/onboarding/SCOnboardingPersonaThemeViewController.h"

#include "ui/onboarding/SCPersona.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct ThemeBox {
    const char* box;
    const char* button;
    const char* title;
    const char* description;
    // Fills the sample area above the radio button; it is only a picture of the theme and is not
    // stored in the persona.
    QColor sample;
};

const std::array<ThemeBox, 4>& ThemeBoxes() {
    // The row number is the theme number stored in the persona, so reordering the rows would
    // change what a stored theme means.
    static const std::array<ThemeBox, 4> boxes{{
        {"systemBox", "systemButton", "System", "Follows your desktop's light or dark appearance.", QColor(160, 160, 160)},
        {"dayBox", "dayButton", "Day Mode", "Dark text on a white page.", QColor(255, 255, 255)},
        {"nightBox", "nightButton", "Night Mode", "Light text on a dark grey page.", QColor(48, 48, 52)},
        {"midnightBox", "midnightButton", "Midnight Mode", "Light text on a black page.", QColor(0, 0, 0)},
    }};
    return boxes;
}

} // namespace

SCOnboardingPersonaThemeViewController::SCOnboardingPersonaThemeViewController(SCPersona& persona)
    : SCOnboardingPersonaViewController(persona, QStringLiteral("Theme"), QStringLiteral("Choose your look."), {}) {
    mGroup = new QButtonGroup(this);
    // The page sets the check marks itself in SelectThemeRadioButton, so that all four can also be
    // off for a moment.
    mGroup->setExclusive(false);
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        const ThemeBox& theme = ThemeBoxes()[static_cast<std::size_t>(i)];
        auto* box = new QFrame(this);
        box->setObjectName(QString::fromLatin1(theme.box));
        box->setMinimumSize(220, 260);
        auto* inside = new QVBoxLayout(box);
        auto* sample = new QLabel(box);
        sample->setObjectName(QStringLiteral("sample"));
        sample->setFixedHeight(120);
        // A label does not paint its background by default; without this the sample's colour would
        // not show.
        sample->setAutoFillBackground(true);
        QPalette palette = sample->palette();
        palette.setColor(QPalette::Window, theme.sample);
        sample->setPalette(palette);
        inside->addWidget(sample);
        auto* radio = new QRadioButton(QString::fromLatin1(theme.title), box);
        radio->setObjectName(QString::fromLatin1(theme.button));
        auto* description = new QLabel(QString::fromLatin1(theme.description), box);
        description->setWordWrap(true);
        radio->setAccessibleDescription(description->text());
        inside->addWidget(radio);
        inside->addWidget(description);
        inside->addStretch(1);
        // Ids run from 1 to 4, so "Night Mode" in row 2 has id 3.
        mGroup->addButton(radio, i + 1);
        mBoxes[static_cast<std::size_t>(i)] = box;
        mRadios[static_cast<std::size_t>(i)] = radio;
        row->addWidget(box);
    }
    GetContent()->addLayout(row);
    GetContent()->addStretch(1);
    connect(mGroup, &QButtonGroup::idClicked, this, [this](int id) { SetSelectedTheme(id); });
}

QFrame* SCOnboardingPersonaThemeViewController::GetBox(int theme) const {
    return theme >= 0 && theme < 4 ? mBoxes[static_cast<std::size_t>(theme)] : nullptr;
}

QRadioButton* SCOnboardingPersonaThemeViewController::GetRadioButton(int theme) const {
    return theme >= 0 && theme < 4 ? mRadios[static_cast<std::size_t>(theme)] : nullptr;
}

void SCOnboardingPersonaThemeViewController::SetBorder(int theme, bool on) {
    QFrame* box = GetBox(theme);
    if (!box)
        return;
    const QColor selection = palette().color(QPalette::Highlight);
    // The rule names the box by its object name. A plain QFrame rule would also reach the labels
    // inside, since QLabel is a QFrame, and draw borders around them.
    box->setStyleSheet(on ? QStringLiteral("QFrame#%1 { border: %2px solid %3; border-radius: 6px; }")
                                .arg(box->objectName())
                                .arg(kBorderWidth)
                                .arg(selection.name())
                          : QStringLiteral("QFrame#%1 { border: 0px; }").arg(box->objectName()));
}

void SCOnboardingPersonaThemeViewController::ViewWillAppear() {
    for (QRadioButton* radio : mRadios)
        radio->setChecked(false);
    const int theme = GetPersona().mTheme;
    // Goes through all four boxes, so no border is left over from an earlier showing. A theme
    // outside 0 to 3 leaves every box without a border and every button unchecked.
    for (int i = 0; i < 4; ++i)
        SetBorder(i, i == theme);
    SelectThemeRadioButton(theme);
    SetStepText(2);
    SCOnboardingPersonaViewController::ViewWillAppear();
}

void SCOnboardingPersonaThemeViewController::SelectThemeRadioButton(int theme) {
    for (int i = 0; i < 4; ++i)
        mRadios[static_cast<std::size_t>(i)]->setChecked(i == theme);
}

void SCOnboardingPersonaThemeViewController::SetSelectedTheme(int id) {
    const int theme = id - 1;
    if (theme < 0 || theme > 3)
        return;
    // The old border goes first, while the persona still holds the old theme. With theme 0 stored,
    // id 3 clears box 0, marks box 2 and stores 2. When the same theme is chosen again, its border
    // is removed and put back; the reverse order would leave it without one.
    SetBorder(GetPersona().mTheme, false);
    SetBorder(theme, true);
    SelectThemeRadioButton(theme);
    GetPersona().mTheme = theme;
}

// The theme itself is already stored, so Next without a click confirms the one the page was
// showing.
void SCOnboardingPersonaThemeViewController::ProcessNextCommand() { GetPersona().mThemeChosen = true; }

bool SCOnboardingPersonaThemeViewController::ReturnOnButton(QAbstractButton& button) {
    const int id = mGroup->id(&button);
    // The group answers -1 for a button that is not its own, such as Next; that one is left to the
    // caller with false.
    if (id < 1)
        return false;
    SetSelectedTheme(id);
    return true;
}
