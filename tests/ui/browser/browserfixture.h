// Folders of songs for the browser tests, made from the media fixtures, and
// a browser window wired to recording stand-ins for the rest of the program.
#pragma once

#include "media/mpegaudio.h"
#include "testhome.h"
#include "ui/browser/browserUnit.h"
#include "ui/song/retagsUnit.h"

#include <QFile>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace vardeck::test {

namespace fs = std::filesystem;

inline std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void copyFixture(const char* fixture, const fs::path& to) {
    fs::copy_file(fixtureDir() / fixture, to, fs::copy_options::overwrite_existing);
}

// A song entry read from `path` without error boxes.
struct SongAt : media::TMPEGAudio {
    explicit SongAt(const fs::path& path) {
        OnOpenError = nullptr;
        SetFileName(path.string());
    }
};

// Gives the song at `path` a tag with `title` (the rest as the file has it).
inline void retitle(const fs::path& path, const std::string& title) {
    SongAt song(path);
    song.SetTitle(title);
    song.WriteTag();
}

inline QString qpath(const fs::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

// Plays the user on the tag rebuild window: OK with the window as it is
// (mode 0, the title from the file name).
inline int runRetagAsItIs(QDialog& dialog) {
    auto& retag = dynamic_cast<TretagForm&>(dialog);
    retag.okBtnClick();
    return retag.result();
}

// What the browser asked of the rest of the program.
struct Recorder {
    QStringList boxes;    // "title: text"
    QStringList playlist; // added paths, then "draw"
    QStringList previews;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    std::function<int(QDialog&)> dialogs; // plays the user on modal dialogs
    std::function<void()> afterWrite;     // runs after each tag the browser writes
};

// A browser window with its program folder in a fresh temporary folder.
struct BrowserUnderTest {
    Recorder record;
    fs::path home = makeTempDir("home");
    std::unique_ptr<TbrowserForm> form = std::make_unique<TbrowserForm>();

    BrowserUnderTest() { wire(*form); }

    // `codePage`: the code page of the tags (iconv name; empty: the default).
    void wire(TbrowserForm& browser, const QString& codePage = {}) {
        browser::BrowserServices services;
        services.codePage = codePage;
        services.keptFilesFolder = qpath(home) + QLatin1Char('/');
        services.messageBox = [this](const QString& title, const QString& text,
                                     QMessageBox::StandardButtons, QMessageBox::StandardButton) {
            record.boxes.push_back(title + QStringLiteral(": ") + text);
            return record.answer;
        };
        services.execModal = [this](QDialog& dialog) {
            return record.dialogs ? record.dialogs(dialog) : int(QDialog::Rejected);
        };
        services.addToPlaylist = [this](const QString& path) { record.playlist.push_back(path); };
        services.drawPlaylist = [this] { record.playlist.push_back(QStringLiteral("draw")); };
        services.previewFile = [this](const QString& path) { record.previews.push_back(path); };
        services.writeTag = [this](media::TMPEGAudio& song) {
            const int result = song.WriteTag();
            if (record.afterWrite)
                record.afterWrite();
            return result;
        };
        browser.setServices(std::move(services));
    }

    // Lists `folder` and waits for the whole list.
    void list(const fs::path& folder) {
        form->navigate(qpath(folder));
        form->waitForListing();
    }
    void select(const std::vector<int>& rows);
};

} // namespace vardeck::test
