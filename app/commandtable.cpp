// The command table's texts, keys and remote words, and running commands.
#include "app/commandtable.h"

#include <algorithm>

namespace vardeck::app {

namespace {

using C = CommandId;
// One row per command, in the order of CommandId.
const CommandInfo Infos[] = {
    {C::Play, "Play", QStringLiteral("Play"), QStringLiteral("X"), QStringLiteral("$PLAY$")},
    {C::Pause, "Pause", QStringLiteral("Pause"), QStringLiteral("C"), QStringLiteral("$PAUSE$")},
    {C::Stop, "Stop", QStringLiteral("Stop"), QStringLiteral("V"), QStringLiteral("$STOP$")},
    {C::Next, "Next", QStringLiteral("Next Track"), QStringLiteral("B"), QStringLiteral("$NEXT$")},
    {C::Previous, "Previous", QStringLiteral("Prev Track"), QStringLiteral("Z"),
     QStringLiteral("$PREV$")},
    {C::Open, "Open", QStringLiteral("Open a Local File"), QStringLiteral("L"),
     QStringLiteral("$OPENDIALOG$")},
    {C::ToggleShuffle, "ToggleShuffle", QStringLiteral("Toggle Shuffle"), QStringLiteral("S"), {}},
    {C::ToggleRepeat, "ToggleRepeat", QStringLiteral("Toggle Repeat"), QStringLiteral("R"), {}},
    {C::PlayHighlights,
     "PlayHighlights",
     QStringLiteral("Play Hilights"),
     QStringLiteral("F6"),
     {}},
    {C::JumpToTime, "JumpToTime", QStringLiteral("Jump to Song Position"), QStringLiteral("W"), {}},
    {C::OpenInternetSong,
     "OpenInternetSong",
     QStringLiteral("Open Internet Song"),
     QStringLiteral("Ctrl+L"),
     {}},
    {C::AddFiles, "AddFiles", QStringLiteral("Add Files"), {}, {}},
    {C::AddDirectory, "AddDirectory", QStringLiteral("Add Directory"), {}, {}},
    {C::LoadList, "LoadList", QStringLiteral("Load from File"), {}, {}},
    {C::SaveList, "SaveList", QStringLiteral("Save to File"), {}, {}},
    {C::ClearList,
     "ClearList",
     QStringLiteral("Clear Playist"),
     {},
     QStringLiteral("$CLEARPLAYLIST$")},
    {C::DeleteEntry,
     "DeleteEntry",
     QStringLiteral("Delete Playlist Song"),
     QStringLiteral("Del"),
     {}},
    {C::RefreshList, "RefreshList", QStringLiteral("Refresh Playlist"), {}, {}},
    {C::JumpToSong,
     "JumpToSong",
     QStringLiteral("Jump to Song in Playlist"),
     QStringLiteral("W"),
     {}},
    {C::SortAscending, "SortAscending", QStringLiteral("Aescending Direction"), {}, {}},
    {C::SortDescending, "SortDescending", QStringLiteral("Descending Direction"), {}, {}},
    {C::RandomSort, "RandomSort", QStringLiteral("Random Sort"), {}, {}},
    {C::ShowMainPage, "ShowMainPage", QStringLiteral("Show Main/Title"), QStringLiteral("F1"), {}},
    {C::ShowPlaylistPage,
     "ShowPlaylistPage",
     QStringLiteral("Show Playlist"),
     QStringLiteral("F2"),
     {}},
    {C::ShowEqualizerPage,
     "ShowEqualizerPage",
     QStringLiteral("Show Equalyzer"),
     QStringLiteral("F3"),
     {}},
    {C::ShowSongInfo, "ShowSongInfo", QStringLiteral("Show Song Info"), QStringLiteral("I"), {}},
    {C::FileInformation, "FileInformation", QStringLiteral("File Informations"), {}, {}},
    {C::PlaylistStatistics, "PlaylistStatistics", QStringLiteral("Playlist Statistics"), {}, {}},
    {C::CopyPlaylist, "CopyPlaylist", QStringLiteral("Copy Play list to Directory"), {}, {}},
    {C::ShowBrowser, "ShowBrowser", QStringLiteral("ZEV Browser"), QStringLiteral("F5"), {}},
    {C::ShowMixer, "ShowMixer", QStringLiteral("Show Audio Mixer"), {}, {}},
    {C::PresetManager, "PresetManager", QStringLiteral("Preset Manager"), {}, {}},
    {C::ReloadStartupPreset, "ReloadStartupPreset", QStringLiteral("Reload Statup Preset"), {}, {}},
    {C::ResetEqualizer, "ResetEqualizer", QStringLiteral("Reset Equalyzer"), {}, {}},
    {C::SetAllSlidersMax, "SetAllSlidersMax", QStringLiteral("Set All Sliders Max"), {}, {}},
    {C::SetAllSlidersMin, "SetAllSlidersMin", QStringLiteral("Set All Sliders Min"), {}, {}},
    {C::ShowOptions, "ShowOptions", QStringLiteral("Show Options Window"), QStringLiteral("O"), {}},
    {C::ToggleBarMode, "ToggleBarMode", QStringLiteral("Toggle Bar mode"), QStringLiteral("T"), {}},
    {C::StayOnTop, "StayOnTop", QStringLiteral("Player Stay On Top"), {}, {}},
    {C::CdRipper, "CdRipper", QStringLiteral("CD Ripper"), QStringLiteral("F4"), {}},
    {C::ShowSkinWizard, "ShowSkinWizard", QStringLiteral("Skin Autobuid Wizard"), {}, {}},
    {C::About, "About", QStringLiteral("Program's About Infos"), QStringLiteral("Ctrl+I"), {}},
    {C::Exit, "Exit", QStringLiteral("Exit"), {}, {}},
};
// This checks the number of rows, not their order. info() finds a row by its position, so two
// swapped rows would still compile and give each command the other's texts; a new command needs
// its row at the same place as in CommandId.
static_assert(std::size(Infos) == CommandCount, "one row per command");

} // namespace

// The array of flags has no initial values of its own, so it must be filled before isEnabled() or
// trigger() reads it. The actions start empty, so a new command counts as enabled yet does not run
// until setAction() was called.
CommandTable::CommandTable(QObject* parent) : QObject(parent) {
    m_enabled.fill(true);
}

// Uses the id as a position in Infos without a range check, so `id` must be one of the
// enumerators.
const CommandInfo& CommandTable::info(CommandId id) {
    return Infos[index(id)];
}

// Compares the stable name exactly, case included: "Play" finds a command, "play" does not. The
// menu text is not searched.
std::optional<CommandId> CommandTable::byName(const QString& name) {
    for (const CommandInfo& row : Infos)
        if (name == QLatin1String(row.name))
            return row.id;
    return std::nullopt;
}

std::optional<CommandId> CommandTable::byRemoteWord(const QString& word) {
    // Rows without a remote word hold an empty string, so without this test an empty word would
    // match the first of them, ToggleShuffle.
    if (word.isEmpty())
        return std::nullopt;
    for (const CommandInfo& row : Infos)
        if (row.remoteWord == word)
            return row.id;
    return std::nullopt;
}

// Replaces the action set before and sends no signal. An empty function takes the command out of
// use: trigger() then returns false although isEnabled() may still be true.
void CommandTable::setAction(CommandId id, std::function<void()> action) {
    m_actions[index(id)] = std::move(action);
}

bool CommandTable::trigger(CommandId id) {
    // Both conditions are tested before the signal, so followers of triggered() hear nothing of a
    // command that is disabled or has no action.
    if (!m_enabled[index(id)] || !m_actions[index(id)])
        return false;
    // The action is read only after this signal: when a directly connected slot sets another one,
    // the new action runs. The enabled flag is not tested again, so disabling the command in a
    // slot does not stop this run.
    emit triggered(id);
    // A copy: the action may replace itself (or the table may go) meanwhile.
    const std::function<void()> action = m_actions[index(id)];
    // No member may be used after this call, since the action may have destroyed the table. An
    // exception from the action passes through to the caller of trigger().
    action();
    return true;
}

void CommandTable::setEnabled(CommandId id, bool enabled) {
    // Setting the same value again sends no signal, so a slot that calls back with the value it
    // was given does not start a loop.
    if (m_enabled[index(id)] == enabled)
        return;
    // Stored before the signal, so that a slot asking isEnabled() gets the new value.
    m_enabled[index(id)] = enabled;
    emit enabledChanged(id, enabled);
}

} // namespace vardeck::app
