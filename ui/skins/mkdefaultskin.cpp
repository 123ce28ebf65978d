// Build tool: writes the default skin (skin file and bitmaps) into the
// folder named on the command line.
#include <QGuiApplication>
#include <cstdio>

#include "ui/skins/defaultface.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SKIN-FOLDER\n", argv[0]);
        return 2;
    }
    // Drawing text needs the font database, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString error = vardeck::skins::writeDefaultSkin(QString::fromLocal8Bit(argv[1]));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
