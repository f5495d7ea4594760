// SPDX-License-Identifier: MIT
#include "colorswatch.h"

#include "color/css.h"

#include <QAccessibleWidget>
#include <QColor>
#include <QPainter>

namespace {

// For assistive technology a swatch is a picture whose name says which
// swatch it is and whose description is its colour code. AT-SPI's value
// interface carries only numbers, which no one wants read out for a colour,
// while screen readers speak a description after the name.
class SwatchAccessible : public QAccessibleWidget {
public:
    explicit SwatchAccessible(ColorSwatch* swatch)
        : QAccessibleWidget(swatch, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return static_cast<const ColorSwatch*>(widget())->colorCode();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* swatchAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("ColorSwatch"))
        return new SwatchAccessible(static_cast<ColorSwatch*>(object));
    return nullptr;
}

} // namespace

ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent) {
    static const bool factoryInstalled = (QAccessible::installFactory(swatchAccessible), true);
    Q_UNUSED(factoryInstalled);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFocusPolicy(Qt::NoFocus);
    // Until told otherwise a swatch looks like an empty text box.
    value_ = fromColor(palette().color(QPalette::Base));
    setAccessibleDescription(colorCode());
}

void ColorSwatch::setColorValue(lumorra::ColorValue value) {
    if (value == value_)
        return;
    value_ = value;
    setAccessibleDescription(colorCode());
    update();
}

QString ColorSwatch::colorCode() const {
    return codeOf(value_);
}

QString ColorSwatch::codeOf(lumorra::ColorValue value) {
    return QString::fromStdString(lumorra::HexColorText(lumorra::Color(value).Rgb()));
}

QColor ColorSwatch::toColor(lumorra::ColorValue value) {
    return QColor::fromRgb(lumorra::Color(value).Rgb());
}

lumorra::ColorValue ColorSwatch::fromColor(const QColor& color) {
    return lumorra::Color::FromRgb(color.rgb()).Value();
}

void ColorSwatch::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(contentsRect(), toColor(value_));
    painter.end();
    QFrame::paintEvent(event);
}
