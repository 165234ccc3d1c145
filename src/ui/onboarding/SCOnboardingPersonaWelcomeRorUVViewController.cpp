/*
 * Shows the feedback offer as a text with a link and a checkbox, and copies the checkbox to and
 * from the persona's mAllowFeedback. ViewWillAppear loads the flag and Next stores it;
 * SCPersona::CompleteFlow later writes it to the preferences.
 */
#include "ui/onboarding/SCOnboardingPersonaWelcomeRorUVViewController.h"

#include "ui/onboarding/SCOnboardingLinks.h"
#include "ui/onboarding/SCPersona.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

SCOnboardingPersonaWelcomeRorUVViewController::SCOnboardingPersonaWelcomeRorUVViewController(SCPersona& persona)
    : SCOnboardingPersonaViewController(persona, QStringLiteral("WelcomeRorUV"), QStringLiteral("Help us improve."),
                                        {false, true}) {
    // Escaping comes before the link is inserted; the other way round, the anchor's own tags would
    // show as text.
    QString text = QString::fromUtf8(kText).toHtmlEscaped();
    const QString more = QStringLiteral("Learn more");
    // The last match is replaced, since the link words close the text.
    text.replace(text.lastIndexOf(more), more.size(),
                 QStringLiteral("<a href=\"learn-more\" style=\"color: blue; text-decoration: underline;\">Learn more</a>"));
    mLabel = new QLabel(text, this);
    mLabel->setObjectName(QStringLiteral("byAllowingLabel"));
    mLabel->setTextFormat(Qt::RichText);
    mLabel->setWordWrap(true);
    // The label only reports the click. Its href is a mere marker, and the handler looks up the
    // real address when the link is clicked.
    mLabel->setOpenExternalLinks(false);
    connect(mLabel, &QLabel::linkActivated, this,
            [] { sv::onboarding::OpenHttpsLink(sv::onboarding::LinkSetting(kLearnMoreKey)); });
    mFeedback = new QCheckBox(QStringLiteral("Allow my feedback to be used"), this);
    mFeedback->setObjectName(QStringLiteral("feedbackCheckbox"));
    GetContent()->addWidget(mLabel);
    GetContent()->addWidget(mFeedback);
    GetContent()->addStretch(1);
}

void SCOnboardingPersonaWelcomeRorUVViewController::ViewWillAppear() {
    mFeedback->setChecked(GetPersona().mAllowFeedback);
    SCOnboardingPersonaViewController::ViewWillAppear();
}

// Back has no such override, so a change made before Back is not kept.
void SCOnboardingPersonaWelcomeRorUVViewController::ProcessNextCommand() {
    GetPersona().mAllowFeedback = mFeedback->isChecked();
}
