// Message boxes, modal dialogs and their test-mode log.
#include "ui/dialogs/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace vardeck::core {

namespace {

// Decides for each message box and modal dialog whether the user sees it or code answers it.
// messageBox checks only the log path, while execModal tries the stored answerer first, then the
// log path, and runs the real dialog last. The environment is read anew at each call, so a change
// takes effect with the next box. This accessor returns a reference, through which
// setDialogAnswerer replaces the one stored function.
DialogAnswerer& dialogAnswerer() {
    static DialogAnswerer answerer;
    return answerer;
}

QString testLogPath() {
    return qEnvironmentVariable("VARDECK_TEST_LOG");
}

// Keeps the program running for the configured time, as an open modal box
// would.
void waitAsModal() {
    // An unset variable or one that is not a number reads as 0, which means no wait.
    const int ms = qEnvironmentVariableIntValue("VARDECK_TEST_MODAL_MS");
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QMessageBox::StandardButton testAnswer(QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton) {
    const QString wanted = qEnvironmentVariable("VARDECK_TEST_ANSWER").toLower();
    static const struct {
        const char* name;
        QMessageBox::StandardButton button;
    } names[] = {{"ok", QMessageBox::Ok},       {"cancel", QMessageBox::Cancel},
                 {"yes", QMessageBox::Yes},     {"no", QMessageBox::No},
                 {"retry", QMessageBox::Retry}, {"ignore", QMessageBox::Ignore}};
    // A wanted button counts only if the box has it: "yes" on a box with just OK falls through to
    // the default below.
    for (const auto& entry : names)
        if (wanted == QLatin1String(entry.name) && buttons.testFlag(entry.button))
            return entry.button;
    return defaultButton != QMessageBox::NoButton ? defaultButton : QMessageBox::Ok;
}

} // namespace

bool testLogActive() {
    return !testLogPath().isEmpty();
}

void testLog(const QString& line) {
    const QString path = testLogPath();
    if (path.isEmpty())
        return;
    QFile file(path);
    // The file is opened and closed for each line, so entries add up in order; if it cannot be
    // opened, the line is dropped.
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write((line + QLatin1Char('\n')).toUtf8());
}

QMessageBox::StandardButton messageBox(QWidget* parent, const QString& title, const QString& text,
                                       QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton) {
    if (testLogActive()) {
        // Passing both texts to one arg() call fills them in a single pass, so a "%2" inside the
        // title stays as it is.
        testLog(QStringLiteral("box %1: %2").arg(title, text));
        waitAsModal();
        testLog(QStringLiteral("closed %1").arg(title));
        return testAnswer(buttons, defaultButton);
    }
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void showErrorBox(const QString& text) {
    // With no active window the parent is null and the box stands alone.
    messageBox(QApplication::activeWindow(), QString::fromLatin1(ApplicationTitle), text,
               QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok);
}

void setDialogAnswerer(DialogAnswerer answerer) {
    dialogAnswerer() = std::move(answerer);
}

int execModal(QDialog& dialog) {
    if (const DialogAnswerer& answer = dialogAnswerer()) {
        // testLog does nothing without a log path, so an answerer also works outside test mode.
        testLog(QStringLiteral("dialog %1").arg(dialog.windowTitle()));
        const int result = answer(dialog);
        testLog(QStringLiteral("closed %1").arg(dialog.windowTitle()));
        return result;
    }
    if (testLogActive()) {
        testLog(QStringLiteral("dialog %1").arg(dialog.windowTitle()));
        waitAsModal();
        testLog(QStringLiteral("closed %1").arg(dialog.windowTitle()));
        // Without an answerer nobody fills in the dialog, so the caller sees it as cancelled.
        return QDialog::Rejected;
    }
    return dialog.exec();
}

} // namespace vardeck::core
