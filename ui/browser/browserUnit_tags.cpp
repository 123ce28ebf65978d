// TbrowserForm: the tag fields, saving and removing tags of the selected
// files, the tag clipboard and the tag rebuild window.
#include "app/filenames.h"
#include "media/mpegaudio.h"
#include "media/tagedit.h"
#include "ui/browser/browserUnit.h"
#include "ui/browser/filelistmodel.h"
#include "ui/song/retagsUnit.h"
#include "ui/song/tagfailure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QProgressDialog>
#include <QSpinBox>

using namespace vardeck::browser;

// Runs `work` on each selected file with a progress window that can stop it
// between files; collects "name: reason" for every file `work` failed on and
// shows them at the end. The files are taken when the loop starts and each
// is analysed into an entry of the loop's own: analysis pumps messages, and
// a click meanwhile may select another line (which the browser's entry then
// holds) or list another folder. The list takes no input until the loop ends.
void TbrowserForm::forEachSelectedFile(
    const QString& caption, const std::function<int(vardeck::media::TMPEGAudio& entry)>& work,
    const QString& failureTitle, const QString& failureText) {
    const CommandGuard running(m_commandRunning);
    if (!running)
        return;
    QStringList paths, names;
    for (const int row : selectedRows()) {
        paths.push_back(m_model->path(row));
        names.push_back(m_model->names().value(row));
    }
    QProgressDialog progress(caption, QStringLiteral("Cancel"), 0, int(paths.size()), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    fileListBox->setEnabled(false);
    QStringList failures;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        progress.setValue(int(i));
        if (progress.wasCanceled())
            break;
        vardeck::media::TMPEGAudio entry;
        entry.SetFileName(vardeck::app::fileNameBytes(paths[i]));
        const int result = work(entry);
        if (result != 0)
            failures.push_back(names[i] + QStringLiteral(": ") +
                               vardeck::media::ui::tagFailureReason(result));
    }
    progress.setValue(int(paths.size()));
    fileListBox->setEnabled(true);
    if (!failures.isEmpty())
        tell(failureTitle, failureText + failures.join(QLatin1Char('\n')));
}

void TbrowserForm::saveTagClick() {
    if (m_commandRunning)
        return;
    if (askSaveCheck->isChecked() &&
        ask(QStringLiteral("Save Tags modifications to selected Files?")) != QMessageBox::Ok)
        return;
    // The fields are read once: the same edits go to every selected file.
    // Composed form first: "e" + combining accent becomes the é the code page has.
    const auto typed = [](const QLineEdit* edit) {
        return edit->text().normalized(QString::NormalizationForm_C).toStdString();
    };
    vardeck::media::TagEdits edits;
    if (modifyTitleCheck->isChecked())
        edits.title = typed(titleEdit);
    if (modifyArtistCheck->isChecked())
        edits.artist = typed(artistEdit);
    if (modifyAlbumCheck->isChecked())
        edits.album = typed(albumEdit);
    if (modifyCommentCheck->isChecked())
        edits.comment = typed(commentEdit);
    if (modifyYearCheck->isChecked())
        edits.year = typed(yearEdit);
    if (modifyTrackCheck->isChecked())
        edits.track = uint8_t(trackSpinEdit->value());
    if (modifyGenreCheck->isChecked()) {
        const int genre = genereComboBox->currentIndex();
        edits.genre = genre < 0 ? 255 : uint8_t(genre);
    }
    forEachSelectedFile(
        QStringLiteral("Saving tags..."),
        [&](vardeck::media::TMPEGAudio& entry) {
            vardeck::media::applyTagEdits(entry, edits, m_codePage.constData());
            entry.WriteId3v2 = writeId3v2Check->isChecked();
            return m_services.writeTag(entry);
        },
        QStringLiteral("ZEV Browser"), QStringLiteral("Tags could not be saved to:\n"));
    RefreshFileList();
}

void TbrowserForm::removeTagClick() {
    if (m_commandRunning)
        return;
    if (askRemoveCheck->isChecked() &&
        ask(QStringLiteral("Remove Tags to selected Files?")) != QMessageBox::Ok)
        return;
    forEachSelectedFile(
        QStringLiteral("Removing tags..."),
        [this](vardeck::media::TMPEGAudio& entry) { return m_services.removeTag(entry); },
        QStringLiteral("ZEV Browser"), QStringLiteral("Tags could not be removed from:\n"));
}

void TbrowserForm::tagRebuiltClick() {
    const CommandGuard running(m_commandRunning);
    if (!running)
        return;
    TretagForm* form = ::retagForm;
    if (!form) {
        form = findChild<TretagForm*>(QStringLiteral("retagForm"));
        if (!form)
            form = new TretagForm(this);
    }
    // The whole listing must be there: the window works on every line.
    waitForListing();
    TretagForm::Source source;
    source.names = m_model->names();
    const QList<int> rows = selectedRows();
    source.selected = QList<bool>(source.names.size(), false);
    for (const int row : rows)
        if (row < source.selected.size())
            source.selected[row] = true;
    source.folder = m_folder;
    source.song = &song();
    source.writeTag = m_services.writeTag;
    source.codePage = m_codePage;
    form->setSource(std::move(source));
    execModal(*form);
    if (!form->failures().isEmpty())
        tell(QStringLiteral("Rebuilt Tags"), QStringLiteral("Tags could not be rebuilt in:\n") +
                                                 form->failures().join(QLatin1Char('\n')));
    RefreshFileList();
}

// ---- the tag clipboard ---------------------------------------------------

void TbrowserForm::CopyTag1Click() {
    m_clipboard.title = titleEdit->text();
    m_clipboard.artist = artistEdit->text();
    m_clipboard.album = albumEdit->text();
    m_clipboard.year = yearEdit->text();
    m_clipboard.comment = commentEdit->text();
    m_clipboard.genre = genereComboBox->currentIndex();
    m_clipboard.track = trackSpinEdit->value();
}

void TbrowserForm::CutTag1Click() {
    CopyTag1Click();
    if (modifyTitleCheck->isChecked())
        titleEdit->clear();
    if (modifyArtistCheck->isChecked())
        artistEdit->clear();
    if (modifyAlbumCheck->isChecked())
        albumEdit->clear();
    if (modifyYearCheck->isChecked())
        yearEdit->clear();
    if (modifyCommentCheck->isChecked())
        commentEdit->clear();
    if (modifyGenreCheck->isChecked())
        genereComboBox->setCurrentIndex(0);
    if (modifyTrackCheck->isChecked())
        trackSpinEdit->setValue(0);
}

void TbrowserForm::PasteTag1Click() {
    if (modifyTitleCheck->isChecked())
        titleEdit->setText(m_clipboard.title);
    if (modifyArtistCheck->isChecked())
        artistEdit->setText(m_clipboard.artist);
    if (modifyAlbumCheck->isChecked())
        albumEdit->setText(m_clipboard.album);
    if (modifyYearCheck->isChecked())
        yearEdit->setText(m_clipboard.year);
    if (modifyCommentCheck->isChecked())
        commentEdit->setText(m_clipboard.comment);
    if (modifyGenreCheck->isChecked())
        genereComboBox->setCurrentIndex(m_clipboard.genre);
    if (modifyTrackCheck->isChecked())
        trackSpinEdit->setValue(m_clipboard.track);
}
