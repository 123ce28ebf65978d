// The main window's playlist view: a list of preformatted lines, drawn by
// hand one visible line at a time (current line yellow, selection in the
// caption colour, the playlist icon, a focus rectangle).
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QPixmap>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

namespace vardeck::core {

// The lines of the view, one text per playlist entry.
class PlaylistLinesModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QStringList& lines() const { return m_lines; }
    // Replaces every line (one reset, however many lines).
    void setLines(QStringList lines);
    // Replaces line `row`; rows out of range are ignored.
    void setLine(int row, const QString& text);
    // Removes line `row` and closes the gap; rows out of range are ignored.
    void removeLine(int row);

private:
    QStringList m_lines;
};

// How a line looks.
struct PlaylistLineLook {
    QFont font;
    QColor text;        // silver
    QColor currentText; // yellow
    QColor background;  // black
    QColor selection;   // the active window caption
};

// The look of the view: Arial bold 9 px, silver on black, the current line
// yellow, the selection in the palette's active highlight.
PlaylistLineLook defaultPlaylistLineLook();

// The state of one line to draw.
struct PlaylistLineState {
    bool current = false;
    bool selected = false;
    bool focused = false;
};

// Paints one line into `rect`: background (or selection), the icon at
// (1, 1) when there is one, the text 20 pixels right of the left edge at the
// top, the focus rectangle.
void paintPlaylistLine(QPainter& painter, const QRect& rect, const QString& text,
                       const QPixmap& icon, PlaylistLineState state, const PlaylistLineLook& look);

class PlaylistLineDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int LineHeight = 16;

    // `currentRow` tells, at paint time, which row is the current entry.
    PlaylistLineDelegate(std::function<int()> currentRow, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The icon file drawn (16 x 16) on every line; an empty path or a file
    // that is not an icon draws none. The file is read when a line is first
    // painted: reading an icon loads the toolkit's image readers, which a
    // list that is never shown need not map.
    void setIconFile(const QString& path);
    // The icon as drawn (read now if no line has been painted yet).
    const QPixmap& icon() const;

    // Lines painted since the view was made (only visible lines are).
    long long paintedLines() const { return m_paintedLines; }

private:
    std::function<int()> m_currentRow;
    PlaylistLineLook m_look = defaultPlaylistLineLook();
    QString m_iconFile;
    mutable std::optional<QPixmap> m_icon;
    mutable long long m_paintedLines = 0;
};

// The view itself. Scroll bars are hidden: the page's skinned slider scrolls
// it. Enter and Delete are reported as signals; the right-click menu as
// customContextMenuRequested.
class PlaylistView : public QListView {
    Q_OBJECT

public:
    PlaylistView(std::function<int()> currentRow, QWidget* parent = nullptr);

    PlaylistLinesModel* linesModel() const { return m_model; }
    PlaylistLineDelegate* lineDelegate() const { return m_delegate; }

    // The selected row, -1 when none.
    int selectedRow() const;
    // Selects `row` (none when out of range) and scrolls to show it.
    void selectRow(int row);

    // The icon file at `path` (16 x 16) for every line; an empty path or a
    // file that is not an icon draws none. Read again only when the path
    // changes.
    void setIconPath(const QString& path);
    QString iconPath() const { return m_iconPath; }

signals:
    void enterPressed();
    void deletePressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PlaylistLinesModel* m_model;
    PlaylistLineDelegate* m_delegate;
    QString m_iconPath;
};

} // namespace vardeck::core
