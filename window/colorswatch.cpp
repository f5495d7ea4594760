#include "colorswatch.h"

#include <QColor>
#include <QPainter>

ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFocusPolicy(Qt::NoFocus);
    // Until told otherwise a swatch looks like an empty text box.
    value_ = fromColor(palette().color(QPalette::Base));
}

void ColorSwatch::setColorValue(lumorra::ColorValue value) {
    if (value == value_)
        return;
    value_ = value;
    update();
}

QColor ColorSwatch::toColor(lumorra::ColorValue value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

lumorra::ColorValue ColorSwatch::fromColor(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

void ColorSwatch::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(contentsRect(), toColor(value_));
    painter.end();
    QFrame::paintEvent(event);
}
