// The command table: remote words, enabled state, actions.
#include "app/commandtable.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using vardeck::app::CommandId;
using vardeck::app::CommandTable;

// Checks the command table from three sides: lookup by remote word, agreement of rows with ids and
// names, and triggering. The lookups are called on the class itself, while the trigger test builds
// its own table, so the tests share no state.
TEST(CommandTable, RemoteWords_NameTheirCommands_OthersNone) {
    const struct {
        const char* word;
        std::optional<CommandId> id;
    } cases[] = {
        {"$PLAY$", CommandId::Play},
        {"$PAUSE$", CommandId::Pause},
        {"$STOP$", CommandId::Stop},
        {"$NEXT$", CommandId::Next},
        {"$PREV$", CommandId::Previous},
        {"$OPENDIALOG$", CommandId::Open},
        {"$CLEARPLAYLIST$", CommandId::ClearList},
        {"$play$", std::nullopt}, // the caller upper-cases
        {"$EXIT$", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandTable::byRemoteWord(QString::fromLatin1(c.word)), c.id) << c.word;
}

TEST(CommandTable, Names_RoundTrip_AndEveryRowSitsAtItsId) {
    // Ids must run from 0 without gaps for this cast to work. Two rows with one name would fail
    // the name lookup for at least one of them.
    for (int i = 0; i < vardeck::app::CommandCount; ++i) {
        const auto id = static_cast<CommandId>(i);
        EXPECT_EQ(CommandTable::info(id).id, id) << i;
        EXPECT_EQ(CommandTable::byName(QLatin1String(CommandTable::info(id).name)), id) << i;
    }
}

TEST(CommandTable, Trigger_RunsOnlyEnabledCommandsWithAnAction) {
    CommandTable table;
    int plays = 0;
    EXPECT_FALSE(table.trigger(CommandId::Play)); // no action yet
    table.setAction(CommandId::Play, [&] { ++plays; });
    QSignalSpy enabled(&table, &CommandTable::enabledChanged);
    EXPECT_TRUE(table.trigger(CommandId::Play));
    table.setEnabled(CommandId::Play, false);
    table.setEnabled(CommandId::Play, false); // no change, no signal
    EXPECT_FALSE(table.trigger(CommandId::Play));
    table.setEnabled(CommandId::Play, true);
    EXPECT_TRUE(table.trigger(CommandId::Play));
    EXPECT_EQ(plays, 2);
    // One signal for switching off and one for switching on again; the repeated switch-off adds
    // none.
    EXPECT_EQ(enabled.count(), 2);
}
