// SPDX-License-Identifier: MIT
// The bar over the foot of the output box that offers the other readings
// of a text read back, when more than one reader explains it as well: a
// line of text, a list of the readers and a close button. It asks nothing
// and blocks nothing; the window shows it only after such a read.
#pragma once

#include <QFrame>
#include <QStringList>

class QComboBox;
class QLabel;
class QToolButton;

class ReadingsBar : public QFrame {
    Q_OBJECT

public:
    explicit ReadingsBar(QWidget* parent = nullptr);

    // The readers by caption, chosen the one in use.
    void setReadings(const QStringList& captions, int chosen);
    // Takes its place in the tab order, between before and after.
    void placeInTabOrder(QWidget* before, QWidget* after);

signals:
    // The user picked another reader from the list.
    void readingChosen(int index);
    // The close button or Escape: the reading in use stays.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* message_;
    QComboBox* readings_;
    QToolButton* close_;
};
