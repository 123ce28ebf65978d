// What the skin page tells of a classic skin: the first lines of its readme.
#pragma once

#include <QString>

namespace vardeck::skins::classic {

struct ClassicSkinInfo {
    QString title;
    QString author;
    QString comment;
};

// The title, author and comment of the classic skin at `path` (a .wsz file or
// a folder): the first three lines of its readme that hold a letter or a
// digit (rulers of "=====" are skipped), read from readme.txt, else another
// text file that is not one of the skin's settings (viscolor.txt,
// pledit.txt, region.txt), else, in a folder, README. Without a readme the
// title is the file's or folder's name; a missing author or comment is
// "no author" or "no comment", as our own skins' are. A skin that cannot be
// read has its name as title and the reason as comment. Never throws.
ClassicSkinInfo readClassicSkinInfo(const QString& path);

} // namespace vardeck::skins::classic
