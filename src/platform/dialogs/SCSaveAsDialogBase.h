#pragma once

#include "core/services/dialogs/SVCommonDialogFactory.h"

#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QFileDialog;
class QWidget;
class SVDocument;
class SVFileSpec;

// The base of the program's save panels over a QFileDialog (Qt's own dialog, not the desktop's,
// so that it runs the same everywhere, offscreen too): a title, the formats offered (one name
// filter per description and extension; one filter of all the extensions, and no choice, when
// the two lists differ in length), the proposed name, shown with the chosen format's extension,
// and a hook for an accessory widget. Choosing a format puts its extension on the typed name in
// place of another format's; the chosen format's extension is added to a name without it. A
// typed name with "/" in it (a path typed whole, from "/" or "~", is a place) and the file of
// another open document are refused with an alert, the panel staying open; a name of an existing
// file asks whether to replace it. On confirmation the subclass saves to the destination.
class SCSaveAsDialogBase : public SVSaveAsDialogImp {
public:
    // The document may be null (a panel that only chooses a place). An empty default name
    // proposes the document's name.
    SCSaveAsDialogBase(SVDocument* document, std::vector<std::string> descriptions,
                       std::vector<std::string> extensions, std::string title, std::string defaultName);

    // Shows the panel modally (through the modal presenter). Cancelled: 0, nothing saved.
    // Confirmed: with flag 0 the document's text first takes its printing-page flag, then Save
    // with the destination; 1 unless Save threw (0 then).
    int Run(int flag) override;

    // The first extension; empty without extensions.
    virtual std::string GetDefaultExtension() const;
    // "description (*.extension)" for each format; the extension alone where the description is
    // empty.
    QStringList NameFilters() const;
    // The proposed name: the default name (else the document's name), with the first
    // extension added when it lacks it.
    std::string GetProposedName() const;

    const std::string& GetTitle() const { return mTitle; }
    const std::string& GetDefaultName() const { return mDefaultName; }
    // The format chosen in the last confirmed run (its index), -1 before.
    int GetChosenFormat() const { return mChosenFormat; }

    // The alerts of a refused name: "/" in the typed name (text 95 of "Core"), the file of another
    // open document (96, a format naming its file, and 97).
    static void AlertSlash();
    static void AlertOpenDocument(const std::string& fileName);

    // Puts the widget under the panel's own controls, across the panel; the panel owns it.
    static void AddAccessory(QFileDialog& panel, QWidget* accessory);

protected:
    // Adds to the panel before it is shown (an accessory). Nothing here.
    virtual void ConfigurePanel(QFileDialog& panel);
    // Writes to the chosen destination; an exception makes the run fail.
    virtual void Save(const SVFileSpec& destination) = 0;
    // Runs the write, which answers whether it wrote. A write that throws, or that wrote
    // nothing, is told in an alert with the message (and the exception's text, or the
    // declined text) and throws.
    static void SaveTelling(const std::string& message, const std::string& declined,
                            const std::function<bool()>& write);

private:
    std::string mTitle;
    std::string mDefaultName;
    int mChosenFormat = -1;
};
