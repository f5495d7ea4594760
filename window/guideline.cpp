// SPDX-License-Identifier: MIT
#include "guideline.h"

#include <QPainter>

#include <algorithm>

GuideLine::GuideLine(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GuideLine::setLine(const QLine& line) {
    line_ = line;
    // The widget covers just the line's pixels, end points included, so it
    // hides as little of the window as it can.
    setGeometry(QRect(QPoint(std::min(line.x1(), line.x2()), std::min(line.y1(), line.y2())),
                      QPoint(std::max(line.x1(), line.x2()), std::max(line.y1(), line.y2()))));
    update();
}

void GuideLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
    const QPoint origin = pos();
    painter.drawLine(line_.p1() - origin, line_.p2() - origin);
}
