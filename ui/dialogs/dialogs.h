// Message boxes and modal dialogs of the program, and the test mode in which
// they are written to a log instead of being shown.
//
// Test mode (for whole-program tests that must not block on a box):
//   VARDECK_TEST_LOG=<file>        boxes and dialogs are not shown; each one
//                                  appends "box <title>: <text>" or
//                                  "dialog <title>" when it opens and
//                                  "closed <title>" when it ends; the instance
//                                  link adds "activate" and "command <text>".
//   VARDECK_TEST_MODAL_MS=<n>      how long such a box stays "open" (a local
//                                  event loop keeps the program running),
//                                  default 0
//   VARDECK_TEST_ANSWER=ok|cancel|yes|no|retry|ignore
//                                  the button chosen; default: the box's
//                                  default button; dialogs are rejected
//
// In-process tests answer dialogs (file dialogs, the small windows) through
// setDialogAnswerer instead: the answerer plays the user on the dialog that
// would have been shown.
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace vardeck::core {

// The title of the application's own error boxes.
inline constexpr const char* ApplicationTitle = "TARN Vardeck";

// Shows a modal message box and returns the button chosen.
QMessageBox::StandardButton messageBox(QWidget* parent, const QString& title, const QString& text,
                                       QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton);

// The application's default error report: a box titled "TARN Vardeck" with
// the text and OK. Used for every exception that an action does not catch.
void showErrorBox(const QString& text);

// Runs `dialog` modally and returns its result (QDialog::Accepted or
// Rejected).
int execModal(QDialog& dialog);

// Test hook: while an answerer is set, execModal does not show the dialog but
// hands it to the answerer, which acts as the user would (selectFile,
// selectNameFilter, typing, clicking a button) and returns the dialog's
// result; the test log records it as in test mode. An empty function removes
// the hook.
using DialogAnswerer = std::function<int(QDialog& dialog)>;
void setDialogAnswerer(DialogAnswerer answerer);

// True when VARDECK_TEST_LOG is set.
bool testLogActive();

// Appends one line to the test log (nothing outside test mode).
void testLog(const QString& line);

} // namespace vardeck::core
