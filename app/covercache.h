// CoverCache: song covers as picture files that other programs can open, for
// the desktop's media controls (MPRIS mpris:artUrl). The pictures go to the
// user's cache folder, $XDG_CACHE_HOME/vardeck/ (by default
// ~/.cache/vardeck/), made when the first cover is written.
#pragma once

#include <QString>

namespace vardeck::app {

class CoverCache {
public:
    // `folder` replaces the user's cache folder (tests, benchmarks).
    explicit CoverCache(QString folder = {});

    // A file:// address of the cover of the song file `path` (its tag's
    // front cover, else the folder's picture; media/cover.h), written into
    // the cache folder when it is not there yet; empty when the song has no
    // cover or the picture cannot be written. The file is named after its
    // content, so one album's songs share it and a changed cover gets a new
    // address (clients reload only what changed).
    QString urlFor(const QString& path);

    // How many pictures the folder keeps: the newest, by when they were last
    // asked for. A client may still be reading the previous song's cover.
    static constexpr int Kept = 8;

    QString folder() const { return m_folder; }

private:
    void trim();

    QString m_folder;
};

} // namespace vardeck::app
