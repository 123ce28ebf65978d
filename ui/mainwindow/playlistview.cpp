// The playlist view: its model of lines, the line painter and the view.
#include "ui/mainwindow/playlistview.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace vardeck::core {

// ---- the lines ---------------------------------------------------------------

int PlaylistLinesModel::rowCount(const QModelIndex& parent) const {
    // A list is flat: a valid parent is one of its own lines and has no children, so only the
    // invalid root index reports the line count.
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant PlaylistLinesModel::data(const QModelIndex& index, int role) const {
    // Fonts, colours and icons are not offered as roles, because the delegate takes them from its
    // own look and asks the model for nothing but the text.
    if (!index.isValid() || index.row() >= m_lines.size() || role != Qt::DisplayRole)
        return {};
    return m_lines.at(index.row());
}

void PlaylistLinesModel::setLines(QStringList lines) {
    // A reset makes attached views drop their selection and current index, so a caller that wants
    // to keep them has to select the row again.
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void PlaylistLinesModel::setLine(int row, const QString& text) {
    if (row < 0 || row >= m_lines.size())
        return;
    m_lines[row] = text;
    // Reporting just this row keeps the selection and scroll position, which a reset would lose.
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void PlaylistLinesModel::removeLine(int row) {
    if (row < 0 || row >= m_lines.size())
        return;
    // The range is inclusive, so row to row means one line. The call must come before the list
    // changes, so that views can move their selection and stored indexes past the gap.
    beginRemoveRows(QModelIndex(), row, row);
    m_lines.removeAt(row);
    endRemoveRows();
}

// ---- drawing a line ------------------------------------------------------------

PlaylistLineLook defaultPlaylistLineLook() {
    PlaylistLineLook look;
    look.font = QFont(QStringLiteral("Arial"));
    look.font.setPixelSize(9);
    look.font.setBold(true);
    look.text = QColor(192, 192, 192);
    look.currentText = QColor(255, 255, 0);
    look.background = Qt::black;
    look.selection = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    return look;
}

void paintPlaylistLine(QPainter& painter, const QRect& rect, const QString& text,
                       const QPixmap& icon, PlaylistLineState state, const PlaylistLineLook& look) {
    // The view paints its lines with one shared painter; without save and restore, this line's
    // font, pen and brush would leak into the next.
    painter.save();
    painter.fillRect(rect, state.selected ? look.selection : look.background);
    painter.setFont(look.font);
    // Current and selected are independent: a line that is both gets yellow text on the selection
    // colour.
    painter.setPen(state.current ? look.currentText : look.text);
    const QRect textRect = rect.adjusted(20, 0, 0, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    if (!icon.isNull())
        painter.drawPixmap(QRect(rect.left() + 1, rect.top() + 1, 16, 16), icon);
    if (state.focused) {
        // The pen still holds the text colour, so the focus rectangle is yellow on the current
        // line.
        painter.setPen(QPen(painter.pen().color(), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline covers one pixel more than its size: a 100 x 16 line is outlined as
        // 99 x 15 and stays inside its own area.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

PlaylistLineDelegate::PlaylistLineDelegate(std::function<int()> currentRow, QObject* parent)
    : QStyledItemDelegate(parent), m_currentRow(std::move(currentRow)) {}

void PlaylistLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    ++m_paintedLines;
    PlaylistLineState state;
    // Calling an empty function would throw, so it is tested first; then no line is current. A
    // callback result of -1 matches no row either.
    state.current = m_currentRow && index.row() == m_currentRow();
    state.selected = option.state.testFlag(QStyle::State_Selected);
    state.focused = option.state.testFlag(QStyle::State_HasFocus);
    paintPlaylistLine(*painter, option.rect, index.data().toString(), icon(), state, m_look);
}

void PlaylistLineDelegate::setIconFile(const QString& path) {
    m_iconFile = path;
    // Empty means "not read yet", unlike a null pixmap, which means "read, nothing to draw". This
    // does not repaint; setIconPath() does that.
    m_icon.reset();
}

const QPixmap& PlaylistLineDelegate::icon() const {
    // A failed load is stored as a null pixmap too, so a bad file is not read again for each
    // painted line.
    if (!m_icon)
        m_icon = m_iconFile.isEmpty() ? QPixmap() : QIcon(m_iconFile).pixmap(16, 16);
    return *m_icon;
}

QSize PlaylistLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), LineHeight);
}

// ---- the view ----------------------------------------------------------------------

PlaylistView::PlaylistView(std::function<int()> currentRow, QWidget* parent)
    : QListView(parent), m_model(new PlaylistLinesModel(this)),
      m_delegate(new PlaylistLineDelegate(std::move(currentRow), this)) {
    setModel(m_model);
    // The view does not take ownership here; the delegate, like the model, is freed because the
    // view is its parent.
    setItemDelegate(m_delegate);
    setUniformItemSizes(true); // lays out 10,000 lines without asking each one
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // a skinned slider scrolls it
    setContextMenuPolicy(Qt::CustomContextMenu);
    setFont(defaultPlaylistLineLook().font);
    // The delegate fills only the lines themselves; the base colour blackens the area below the
    // last one.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::black);
    setPalette(pal);
}

int PlaylistView::selectedRow() const {
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

void PlaylistView::selectRow(int row) {
    const QModelIndex index = m_model->index(row);
    if (!index.isValid()) {
        // This leaves the current index where it was, so only the highlight goes.
        clearSelection();
        return;
    }
    setCurrentIndex(index); // selects it in single selection
    scrollTo(index);
}

void PlaylistView::setIconPath(const QString& path) {
    if (path == m_iconPath)
        return;
    m_iconPath = path;
    m_delegate->setIconFile(path);
    // The delegate has only dropped its cached icon; the lines are drawn on the viewport, so that
    // is what must be repainted for the new one to be read and shown.
    viewport()->update();
}

void PlaylistView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit enterPressed();
        return;
    case Qt::Key_Delete:
        // The line is not removed here: whoever handles the signal decides, and the model changes
        // through removeLine().
        emit deletePressed();
        return;
    default:
        // The base class keeps arrow keys, paging and type-to-search working.
        QListView::keyPressEvent(event);
    }
}

} // namespace vardeck::core
