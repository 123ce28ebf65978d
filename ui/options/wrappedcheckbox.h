// A check box whose caption wraps onto further lines at word breaks when it
// is wider than the box, for the long captions of the option pages.
#pragma once

#include <QCheckBox>

namespace vardeck::config {

class WrappedCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit WrappedCheckBox(const QString& text, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    // The height the caption needs, wrapped to `width`.
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    // Where the caption goes, beside the indicator, for a box `width` wide.
    QRect captionRect(int width, int height) const;
};

} // namespace vardeck::config
