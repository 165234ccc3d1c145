#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class SCDocumentController;
class SCNSDocument;

// Keeps the unsaved state of every modified open document in a recovery file, so that a program
// that was killed or crashed loses at most the last moments of typing, and offers those files at
// the next launch.
//
// The files live in "Recovery" beside the "Backup" folder of the application data folder, one
// folder per session ("<process id>-<start time>"), which holds the session's lock file while the
// session runs. A modified document's state is written there (the native XML, replaced whole, with
// a small description of the document beside it: its file's path, else its title) once it has
// rested for kRestMs after a change, or after kLongestMs of changes without a rest; a document's
// own file is never written here. A document that is saved, or whose changes are undone, loses
// its recovery file; so does one that closes. A session that ends normally removes its folder.
//
// A folder whose lock nobody holds is a session that did not end normally: the next launch asks
// the writer whether to recover its documents. Recovered documents open modified, with their
// files (or, without one, untitled as they were); "Not Now" keeps the files for a later launch.
// Main thread only.
class SCDocumentRecovery {
public:
    static constexpr int kTickMs = 250;
    static constexpr int kRestMs = 1000;
    static constexpr int kLongestMs = 10000;
    static constexpr char kFolderName[] = "Recovery";
    static constexpr char kLockName[] = "session.lock";
    static constexpr char kQuestion[] = "Scrivora did not quit normally. Recover the unsaved changes of these documents?";
    static constexpr char kRecoverButton[] = "Recover";
    static constexpr char kNotNowButton[] = "Not Now";

    // One kept document of a session that did not end normally.
    struct Abandoned {
        std::string session;   // the session's folder
        std::string data;      // the recovery file
        std::string info;      // its description
        std::string path;      // the document's file; empty for an untitled document
        std::string title;     // what its window was called
    };

    // Keeps the open documents of the controller in a new session folder in the folder (by
    // default "Recovery" in the application data folder); nothing is kept when the folder cannot
    // be made.
    explicit SCDocumentRecovery(SCDocumentController& controller, std::string folder = DefaultFolder());
    // A normal end: the session's folder goes with everything in it.
    ~SCDocumentRecovery();
    SCDocumentRecovery(const SCDocumentRecovery&) = delete;
    SCDocumentRecovery& operator=(const SCDocumentRecovery&) = delete;

    static std::string DefaultFolder();

    // The documents of the sessions in the folder that no running program holds, oldest session
    // first. Empty folders of such sessions are removed.
    std::vector<Abandoned> FindAbandoned() const;
    // Asks the writer about the abandoned documents and, when the answer is Recover, opens them
    // (their files then go). Answers the number of documents opened.
    int OfferAbandoned();

    // Writes or removes the recovery files as the documents stand now (the timer's work).
    void Tick();
    const std::string& GetSessionFolder() const { return mSession; }

private:
    struct Kept {
        int number = 0;
        std::uint64_t seen = 0;    // the edit stamp last seen
        std::uint64_t written = 0; // the edit stamp last written (or that failed to be)
        bool onDisk = false;
        QElapsedTimer sinceChange;
        QElapsedTimer sinceWrite; // since the first change not on disk
    };

    void Write(SCNSDocument& document, Kept& kept);
    void Remove(Kept& kept);
    std::string DataPath(const Kept& kept) const;
    std::string InfoPath(const Kept& kept) const;
    bool Open(const Abandoned& abandoned);

    SCDocumentController& mController;
    std::string mFolder;
    std::string mSession;
    int mLock = -1; // the descriptor that holds the session's lock
    std::map<const SCNSDocument*, Kept> mKept;
    int mNextNumber = 1;
    QTimer mTimer;
};
