// The player's list commands: adding, loading, saving, clearing, deleting,
// sorting; the long ones keep the program answering and can be stopped; the
// kept list "default.m3u" with its missing entries.
#include "app/player.h"

#include "app/filenames.h"
#include "platform/filefacts.h"

#include <algorithm>
#include <filesystem>

#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace vardeck::app {

namespace {
// Whether anything has the name; the name is the file system's bytes.
bool nameExists(const std::string& name) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(name), error);
}
} // namespace

namespace {

// How many files go by between two progress reports: often enough to be
// seen moving, rarely enough to cost nothing.
constexpr int ProgressEvery = 100;

// Marks a long list command as running for its whole extent, also when an
// error leaves it early.
class BusyScope {
public:
    explicit BusyScope(std::function<void(bool)> set) : m_set(std::move(set)) { m_set(true); }
    ~BusyScope() { m_set(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::function<void(bool)> m_set;
};

} // namespace

void Player::setBusy(bool busy) {
    if (busy)
        m_stopRequested = false;
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

void Player::requestStop() {
    if (m_busy)
        m_stopRequested = true;
}

int Player::addFile(const QString& file, bool announce) {
    const int result = m_playlist->AddFile(fileNameBytes(file));
    if (announce)
        emit playlistChanged();
    return result;
}

void Player::addFiles(const QStringList& files) {
    if (m_busy)
        return;
    {
        BusyScope busy([this](bool on) { setBusy(on); });
        const int before = count();
        const int total = int(files.size());
        for (int i = 0; i < total && !m_stopRequested; ++i) {
            // Cancel in a file's error box stops the whole add, as it stops a
            // load; the files added so far stay.
            if (m_playlist->AddFile(fileNameBytes(files[i])) == -2)
                break;
            if ((i + 1) % ProgressEvery == 0)
                emit progress(QStringLiteral("Adding"), i + 1, total);
            media::runMessagePump();
        }
        if (m_stopRequested) {
            // Stopped from outside (the program closes): the list goes back to
            // what it was, never a part of the add.
            while (count() > before)
                m_playlist->Delete(count() - 1);
        }
    }
    emit playlistChanged();
}

int Player::runLoad(const QString& file, bool keepMissing) {
    const int before = count();
    m_playlist->OnAddProgress = [this](media::TMPEGAudio&, const std::string&, int number,
                                       int total) {
        // AddFile also reports each single song as 1 of 1.
        if (total > 1 && number % ProgressEvery == 0)
            emit progress(QStringLiteral("Loading"), number, total);
        return !m_stopRequested;
    };
    const media::OpenErrorHandler songError = m_playlist->OnFileOpenError;
    if (keepMissing) {
        m_playlist->OnFileOpenError = [this, songError](media::TMPEGAudioRecord& record) {
            // A name at the record's capacity may be cut: the list knows it
            // whole (asked before the error box runs an event loop).
            std::string name = record.FileName.str();
            if (name.size() >= decltype(record.FileName)::capacity())
                name = platform::expandFileName(m_playlist->FileBeingAdded());
            const int answer = songError ? songError(record) : int(media::AnswerIgnore);
            if (answer != media::AnswerRetry && answer != media::AnswerCancel && !name.empty() &&
                !nameExists(name)) {
                const media::TMPEGAudio* after =
                    count() > 0 ? &m_playlist->Items(count() - 1) : nullptr;
                m_missing.push_back({after, false, record, name});
            }
            return answer;
        };
    }
    const int result = m_playlist->LoadFromFile(fileNameBytes(file));
    m_playlist->OnAddProgress = nullptr;
    m_playlist->OnFileOpenError = songError;
    if (m_stopRequested) {
        while (count() > before)
            m_playlist->Delete(count() - 1);
    }
    return result;
}

int Player::loadList(const QString& file) {
    if (m_busy)
        return -1;
    int result;
    {
        BusyScope busy([this](bool on) { setBusy(on); });
        result = runLoad(file, false);
    }
    emit playlistChanged();
    return result;
}

int Player::loadDefaultList(const QString& file) {
    if (m_busy)
        return -1;
    int result;
    {
        BusyScope busy([this](bool on) { setBusy(on); });
        result = runLoad(file, true);
        m_defaultListIncomplete = m_stopRequested;
    }
    emit playlistChanged();
    return result;
}

int Player::saveList(const QString& file, bool asPls) {
    const TVardeckSettings& s = m_settings->values();
    const std::string path = fileNameBytes(file);
    return asPls ? m_playlist->SavePLS(path, s.PlaylistAppend, s.PlaylistRelativeDir,
                                       s.PlaylistExportValidOnly, false)
                 : m_playlist->SaveM3U(path, s.PlaylistAppend, s.PlaylistRelativeDir,
                                       s.PlaylistExportValidOnly, false);
}

int Player::saveDefaultList(const QString& file) {
    if (m_defaultListIncomplete)
        return 0; // the file still holds what the stopped load did not read
    const std::string path = fileNameBytes(file);
    if (m_missing.empty())
        return m_playlist->SaveM3U(path, false, false, false, false);

    // The list as shown, with each missing entry after the entry it followed
    // at start (at the end when that entry is gone).
    std::unordered_multimap<const media::TMPEGAudio*, std::size_t> byAnchor;
    std::unordered_set<const media::TMPEGAudio*> present;
    for (int i = 0; i < count(); ++i)
        present.insert(&m_playlist->Items(i));
    std::vector<std::size_t> atEnd;
    for (std::size_t m = 0; m < m_missing.size(); ++m) {
        const MissingEntry& entry = m_missing[m];
        if (entry.atEnd || (entry.after && !present.count(entry.after)))
            atEnd.push_back(m);
        else
            byAnchor.emplace(entry.after, m);
    }
    media::TMPEGAudioList out;
    const auto writeAfter = [&](const media::TMPEGAudio* anchor) {
        auto [first, last] = byAnchor.equal_range(anchor);
        std::vector<std::size_t> indices;
        for (auto it = first; it != last; ++it)
            indices.push_back(it->second);
        std::sort(indices.begin(), indices.end());
        for (std::size_t m : indices)
            out.AddData(m_missing[m].record, m_missing[m].fileName);
    };
    writeAfter(nullptr);
    for (int i = 0; i < count(); ++i) {
        const media::TMPEGAudio& item = m_playlist->Items(i);
        out.AddData(item.Data, item.FileName());
        out.Items(out.Count() - 1).ListedTitle = item.ListedTitle; // an internet entry's title
        writeAfter(&item);
    }
    for (std::size_t m : atEnd)
        out.AddData(m_missing[m].record, m_missing[m].fileName);
    return out.SaveM3U(path, false, false, false, false);
}

void Player::clear() {
    if (m_busy)
        return;
    m_playlist->Clear();
    // The user emptied the list: entries that were missing go with it.
    m_missing.clear();
    emit playlistChanged();
    setPlaylistIndex(0);
}

bool Player::deleteEntry(int index) {
    if (m_busy || index < 0 || index >= count())
        return false;
    // Missing entries that followed this one now follow the one before it.
    const media::TMPEGAudio* gone = &m_playlist->Items(index);
    const media::TMPEGAudio* before = index > 0 ? &m_playlist->Items(index - 1) : nullptr;
    for (MissingEntry& entry : m_missing)
        if (!entry.atEnd && entry.after == gone)
            entry.after = before;
    m_playlist->Delete(index);
    emit entryRemoved(index);
    // The entry that was current stays current when the deleted one lay
    // before it, and entries after it do not move it. When the current entry
    // itself goes, the one before it becomes current, so that Next plays the
    // entry that followed the deleted one.
    if (index <= playlistIndex())
        setPlaylistIndex(std::max(0, playlistIndex() - 1));
    return true;
}

void Player::sortBy(const QString& sortTemplate) {
    if (m_busy)
        return;
    m_playlist->SortMode = 1;
    m_playlist->SortTemplate = sortTemplate.toStdString();
    m_playlist->Sort();
    emit playlistChanged();
}

void Player::setSortDescending(bool descending) {
    if (m_busy)
        return;
    m_playlist->SortDescending = descending;
    m_playlist->Sort();
    emit playlistChanged();
}

void Player::randomSort() {
    if (m_busy)
        return;
    {
        BusyScope busy([this](bool on) { setBusy(on); });
        const bool descending = m_playlist->SortDescending;
        m_playlist->RandomSort();
        // The new list starts with default sort settings; its direction
        // stays the one chosen, so the next sort goes the way the menu shows.
        m_playlist->SortDescending = descending;
        // The entries were made anew: missing entries go to the end.
        for (MissingEntry& entry : m_missing)
            entry.atEnd = true;
    }
    emit playlistChanged();
}

} // namespace vardeck::app
