// The file list of the browser: one line per listed file (FileListModel)
// and how a line is drawn (FileLineDelegate).
#pragma once

#include "browser/folderlister.h"

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QStyledItemDelegate>

namespace vardeck::browser {

class FileListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // Role of the full path of a line's file.
    static constexpr int PathRole = Qt::UserRole + 1;
    // Role that is true for a file that could not be read or is no MPEG audio.
    static constexpr int DamagedRole = Qt::UserRole + 2;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Empties the list; `folder` (ending in '/') and `names` give each
    // future line's file.
    void reset(const QString& folder, const QStringList& names);
    void clear() { reset(QString(), {}); }
    // Appends lines after those there are.
    void append(const QList<ListedLine>& lines);

    const QStringList& names() const { return m_names; }
    QString path(int row) const { return m_folder + m_names.value(row); }
    QString text(int row) const { return m_lines.value(row).text; }

private:
    QString m_folder;
    QStringList m_names;
    QList<ListedLine> m_lines;
};

// Draws a line as the browser always has: the list's background, or the
// active caption colour when selected; the file's small icon at (1, 1); the
// text 20 pixels in; a focus rectangle on the focused line. Lines are 16
// pixels high. Damaged files are drawn in the disabled text colour.
class FileLineDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Icons by file suffix: asking the icon provider for every painted line
    // costs a MIME look-up each.
    QIcon iconFor(const QString& path) const;
    mutable QHash<QString, QIcon> m_icons;
};

} // namespace vardeck::browser
