#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class SVDocument;
class QLineEdit;
class QListWidget;
class SCCollabSessionIdField;

// The session window: host one of the open or recent scripts, or join a session by its ID.
// Host needs a name and a chosen script (its window comes to the front); Join needs a name and a
// session ID the session takes (else a message). Cancel reports action 0.
class SCCollabSessionController : public QDialog {
public:
    // One script the window offers: its title, its file (empty for one never saved) and, for an
    // open one, how to bring its window to the front.
    struct Option {
        std::string title;
        std::string path;
        std::function<void()> bringToFront;
        bool current = false;
        SVDocument* document = nullptr; // the open document, null for a recent file
    };
    // Where the options come from, and the window's Open and New From Template commands (either
    // may be empty: the button is not offered).
    struct Source {
        std::function<std::vector<Option>()> options;
        std::function<void()> openDocument;
        std::function<void()> newFromTemplate;
    };
    using OptionSource = Source;

    SCCollabSessionController(const std::string& userName, Source source, QWidget* parent = nullptr);

    void Host();
    void Join();
    void Cancel();
    void reject() override { Cancel(); }
    void UpdateOptions();

    int GetAction() const { return mAction; }
    std::string GetUserName() const;
    const std::string& GetRoomId() const { return mRoomId; }
    // The chosen script's file; empty without a choice or for a script never saved.
    std::string GetFilePath() const;
    // The chosen open document; null without a choice or for a recent file.
    SVDocument* GetDocument() const;

private:
    Source mSource;
    std::vector<Option> mOptions;
    int mAction = 0;
    std::string mRoomId;
    QLineEdit* mName = nullptr;
    QListWidget* mList = nullptr;
    SCCollabSessionIdField* mRoom = nullptr;
};
