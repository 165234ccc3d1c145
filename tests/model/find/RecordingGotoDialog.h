#pragma once

#include "model/elements/SVElementList.h"
#include "model/find/SVGotoDialog.h"
#include "model/find/SVGotoFinders.h"
#include "model/find/SVGotoValues.h"
#include "model/notes/SVNoteMarker.h"
#include "model/revisions/SVRevisionObject.h"

#include <string>
#include <vector>

// A Go To tab that keeps what the model hands it as the window would show it: the kinds, the
// rows of the list filled last (named by what filled it) and the controls' state. Its values are
// the test's; the default button follows whether Go applies, through the given finders.
class RecordingGotoDialog : public SVGotoDialog {
public:
    explicit RecordingGotoDialog(SVGotoFinders& finders) : mFinders(finders) {}

    void SetPages(const std::vector<std::string>& labels) override { Fill("pages", labels); }
    void SetScenes() override { Fill("scenes", Collected()); }
    void SetRevisions(const std::vector<SVRevisionObject>& sets) override
    {
        std::vector<std::string> names;
        for (const SVRevisionObject& set : sets)
            names.push_back(set.GetName());
        Fill("revisions", names);
    }
    void SetElements(const SVElementList& elements) override
    {
        std::vector<std::string> names;
        for (int i = 0; i < elements.GetCount(); ++i)
            names.push_back(elements.GetElement(i)->GetName());
        Fill("elements", names);
    }
    void SetBookmarks() override { Fill("bookmarks", Collected()); }
    void SetHeaderLabels() override { Fill("labels", Collected()); }
    void SetScriptNoteTypes(const std::vector<SVNoteMarker>& types) override
    {
        std::vector<std::string> labels;
        for (const SVNoteMarker& type : types)
            labels.push_back(type.GetLabel());
        Fill("notes", labels);
    }
    int GetGoToType() const override { return values.kind; }
    void SetGoToType(int kind) override { values.kind = kind; }
    void SetGoToKinds(const std::vector<std::string>& names) override { kinds = names; }
    void UpdateDefaultButton() override { defaultButton = mFinders.CanGo(values) ? "Go" : "Next"; }
    void SetTextPaneActive(bool paneUsable, bool scriptWindow) override
    {
        textPaneActive = IsTextPaneActive(paneUsable, scriptWindow, values.kind);
        ++paneStates;
    }

    SVGotoValues values;
    std::vector<std::string> kinds;
    // What filled the list last and its rows ("name@offset" for collected paragraph data).
    std::string list;
    std::vector<std::string> rows;
    std::string defaultButton;
    bool textPaneActive = false;
    int paneStates = 0;

private:
    void Fill(const std::string& name, const std::vector<std::string>& filled)
    {
        list = name;
        rows = filled;
    }
    std::vector<std::string> Collected() const
    {
        std::vector<std::string> items;
        for (const SVParDataObject& item : GetCollected())
            items.push_back(item.GetName() + "@" + std::to_string(item.GetPosition()));
        return items;
    }

    SVGotoFinders& mFinders;
};
