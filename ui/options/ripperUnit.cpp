// TripperForm: "ripperForm", and the CD ripper launch.
#include "ui/options/ripperUnit.h"

#include "platform/programfolder.h"

#include <QProcess>

#include <dlfcn.h>
#include <stdexcept>

TripperForm* ripperForm = nullptr;

TripperForm::TripperForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ripperForm"));
    setWindowTitle(QStringLiteral("ripperForm"));
}

TripperForm::~TripperForm() {
    if (ripperForm == this)
        ripperForm = nullptr;
}

namespace vardeck::config {

namespace {

// The ripper library's two entries (cdplayer/cdplayer.h).
struct RipperEntries {
    bool (*formLoaded)() = nullptr;
    void (*openDialog)() = nullptr;
};

// Loaded on the first launch rather than with the program: it brings the CD
// and encoder libraries with it, which a start that never rips need not map.
// It stays loaded, as its window may stay open, until the program ends.
const RipperEntries& ripperEntries(const std::string& library) {
    static RipperEntries entries;
    if (entries.formLoaded && entries.openDialog)
        return entries;
    void* handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle)
        throw std::runtime_error(dlerror());
    entries.formLoaded = reinterpret_cast<bool (*)()>(dlsym(handle, "FormLoaded"));
    entries.openDialog = reinterpret_cast<void (*)()>(dlsym(handle, "Open_Dialog"));
    if (!entries.formLoaded || !entries.openDialog)
        throw std::runtime_error(library + ": not a ripper library");
    return entries;
}

} // namespace

std::string ripperLibraryPath() {
    return platform::executableFolder() + "libcdplayer.so";
}

void launchRipper(bool internal, const QString& application, const QString& commandLine,
                  const std::string& library) {
    if (internal) {
        const RipperEntries& ripper = ripperEntries(library);
        if (!ripper.formLoaded())
            ripper.openDialog();
        return;
    }
    if (!application.trimmed().isEmpty())
        QProcess::startDetached(application, QProcess::splitCommand(commandLine));
}

} // namespace vardeck::config
