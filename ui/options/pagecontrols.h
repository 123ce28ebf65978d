// The plain controls of the option pages, made with their caption and name
// and placed where the page's form puts them.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QString>

namespace vardeck::config {

// A captioned control (check box, radio button, push button) named `name`,
// at `geometry` in `parent`.
template <typename Control>
Control* placedControl(QWidget* parent, const char* name, const QString& caption,
                       const QRect& geometry) {
    auto* control = new Control(caption, parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

// A line edit named `name`, `width` wide, under its caption; `at` is the
// caption's top left corner.
inline QLineEdit* captionedEdit(QWidget* parent, const char* name, const QString& caption,
                                QPoint at, int width) {
    auto* label = new QLabel(caption, parent);
    label->setGeometry(at.x(), at.y(), 200, 14);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(at.x(), at.y() + 15, width, 21);
    return edit;
}

} // namespace vardeck::config
