/*
 * Builds the folder and file names for exported table-read audio and writes the premium audio of
 * the selection into one file. DoExport works in two stages: on the main thread it prepares the
 * utterances and takes them out of the player, then a queued job waits for or requests their
 * audio, joins the files and reports back through the main thread. Utterances with a system voice
 * add nothing to the file.
 */
#include "model/speech/tableread/SVTableReadExport.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpec.h"
#include "core/files/SVPathUtilities.h"
#include "core/kernel/SVException.h"
#include "core/services/app/SVApp.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/loop/SVMainThread.h"
#include "core/services/loop/SerialDispatchQueue.h"
#include "core/strings/SVDateTime.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/tableread/SVAudioSlot.h"
#include "model/speech/tableread/SVPremiumVoices.h"
#include "model/speech/SVVoicePrefs.h"
#include "model/speech/tableread/SVTextToSpeechPlayer.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace {

constexpr char kExportQueue[] = "example.scrivora.tableread.export";

std::string TimeStamp()
{
    return sv::FormatLocalTime(static_cast<std::int64_t>(std::time(nullptr)), "%Y%m%d%H%M%S");
}

// A failure to create the folder is not reported here: the path comes back all the same, and the
// export fails later when its file cannot be opened.
std::string ExportFolderPath()
{
    std::string documents = SVDirectoryFactory::Instance().GetUserDocumentsFolderSpec().GetPath();
    SVApp* app = SVApp::GetInstance();
    const std::string appName = sv::fs::MakeSafeFileName(app ? app->GetName() : std::string("Scrivora"));
    const std::filesystem::path folder = std::filesystem::path(documents) / appName / "Table Read";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder.string();
}

// Appends the file's bytes to the stream; whether it could be read.
bool AppendFile(const std::string& path, std::ofstream& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out << in.rdbuf();
    return true;
}

} // namespace

SVDirectorySpec GetExportFolderSpec()
{
    return SVDirectoryFactory::Instance().MakeDirectorySpec(ExportFolderPath());
}

SVFileSpec GetDefaultExportFileSpec()
{
    const std::string name = sv::ToISOString(boost::posix_time::second_clock::local_time()) + "." + GetExportExtension();
    return SVFileSpec(ExportFolderPath() + "/" + sv::fs::MakeSafeFileName(name));
}

std::string GetExportExtension()
{
    return "mp3";
}

// The result has no extension. As far as MakeSafeFileName leaves the characters alone, a document
// named "Pilot.v2" gets the folder "Pilot_v2", and a selection starting with "INT. KITCHEN - DAY"
// gives "Interior KITCHEN - DAY-" and the time stamp, because the words are taken after
// CleanSpeechText. Without a readable paragraph the name is the time stamp alone.
SVFileSpec SVTextToSpeechPlayer::GetExportFileSpec()
{
    TakeActivePane();
    std::filesystem::path folder = ExportFolderPath();
    if (SVApp* app = SVApp::GetInstance()) {
        if (SVDocument* document = app->GetActiveDocument()) {
            std::string name = sv::fs::MakeSafeFileName(document->GetName());
            std::replace(name.begin(), name.end(), '.', '_');
            folder /= name;
            std::error_code error;
            std::filesystem::create_directories(folder, error);
        }
    }
    std::string name;
    if (SVSPText* text = GetScriptText()) {
        // VisitReadableParagraphs skips by mMuted, which would otherwise still hold the set of the
        // last prepared range.
        mMuted = text->GetTextData().GetVoicePrefs().GetMutedElements();
        const ReadRange read = ComputeReadRange(*text, text->GetRange(sv::textinterface::range::SELECTION));
        if (read.valid) {
            VisitReadableParagraphs(*text, read, [&](const SVGenericRange<int>&, const std::string& spoken,
                                                     const SVElement&, int, const SVCharacter*) {
                std::istringstream words(spoken);
                std::string word;
                std::string first;
                for (int count = 0; count < 5 && words >> word; ++count)
                    first += (first.empty() ? "" : " ") + word;
                name = sv::fs::MakeSafeFileName(first) + "-";
                return false;
            });
        }
    }
    return SVFileSpec((folder / (name + TimeStamp())).string());
}

void SVTextToSpeechPlayer::DoExport(const std::string& destination,
                                    std::function<void(bool written, const std::string& message)> report)
{
    const std::weak_ptr<SVTextToSpeechPlayer> player = shared_from_this(); // throws when not held shared
    TakeActivePane();
    // Without a script text PrepareRange only clears the list, so there is no utterance and no
    // audio to export.
    if (SVSPText* text = GetScriptText())
        PrepareRange(SVRangeSpec(text->GetRange(sv::textinterface::range::SELECTION)));
    else
        PrepareRange(SVRangeSpec(0));
    // Taken here, on the main thread: the export thread never touches the player's list.
    auto utterances = std::make_shared<AudioRanges>(TakePreparedRanges());
    // The job runs off the main thread, so the report is posted back to it, with copies of the
    // result since the job may be over by then.
    auto tell = [report](bool written, std::string message) {
        if (!report)
            return;
        RunOnMainThreadAsync([report, written, message] { report(written, message); });
    };
    sv::async::AsyncInQueue(kExportQueue, [player, utterances, destination, tell] {
        // Tested once, before any file is touched: when the player is gone by now, the job ends
        // without calling report. Past this point the job uses only what it captured.
        if (player.expired())
            return;
        // Written beside the destination and renamed over it only when complete: a failed export
        // leaves no file, and keeps a file that was there.
        const std::string partial = destination + ".partial";
        bool anyAudio = false;
        bool written = false;
        {
            // The inner block closes the stream before the file is renamed or removed; trunc drops
            // what an earlier partial file held.
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            written = static_cast<bool>(out);
            for (const auto& utterance : *utterances) {
                if (!written)
                    break;
                if (!utterance->premium)
                    continue; // system voices have no audio to export
                // PrepareRange has requested audio only within the first kPrefetchWindow + 1
                // utterances. That audio is waited for here; the later ones are requested on this
                // thread, one at a time, when their turn comes.
                if (!utterance->audioFile && utterance->pendingAudio) {
                    utterance->pendingAudio->Wait();
                    try {
                        utterance->audioFile = utterance->pendingAudio->Take();
                    } catch (...) {
                        // A failed request leaves a gap in the audio and the export goes on.
                        utterance->audioFile.reset();
                    }
                } else if (!utterance->audioFile && !utterance->requested) {
                    utterance->audioFile = SVPremiumVoices::RequestAudio(utterance->text, *utterance->premium);
                }
                if (utterance->audioFile && AppendFile(utterance->audioFile->GetPath(), out))
                    anyAudio = true;
                written = static_cast<bool>(out);
            }
            if (written) {
                // Buffered bytes may fail to reach the disk only now, so the state is read again
                // after the flush.
                out.flush();
                written = static_cast<bool>(out);
            }
        }
        std::error_code error;
        if (!written || !anyAudio) {
            std::filesystem::remove(partial, error);
            tell(false, !written ? "The table read could not be written to \"" + destination + "\"."
                                 : std::string("The selection has no premium voice audio to export."));
            return;
        }
        std::filesystem::rename(partial, destination, error);
        if (error) {
            std::filesystem::remove(partial, error);
            tell(false, "The table read could not be written to \"" + destination + "\".");
            return;
        }
        // On success the message is the path of the file.
        tell(true, destination);
    });
}
