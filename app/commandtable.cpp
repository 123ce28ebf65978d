// The command table's texts, keys and remote words, and running commands.
#include "app/commandtable.h"

#include <algorithm>

namespace vardeck::app {

namespace {

using C = CommandId;
// One row per command, in the order of CommandId.
const CommandInfo Infos[] = {
    {C::Play, "Play", QStringLiteral("Play"), QStringLiteral("X"), false, QStringLiteral("$PLAY$")},
    {C::Pause, "Pause", QStringLiteral("Pause"), QStringLiteral("C"), false, QStringLiteral("$PAUSE$")},
    {C::Stop, "Stop", QStringLiteral("Stop"), QStringLiteral("V"), false, QStringLiteral("$STOP$")},
    {C::Next, "Next", QStringLiteral("Next Track"), QStringLiteral("B"), false, QStringLiteral("$NEXT$")},
    {C::Previous, "Previous", QStringLiteral("Prev Track"), QStringLiteral("Z"), false, QStringLiteral("$PREV$")},
    {C::Open, "Open", QStringLiteral("Open a Local File"), QStringLiteral("L"), false,
     QStringLiteral("$OPENDIALOG$")},
    {C::ToggleShuffle, "ToggleShuffle", QStringLiteral("Toggle Shuffle"), QStringLiteral("S"), false, {}},
    {C::ToggleRepeat, "ToggleRepeat", QStringLiteral("Toggle Repeat"), QStringLiteral("R"), false, {}},
    {C::PlayHighlights, "PlayHighlights", QStringLiteral("Play Hilights"), QStringLiteral("F6"), false, {}},
    {C::JumpToTime, "JumpToTime", QStringLiteral("Jump to Song Position"), QStringLiteral("W"), false, {}},
    {C::OpenInternetSong, "OpenInternetSong", QStringLiteral("Open Internet Song"), QStringLiteral("Ctrl+L"), true,
     {}},
    {C::AddFiles, "AddFiles", QStringLiteral("Add Files"), {}, false, {}},
    {C::AddDirectory, "AddDirectory", QStringLiteral("Add Directory"), {}, false, {}},
    {C::LoadList, "LoadList", QStringLiteral("Load from File"), {}, false, {}},
    {C::SaveList, "SaveList", QStringLiteral("Save to File"), {}, false, {}},
    {C::ClearList, "ClearList", QStringLiteral("Clear Playist"), {}, false, QStringLiteral("$CLEARPLAYLIST$")},
    {C::DeleteEntry, "DeleteEntry", QStringLiteral("Delete Playlist Song"), QStringLiteral("Del"), true, {}},
    {C::RefreshList, "RefreshList", QStringLiteral("Refresh Playlist"), {}, false, {}},
    {C::JumpToSong, "JumpToSong", QStringLiteral("Jump to Song in Playlist"), QStringLiteral("W"), true, {}},
    {C::SortAscending, "SortAscending", QStringLiteral("Aescending Direction"), {}, false, {}},
    {C::SortDescending, "SortDescending", QStringLiteral("Descending Direction"), {}, false, {}},
    {C::RandomSort, "RandomSort", QStringLiteral("Random Sort"), {}, false, {}},
    {C::ShowMainPage, "ShowMainPage", QStringLiteral("Show Main/Title"), QStringLiteral("F1"), true, {}},
    {C::ShowPlaylistPage, "ShowPlaylistPage", QStringLiteral("Show Playlist"), QStringLiteral("F2"), true, {}},
    {C::ShowEqualizerPage, "ShowEqualizerPage", QStringLiteral("Show Equalyzer"), QStringLiteral("F3"), true, {}},
    {C::ShowSongInfo, "ShowSongInfo", QStringLiteral("Show Song Info"), QStringLiteral("I"), false, {}},
    {C::FileInformation, "FileInformation", QStringLiteral("File Informations"), {}, false, {}},
    {C::PlaylistStatistics, "PlaylistStatistics", QStringLiteral("Playlist Statistics"), {}, false, {}},
    {C::CopyPlaylist, "CopyPlaylist", QStringLiteral("Copy Play list to Directory"), {}, false, {}},
    {C::ShowBrowser, "ShowBrowser", QStringLiteral("ZEV Browser"), QStringLiteral("F5"), true, {}},
    {C::ShowMixer, "ShowMixer", QStringLiteral("Show Audio Mixer"), {}, false, {}},
    {C::PresetManager, "PresetManager", QStringLiteral("Preset Manager"), {}, false, {}},
    {C::ReloadStartupPreset, "ReloadStartupPreset", QStringLiteral("Reload Statup Preset"), {}, false, {}},
    {C::ResetEqualizer, "ResetEqualizer", QStringLiteral("Reset Equalyzer"), {}, false, {}},
    {C::SetAllSlidersMax, "SetAllSlidersMax", QStringLiteral("Set All Sliders Max"), {}, false, {}},
    {C::SetAllSlidersMin, "SetAllSlidersMin", QStringLiteral("Set All Sliders Min"), {}, false, {}},
    {C::ShowOptions, "ShowOptions", QStringLiteral("Show Options Window"), QStringLiteral("O"), false, {}},
    {C::ShowSkinWizard, "ShowSkinWizard", QStringLiteral("Skin Autobuid Wizard"), {}, false, {}},
    {C::CdRipper, "CdRipper", QStringLiteral("CD Ripper"), {}, false, {}},
    {C::Exit, "Exit", QStringLiteral("Exit"), {}, false, {}},
};
static_assert(std::size(Infos) == CommandCount, "one row per command");

} // namespace

CommandTable::CommandTable(QObject* parent) : QObject(parent) { m_enabled.fill(true); }

const CommandInfo& CommandTable::info(CommandId id) { return Infos[index(id)]; }

std::optional<CommandId> CommandTable::byName(const QString& name) {
    for (const CommandInfo& row : Infos)
        if (name == QLatin1String(row.name))
            return row.id;
    return std::nullopt;
}

std::optional<CommandId> CommandTable::byRemoteWord(const QString& word) {
    if (word.isEmpty())
        return std::nullopt;
    for (const CommandInfo& row : Infos)
        if (row.remoteWord == word)
            return row.id;
    return std::nullopt;
}

void CommandTable::setAction(CommandId id, std::function<void()> action) { m_actions[index(id)] = std::move(action); }

bool CommandTable::trigger(CommandId id) {
    if (!m_enabled[index(id)] || !m_actions[index(id)])
        return false;
    emit triggered(id);
    // A copy: the action may replace itself (or the table may go) meanwhile.
    const std::function<void()> action = m_actions[index(id)];
    action();
    return true;
}

void CommandTable::setEnabled(CommandId id, bool enabled) {
    if (m_enabled[index(id)] == enabled)
        return;
    m_enabled[index(id)] = enabled;
    emit enabledChanged(id, enabled);
}

} // namespace vardeck::app
