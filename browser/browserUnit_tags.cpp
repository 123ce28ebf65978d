// TbrowserForm: the tag fields, saving and removing tags of the selected
// files, the tag clipboard and the tag rebuild window.
#include "browser/browserUnit.h"
#include "browser/filelistmodel.h"
#include "media/mpegaudio.h"
#include "media/tagedit.h"
#include "media/ui/retagsUnit.h"
#include "media/ui/tagfailure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QSpinBox>

#include <functional>

using namespace vardeck::browser;

// Runs `work` on each of `rows` with a progress window that can stop it
// between files; collects "name: reason" for every file `work` failed on and
// shows them at the end.
static void forEachFile(TbrowserForm& form, const QList<int>& rows, const QString& caption,
                        const std::function<int(int row)>& work,
                        const std::function<void(const QString&)>& reportFailures) {
    QProgressDialog progress(caption, QStringLiteral("Cancel"), 0, int(rows.size()), &form);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    QStringList failures;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        progress.setValue(int(i));
        if (progress.wasCanceled())
            break;
        const int result = work(rows[i]);
        if (result != 0)
            failures.push_back(form.listedNames().value(rows[i]) + QStringLiteral(": ")
                               + vardeck::media::ui::tagFailureReason(result));
    }
    progress.setValue(int(rows.size()));
    if (!failures.isEmpty())
        reportFailures(failures.join(QLatin1Char('\n')));
}

void TbrowserForm::saveTagClick() {
    if (askSaveCheck->isChecked() && ask(QStringLiteral("Save Tags modifications to selected Files?")) != QMessageBox::Ok)
        return;
    // The fields are read once: the same edits go to every selected file.
    vardeck::media::TagEdits edits;
    if (modifyTitleCheck->isChecked())
        edits.title = titleEdit->text().toStdString();
    if (modifyArtistCheck->isChecked())
        edits.artist = artistEdit->text().toStdString();
    if (modifyAlbumCheck->isChecked())
        edits.album = albumEdit->text().toStdString();
    if (modifyCommentCheck->isChecked())
        edits.comment = commentEdit->text().toStdString();
    if (modifyYearCheck->isChecked())
        edits.year = yearEdit->text().toStdString();
    if (modifyTrackCheck->isChecked())
        edits.track = uint8_t(trackSpinEdit->value());
    if (modifyGenreCheck->isChecked()) {
        const int genre = genereComboBox->currentIndex();
        edits.genre = genre < 0 ? 255 : uint8_t(genre);
    }
    forEachFile(
        *this, selectedRows(), QStringLiteral("Saving tags..."),
        [&](int row) {
            vardeck::media::TMPEGAudio& entry = song();
            entry.SetFileName(QFile::encodeName(m_model->path(row)).toStdString());
            vardeck::media::applyTagEdits(entry, edits, m_codePage.constData());
            entry.WriteId3v2 = writeId3v2Check->isChecked();
            return m_services.writeTag(entry);
        },
        [this](const QString& failures) {
            tell(QStringLiteral("ZEV Browser"), QStringLiteral("Tags could not be saved to:\n") + failures);
        });
    RefreshFileList();
}

void TbrowserForm::removeTagClick() {
    if (askRemoveCheck->isChecked() && ask(QStringLiteral("Remove Tags to selected Files?")) != QMessageBox::Ok)
        return;
    forEachFile(
        *this, selectedRows(), QStringLiteral("Removing tags..."),
        [this](int row) {
            vardeck::media::TMPEGAudio& entry = song();
            entry.SetFileName(QFile::encodeName(m_model->path(row)).toStdString());
            return m_services.removeTag(entry);
        },
        [this](const QString& failures) {
            tell(QStringLiteral("ZEV Browser"), QStringLiteral("Tags could not be removed from:\n") + failures);
        });
}

void TbrowserForm::tagRebuiltClick() {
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
    form->setSource(std::move(source));
    execModal(*form);
    if (!form->failures().isEmpty())
        tell(QStringLiteral("Rebuilt Tags"),
             QStringLiteral("Tags could not be rebuilt in:\n") + form->failures().join(QLatin1Char('\n')));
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
