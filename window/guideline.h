// SPDX-License-Identifier: MIT
// One thin straight line of a guide arrow, shown and hidden on its own.
#pragma once

#include <QLine>
#include <QWidget>

class GuideLine : public QWidget {
    Q_OBJECT

public:
    explicit GuideLine(QWidget* parent = nullptr);

    // The end points are in the parent's coordinates.
    QLine line() const { return line_; }
    void setLine(const QLine& line);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLine line_;
};
