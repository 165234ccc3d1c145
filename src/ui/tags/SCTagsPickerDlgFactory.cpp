/*
 * Turns the entries into styled texts, an entry without a style staying uncoloured, then runs one
 * picker over the active window until it closes; the result is the chosen text, or an empty string
 * after Cancel.
 */
#include "ui/tags/SCTagsPickerDlgFactory.h"

#include "ui/tags/SCTagsPicker.h"

#include <QApplication>

std::string SCTagsPickerDlgFactory::RunTagsPicker(const std::string& title, const std::string& prompt,
                                                  const std::vector<SVTagsPickerEntry>& entries)
{
    std::vector<SCTagStyledString> styled;
    styled.reserve(entries.size());
    for (const SVTagsPickerEntry& entry : entries)
        styled.push_back(MakeTagStyledString(entry.text, entry.style ? &*entry.style : nullptr));
    SCTagsPicker picker(QApplication::activeWindow());
    picker.SetTitle(QString::fromStdString(title));
    picker.SetPrompt(QString::fromStdString(prompt));
    picker.SetList(styled);
    return picker.Run() ? picker.StringValue().toStdString() : std::string();
}
