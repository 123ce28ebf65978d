// Value controls that take the wheel only with the focus.
#include "ui/options/wheelfocus.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>

namespace vardeck::config {

namespace {

class WheelFocusFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel)
            return false;
        auto* control = static_cast<QWidget*>(watched);
        if (control->hasFocus())
            return false;
        // Ignored, the event goes on to the parents: the scroll area scrolls.
        event->ignore();
        return true;
    }
};

void guard(QWidget* control, QObject* filter) {
    // The default of combo and spin boxes, Qt::WheelFocus, would hand them
    // the focus with the first turn of the wheel.
    control->setFocusPolicy(Qt::StrongFocus);
    control->removeEventFilter(filter);
    control->installEventFilter(filter);
}

// One filter for all the controls of a window, made with the first call.
WheelFocusFilter* filterOf(QWidget* window) {
    for (QObject* child : window->children())
        if (auto* filter = dynamic_cast<WheelFocusFilter*>(child))
            return filter;
    return new WheelFocusFilter(window);
}

} // namespace

void takeWheelOnlyWithFocus(QWidget* root) {
    QObject* filter = filterOf(root->window());
    for (QComboBox* combo : root->findChildren<QComboBox*>())
        guard(combo, filter);
    for (QAbstractSpinBox* spin : root->findChildren<QAbstractSpinBox*>())
        guard(spin, filter);
    for (QAbstractSlider* slider : root->findChildren<QAbstractSlider*>())
        if (!qobject_cast<QScrollBar*>(slider))
            guard(slider, filter);
}

} // namespace vardeck::config
