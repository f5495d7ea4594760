// SPDX-License-Identifier: MIT
// A read-only box that shows one colour and nothing else.
#pragma once

#include <QFrame>

#include "fade.h"

class QColor;

class ColorSwatch : public QFrame {
    Q_OBJECT

public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    // The value exactly as it was given; values above 0xFFFFFF (a Random
    // Colors sample) are shown as the colour of their low 24 bits.
    lumorra::ColorValue colorValue() const { return value_; }
    void setColorValue(lumorra::ColorValue value);

    // The colour shown, as a web page writes it: "#FF8000" for orange.
    QString colorCode() const;
    // The same text for any value.
    static QString codeOf(lumorra::ColorValue value);

    static QColor toColor(lumorra::ColorValue value);
    static lumorra::ColorValue fromColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    lumorra::ColorValue value_;
};
