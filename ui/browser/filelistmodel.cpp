// The browser's file list model and line drawing.
#include "ui/browser/filelistmodel.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace vardeck::browser {

// The list is flat: only the invalid root index has rows. Lines that have arrived are counted, not
// names, so the count grows during a listing.
int FileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const ListedLine& line = m_lines[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return line.text;
    case Qt::ToolTipRole:
        return line.damaged ? QStringLiteral("Not readable as MPEG audio") : QVariant();
    case PathRole:
        return path(index.row());
    case DamagedRole:
        return line.damaged;
    default:
        return {};
    }
}

// Names come in full and lines follow through append, matched only by position: line n belongs to
// names[n]. Lines must therefore be appended in the order of the names.
void FileListModel::reset(const QString& folder, const QStringList& names) {
    beginResetModel();
    m_folder = folder;
    m_names = names;
    m_lines.clear();
    endResetModel();
}

void FileListModel::append(const QList<ListedLine>& lines) {
    // With no lines the last row below would come before the first, which beginInsertRows does not
    // allow.
    if (lines.isEmpty())
        return;
    const int first = int(m_lines.size());
    // The last row is inclusive: three lines added to five are rows 5 to 7.
    beginInsertRows({}, first, first + int(lines.size()) - 1);
    m_lines.append(lines);
    endInsertRows();
}

QIcon FileLineDelegate::iconFor(const QString& path) const {
    // Lower case lets "MP3" and "mp3" share an entry. The icon of the first file seen with a
    // suffix then serves for all others with it.
    const QString suffix = QFileInfo(path).suffix().toLower();
    auto it = m_icons.find(suffix);
    if (it == m_icons.end())
        it = m_icons.insert(suffix, QFileIconProvider().icon(QFileInfo(path)));
    return *it;
}

void FileLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    // Paired with restore() at the end, so the pen set here does not leak into the next line
    // drawn.
    painter->save();
    painter->fillRect(option.rect, selected ? palette.color(QPalette::Active, QPalette::Highlight)
                                            : palette.color(QPalette::Base));
    const QIcon icon = iconFor(index.data(FileListModel::PathRole).toString());
    if (!icon.isNull())
        icon.paint(painter, QRect(option.rect.left() + 1, option.rect.top() + 1, 16, 16));
    QColor textColor = selected ? palette.color(QPalette::Active, QPalette::HighlightedText)
                                : palette.color(QPalette::Text);
    // A selected damaged line keeps the highlight text colour, since the disabled one is meant for
    // the plain background.
    if (index.data(FileListModel::DamagedRole).toBool() && !selected)
        textColor = palette.color(QPalette::Disabled, QPalette::Text);
    painter->setPen(textColor);
    // The 20 pixels clear the icon, which covers pixels 1 to 16, and leave a small gap.
    painter->drawText(option.rect.adjusted(20, 0, 0, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies only the part common to all style options, such as rectangle, state and palette.
        // The background colour belongs to the focus option, so it is set separately.
        focus.QStyleOption::operator=(option);
        focus.backgroundColor =
            selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base);
        // The style comes from the widget being painted, so without one no focus rectangle is
        // drawn.
        if (const QWidget* widget = option.widget)
            widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

QSize FileLineDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // The width gets the same 20 pixels by which paint shifts the text; without them long lines
    // would be measured too narrow. The height is fixed, whatever the font.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width() + 20, 16);
}

} // namespace vardeck::browser
