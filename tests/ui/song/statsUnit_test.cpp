// "Playlist Statistics" over a playlist of songs by real encoders.
#include "media/mpegaudiolist.h"
#include "testhome.h"
#include "ui/song/statsUnit.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// The form keeps no figures from an earlier showing: it asks OnPlaylist again, so a song added
// while it is hidden counts next time.
TEST(PlaylistStatForm, EachShowingCountsThePlaylistAsItIsThen) {
    vardeck::media::TMPEGAudioList playlist;
    for (const char* name : {"mpeg1_44k_128k_stereo.mp3", "mpeg1_44k_128k_stereo_tagged.mp3",
                             "mpeg1_44k_192k_stereo.mp2"})
        ASSERT_GE(playlist.AddFile((vardeck::test::fixtureDir() / name).string()), 0);
    TplayliststatForm form;
    form.OnPlaylist = [&] { return &playlist; };
    form.OnDurationText = [] { return QStringLiteral("3 songs 0:04"); };
    const auto texts = [&] {
        QStringList shown;
        for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "statsLabel"})
            shown << form.findChild<QLabel*>(QLatin1String(name))->text();
        return shown;
    };

    form.show();
    // The medium rate is cut to a whole number: (128 + 128 + 192) / 3 = 149.3.
    EXPECT_EQ(texts(), (QStringList{"1/3 Tagged Songs", "149 kbpr Medium", "192 kbpr Max",
                                    "128 kbpr Min", "44100 Hz Medium", "3 songs 0:04"}));
    // Hidden first, because show does nothing on a window already visible.
    form.hide();
    playlist.AddFile((vardeck::test::fixtureDir() / "mpeg1_44k_vbr_joint_xing.mp3").string());
    form.show();
    // The VBR song enters with a rate of -1, which becomes the minimum and lowers the mean: (448 -
    // 1) / 4 = 111.75, shown as 111.
    EXPECT_EQ(texts().mid(0, 4),
              (QStringList{"1/4 Tagged Songs", "111 kbpr Medium", "192 kbpr Max", "-1 kbpr Min"}));
}

} // namespace
