// The building blocks of the main window's face and pages: each control
// named, parented and put at its rectangle of the layout table in
// skins/facelayout.h, in the page area's font and colours.
#pragma once

#include "skins/facelayout.h"
#include "ui/widgets/flatpicturebutton.h"
#include "ui/widgets/skinlabel.h"
#include "ui/widgets/skinnedslider.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QListWidget>
#include <QPalette>
#include <QRect>

#include <span>
#include <string_view>

namespace vardeck::core::faceparts {

inline const QColor Grey(128, 128, 128);
inline const QColor Silver(192, 192, 192);

// The page area's texts: Arial, bold, 9 pixels high.
inline QFont pageFont() {
    QFont font("Arial");
    font.setPixelSize(9);
    font.setBold(true);
    return font;
}

inline QRect toQRect(const face::Rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

// Names the widget, parents it and puts it at its place in `table`.
template <typename W>
inline W* place(W* widget, std::span<const face::Placement> table, std::string_view name) {
    widget->setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
    widget->setGeometry(toQRect(face::rectOf(table, name)));
    return widget;
}

inline widgets::SkinLabel* pageLabel(QWidget* page, std::span<const face::Placement> table,
                                     std::string_view name, const QString& text,
                                     const QColor& color, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = new widgets::SkinLabel(text, toQRect(face::rectOf(table, name)), alignment, page);
    label->setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
    label->setFont(pageFont());
    label->setTextColor(color);
    return label;
}

inline widgets::FlatPictureButton* faceButton(QWidget* parent, std::string_view name) {
    return place(new widgets::FlatPictureButton(parent), face::windowControls, name);
}

inline widgets::FlatPictureButton* pageButton(QWidget* page, std::span<const face::Placement> table,
                                              std::string_view name, const QString& caption) {
    auto* button = place(new widgets::FlatPictureButton(page), table, name);
    button->setFramed(true);
    button->applySkin(caption, pageFont(), Silver);
    return button;
}

inline widgets::SkinnedSlider* pageSlider(QWidget* page, std::span<const face::Placement> table,
                                          std::string_view name, int maximum) {
    auto* slider = place(new widgets::SkinnedSlider(Qt::Vertical, page), table, name);
    slider->setRange(0, maximum);
    return slider;
}

inline QListWidget* pageList(QWidget* page, std::span<const face::Placement> table,
                             std::string_view name) {
    auto* list = place(new QListWidget(page), table, name);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // a skinned slider scrolls it
    list->setFont(pageFont());
    list->setUniformItemSizes(true);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, Silver);
    list->setPalette(pal);
    return list;
}

} // namespace vardeck::core::faceparts
