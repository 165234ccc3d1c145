#include "platform/commands/SCMenuCommandUIObject.h"

#include <QAction>
#include <QIcon>

#include <algorithm>

std::string sv::platform::StripMnemonics(const std::string& title) {
    std::string stripped = title;
    stripped.erase(std::remove(stripped.begin(), stripped.end(), '&'), stripped.end());
    return stripped;
}

std::string sv::platform::EscapeMenuTitle(const std::string& title) {
    std::string escaped;
    escaped.reserve(title.size());
    for (char c : title) {
        escaped.push_back(c);
        if (c == '&')
            escaped.push_back('&');
    }
    return escaped;
}

std::string sv::platform::ShownMenuTitle(const std::string& title) {
    std::string shown;
    shown.reserve(title.size());
    for (std::size_t i = 0; i < title.size(); ++i) {
        if (title[i] != '&')
            shown.push_back(title[i]);
        else if (i + 1 < title.size() && title[i + 1] == '&')
            shown.push_back(title[++i]);
    }
    return shown;
}

void SCMenuCommandUIObject::SetTitle(const std::string& title) {
    if (mAction)
        mAction->setText(QString::fromStdString(sv::platform::StripMnemonics(title)));
}

std::string SCMenuCommandUIObject::GetTitle() const {
    return mAction ? sv::platform::ShownMenuTitle(mAction->text().toStdString()) : std::string();
}

void SCMenuCommandUIObject::SetState(int state) {
    if (!mAction)
        return;
    if (mAction->isCheckable()) {
        mAction->setChecked(state != 0);
        return;
    }
    const ImageProvider& provider = state != 0 ? GetOnImageProvider() : GetOffImageProvider();
    if (!provider)
        return;
    if (const auto* icon = static_cast<const QIcon*>(provider()))
        mAction->setIcon(*icon);
}

int SCMenuCommandUIObject::GetCommandID() const { return mAction ? mAction->data().toInt() : 0; }
