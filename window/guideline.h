// One thin straight line of a guide arrow, shown and hidden on its own.
#pragma once

#include <QLine>
#include <QWidget>

class GuideLine : public QWidget {
    Q_OBJECT

public:
    // The end points are in the parent's coordinates.
    GuideLine(const QLine& line, QWidget* parent = nullptr);

    QLine line() const { return line_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLine line_;
};
