/*
 * Builds the characters pane's menus, charts and labels and keeps them in step with the pane
 * model. A choice runs down a chain: SelectTrait stores the trait and refills the attribute menu,
 * SelectAttribute stores the attribute, and SetAttributeMinCount stores the count. Filling the
 * menus from the model ends in the same chain, so that a choice which no longer exists is replaced
 * in the model too. The charts and their texts are set separately, by the refresh methods that the
 * controller calls.
 */
#include "ui/navigator/panes/SCNavCharactersViewController.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/documents/SVDocument.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVTextUtilities.h"
#include "ui/navigator/panes/SCChartSnapshot.h"
#include "ui/navigator/panes/SCNavCharactersController.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <limits>

namespace {

std::string Trimmed(std::string text)
{
    sv::Trim(text, sv::kTrimSet);
    return text;
}

// The text is escaped because the label shows rich text: an ampersand or angle bracket in a trait
// value appears as typed and is not read as markup.
QString Bold(const std::string& text) { return "<b>" + QString::fromStdString(text).toHtmlEscaped() + "</b>"; }

SCPieChartView* MakeChart(QWidget* parent)
{
    auto* chart = new SCPieChartView(parent);
    chart->setMinimumSize(120, 120);
    chart->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return chart;
}

} // namespace

SCNavCharactersViewController::SCNavCharactersViewController(SCNavCharactersController& controller)
    : mController(controller),
      mCharactersView(new QWidget),
      mSnapshot(std::make_unique<SCChartSnapshot>())
{
    mCharactersView->setObjectName(QStringLiteral("NavCharacters"));
    mCharactersView->setAutoFillBackground(true);
    mTraitNames = new QComboBox(mCharactersView);
    mTraitNames2 = new QComboBox(mCharactersView);
    mTraitAttributeNames = new QComboBox(mCharactersView);
    mTraitAttributeNames2 = new QComboBox(mCharactersView);
    mTraitOptionsLabel = new QLabel(mCharactersView);
    mPieChartView1 = MakeChart(mCharactersView);
    mPieChartView2 = MakeChart(mCharactersView);
    mPieChartView3 = MakeChart(mCharactersView);
    mScenesSentence = new QLabel(mCharactersView);
    mScenesSentence->setTextFormat(Qt::RichText);
    mScenesSentence->setWordWrap(true);
    mOptionsButton = new QToolButton(mCharactersView);
    mOptionsButton->setText(QStringLiteral("Options"));
    mCaptureButton = new QToolButton(mCharactersView);
    mCaptureButton->setText(QStringLiteral("Snapshot"));

    // Chart 3's options in a popup that closes when the writer clicks elsewhere.
    mScenesOptions = new QFrame(mCharactersView, Qt::Popup);
    mScenesOptions->setFrameShape(QFrame::StyledPanel);
    mTraitAttributeMinCount = new QSpinBox(mScenesOptions);
    // A new spin box stands at 0, so this range moves it to 1. The valueChanged connection is made
    // further down, so that first change does not reach the model.
    mTraitAttributeMinCount->setRange(1, 999);
    auto* optionsLayout = new QHBoxLayout(mScenesOptions);
    optionsLayout->addWidget(new QLabel(QStringLiteral("Minimum characters:"), mScenesOptions));
    optionsLayout->addWidget(mTraitAttributeMinCount);

    auto* menus = new QGridLayout;
    menus->addWidget(new QLabel(QStringLiteral("Trait 1"), mCharactersView), 0, 0);
    menus->addWidget(mTraitNames, 0, 1);
    menus->addWidget(mTraitAttributeNames, 0, 2);
    menus->addWidget(new QLabel(QStringLiteral("Trait 2"), mCharactersView), 1, 0);
    menus->addWidget(mTraitNames2, 1, 1);
    menus->addWidget(mTraitAttributeNames2, 1, 2);
    auto* charts = new QHBoxLayout;
    charts->addWidget(mPieChartView1);
    charts->addWidget(mPieChartView2);
    charts->addWidget(mPieChartView3);
    auto* footer = new QHBoxLayout;
    footer->addWidget(mTraitOptionsLabel, 1);
    footer->addWidget(mScenesSentence, 1);
    footer->addWidget(mOptionsButton);
    footer->addWidget(mCaptureButton);
    auto* layout = new QVBoxLayout(mCharactersView);
    layout->addLayout(menus);
    layout->addLayout(charts, 1);
    layout->addLayout(footer);

    mTraitNames->setProperty("tag", 0);
    mTraitNames2->setProperty("tag", 1);
    // QComboBox emits activated for the user's choice, not for setCurrentIndex, so code that sets
    // a menu must call SelectTrait or SelectAttribute itself. The spin box's valueChanged does
    // fire for setValue, which is why the setters below block it.
    QObject::connect(mTraitNames, &QComboBox::activated, mCharactersView, [this] { SelectTrait(0); });
    QObject::connect(mTraitNames2, &QComboBox::activated, mCharactersView, [this] { SelectTrait(1); });
    QObject::connect(mTraitAttributeNames, &QComboBox::activated, mCharactersView, [this] { SelectAttribute(0); });
    QObject::connect(mTraitAttributeNames2, &QComboBox::activated, mCharactersView, [this] { SelectAttribute(1); });
    QObject::connect(mTraitAttributeMinCount, &QSpinBox::valueChanged, mCharactersView,
                     [this] { SetAttributeMinCount(); });
    QObject::connect(mOptionsButton, &QToolButton::clicked, mCharactersView, [this] { ShowScenesOptions(); });
    QObject::connect(mCaptureButton, &QToolButton::clicked, mCharactersView, [this] { Capture(); });
}

SCNavCharactersViewController::~SCNavCharactersViewController() = default;

// Any index other than 0 and 1 gives the third chart.
SCPieChartView* SCNavCharactersViewController::Chart(int index) const
{
    return index == 0 ? mPieChartView1 : index == 1 ? mPieChartView2 : mPieChartView3;
}

void SCNavCharactersViewController::RefreshControls()
{
    // Trait 1 goes first: the second attribute menu depends on whether the two traits are equal,
    // so the first has to be settled by then.
    FillTraitMenu(0);
    FillTraitMenu(1);
    const QSignalBlocker quiet(mTraitAttributeMinCount);
    mTraitAttributeMinCount->setValue(static_cast<int>(mController.GetMinCount()));
}

void SCNavCharactersViewController::FillTraitMenu(int index)
{
    QComboBox* menu = TraitMenu(index);
    // Read before the menu is emptied, to find the same trait again among the new items.
    const QString remembered = QString::fromStdString(mController.GetTraitName(index));
    {
        const QSignalBlocker quiet(menu);
        menu->clear();
        // The second trait is optional, so its menu starts with a blank item that stands for none.
        if (index > 0)
            menu->addItem(QString());
        for (const auto& [name, trait] : mController.GetTraits())
            menu->addItem(QString::fromStdString(name));
        // A trait that is gone gives -1, and the first item is taken instead: the first listed
        // trait in menu 1, the blank in menu 2. An empty menu stays at -1.
        menu->setCurrentIndex(menu->findText(remembered, Qt::MatchExactly));
        if (menu->currentIndex() < 0 && menu->count() > 0)
            menu->setCurrentIndex(0);
    }
    // The signals were blocked, so the resulting choice is passed on by hand, also when it is the
    // fallback.
    SelectTrait(index);
}

void SCNavCharactersViewController::SelectTrait(int index)
{
    QComboBox* menu = TraitMenu(index);
    QComboBox* attributes = AttributeMenu(index);
    // With no current item an empty trait name is stored.
    const std::string trait = menu->currentIndex() >= 0 ? menu->currentText().toStdString() : std::string();
    mController.SetTrait(index, trait);
    // Read after SetTrait, so this is the attribute the model holds once the new trait is in
    // place.
    const QString remembered = QString::fromStdString(Trimmed(mController.GetAttribute(index)));
    {
        const QSignalBlocker quiet(attributes);
        const QSignalBlocker quietCount(mTraitAttributeMinCount);
        attributes->clear();
        // The chain ends by writing the spin box's value to the model. Taking over the model's
        // count here keeps an outdated number in the box from overwriting it.
        mTraitAttributeMinCount->setValue(static_cast<int>(mController.GetMinCount()));
        const std::string& second = mController.GetTraitName(1);
        // A second attribute needs a second trait that differs from the first. With Age chosen
        // twice, or no second trait, the menu holds just the placeholder.
        if (index > 0 && (second.empty() || second == mController.GetTraitName(0))) {
            attributes->addItem(QString::fromUtf8(kSecondAttributePlaceholder));
            attributes->setCurrentIndex(0);
        } else {
            if (index > 0)
                attributes->addItem(QString());
            for (const std::string& value : mController.GetTraitValues(trait))
                attributes->addItem(QString::fromStdString(value));
            // An attribute missing from the new trait's values falls back to item 0: the first
            // value in menu 1, the blank in menu 2.
            attributes->setCurrentIndex(attributes->findText(remembered, Qt::MatchExactly));
            if (attributes->currentIndex() < 0 && attributes->count() > 0)
                attributes->setCurrentIndex(0);
        }
    }
    SelectAttribute(index);
}

void SCNavCharactersViewController::SelectAttribute(int index)
{
    const std::string& second = mController.GetTraitName(1);
    // Same test as in SelectTrait, and the two must stay alike: here the menu shows the
    // placeholder, whose text would otherwise be stored as an attribute.
    if (index > 0 && (second.empty() || second == mController.GetTraitName(0)))
        mController.SetAttribute(index, std::string());
    else
        mController.SetAttribute(index, Trimmed(AttributeMenu(index)->currentText().toStdString()));
    SetAttributeMinCount();
}

void SCNavCharactersViewController::SetAttributeMinCount()
{
    // The spin box's range of 1 to 999 keeps the value positive, so the conversion to unsigned
    // cannot wrap.
    mController.SetMinCount(static_cast<std::uint64_t>(mTraitAttributeMinCount->value()));
}

void SCNavCharactersViewController::RefreshData()
{
    const std::string& first = mController.GetTraitName(0);
    const std::string& second = mController.GetTraitName(1);
    mShouldDisable2ndAttribute = second.empty() || second == first;
    // Gives ": Age" for one usable trait and ": Age & Height" for two. Both names go into a single
    // arg call, so a percent sign with a digit inside the first name is not taken for a place to
    // fill.
    mTraitOptionsString = mShouldDisable2ndAttribute
                              ? QStringLiteral(": %1").arg(QString::fromStdString(first))
                              : QStringLiteral(": %1 & %2").arg(QString::fromStdString(first), QString::fromStdString(second));
    mTraitOptionsLabel->setText(mTraitOptionsString);
    // The trait menu's state tells whether the pane's controls are enabled, so a refresh does not
    // switch this menu back on after SetEnable(false).
    mTraitAttributeNames2->setEnabled(!mShouldDisable2ndAttribute && mTraitNames2->isEnabled());
    mCharactersView->update();
}

void SCNavCharactersViewController::SetEnable(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{mTraitNames, mTraitNames2, mTraitAttributeNames,
                                                             mTraitAttributeNames2, mTraitAttributeMinCount})
        control->setEnabled(enabled);
    // The loop has just enabled the second attribute menu as well; it goes off again when the last
    // RefreshData found no usable second trait.
    if (enabled)
        mTraitAttributeNames2->setEnabled(!mShouldDisable2ndAttribute);
}

void SCNavCharactersViewController::RefreshChart1(const SCPieChartView::Rings& rings) { mPieChartView1->SetValues(rings); }

void SCNavCharactersViewController::RefreshChart2(const SCPieChartView::Rings& rings) { mPieChartView2->SetValues(rings); }

void SCNavCharactersViewController::RefreshChart3(const SCPieChartView::Rings& rings)
{
    mPieChartView3->SetShouldAngleLabel(false);
    mPieChartView3->SetValues(rings);
    // The sentence is built along with the rings because it states the count and attributes they
    // stand for.
    mScenesOptionsString = ScenesSentence(static_cast<unsigned long>(mController.GetMinCount()),
                                          Trimmed(mController.GetAttribute(0)), Trimmed(mController.GetAttribute(1)));
    mScenesSentence->setText(mScenesOptionsString);
}

QString SCNavCharactersViewController::ScenesSentence(unsigned long count, const std::string& first,
                                                      const std::string& second)
{
    // Without a first attribute the text is the bare word, even if a second one is set.
    if (first.empty())
        return QStringLiteral("Scenes");
    const QString number = Bold(std::to_string(count));
    // Attributes that differ only in case count as one: 2, Tall and tall give "Scenes with 2 or
    // more characters who are Tall", in the first one's spelling.
    if (second.empty() || sv::EqualsIgnoreCase(first, second))
        return QStringLiteral("Scenes with %1 or more characters who are %2").arg(number, Bold(first));
    return QStringLiteral("Scenes with %1 or more characters who are both %2 and %3")
        .arg(number, Bold(first), Bold(second));
}

void SCNavCharactersViewController::ShowScenesOptions()
{
    // The popup takes its layout's size before it is placed. Its top left corner goes to the
    // button's top right: a button 60 wide at global x = 400 puts it at x = 460.
    mScenesOptions->adjustSize();
    const QPoint right = mOptionsButton->mapToGlobal(QPoint(mOptionsButton->width(), 0));
    mScenesOptions->move(right);
    mScenesOptions->show();
    mTraitAttributeMinCount->setFocus();
}

void SCNavCharactersViewController::Capture()
{
    SVDisplayMgr* display = SVDisplayMgr::GetInstance().get();
    SVDocument* document = display ? display->GetFrontDocument() : nullptr;
    // The file is named after the front document's title, so without a document no snapshot is
    // made.
    if (!document)
        return;
    mIsCapturing = true;
    mSnapshot->WriteAndOpen(*mCharactersView, document->GetTitle());
    mIsCapturing = false;
}
