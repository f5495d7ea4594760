// SPDX-License-Identifier: MIT
#include "readingsbar.h"

#include <QAccessible>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

ReadingsBar::ReadingsBar(QWidget* parent)
    : QFrame(parent), message_(new QLabel(this)), readings_(new QComboBox(this)),
      close_(new QToolButton(this)) {
    setObjectName(QStringLiteral("readingsBar"));
    setAccessibleName(tr("Other readings of the output"));
    setFrameShape(QFrame::StyledPanel);

    message_->setObjectName(QStringLiteral("readingsMessage"));
    message_->setText(tr("Another format reads this text as well. &Read it as:"));
    message_->setBuddy(readings_);
    readings_->setObjectName(QStringLiteral("readings"));
    readings_->setAccessibleName(tr("Read the output as"));
    readings_->setToolTip(tr("The formats that explain the output equally well; the text "
                             "changes to the one you pick, and Undo brings the last one back."));
    readings_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    close_->setObjectName(QStringLiteral("closeReadings"));
    close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
    close_->setAutoRaise(true);
    close_->setAccessibleName(tr("Close"));
    close_->setToolTip(tr("Keep this reading (Esc)"));
    close_->setFocusPolicy(Qt::TabFocus);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->addWidget(message_);
    layout->addWidget(readings_);
    layout->addStretch();
    layout->addWidget(close_);

    connect(readings_, &QComboBox::activated, this, &ReadingsBar::readingChosen);
    connect(close_, &QToolButton::clicked, this, &ReadingsBar::closed);
}

void ReadingsBar::setReadings(const QStringList& captions, int chosen) {
    const QSignalBlocker quiet(readings_);
    readings_->clear();
    readings_->addItems(captions);
    readings_->setCurrentIndex(chosen);
    // A screen reader says that the bar has come, without taking the focus
    // from where the user is.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void ReadingsBar::placeInTabOrder(QWidget* before, QWidget* after) {
    QWidget::setTabOrder(before, readings_);
    QWidget::setTabOrder(readings_, close_);
    QWidget::setTabOrder(close_, after);
}

void ReadingsBar::paintEvent(QPaintEvent* event) {
    // A note's tint: a fifth of the desktop's highlight over its window
    // colour, so that the text keeps its contrast, light or dark alike, and
    // follows a palette changed while the bar stands.
    const QColor window = palette().color(QPalette::Window);
    const QColor highlight = palette().color(QPalette::Highlight);
    const auto mix = [](int a, int b) { return (4 * a + b + 2) / 5; };
    QPainter(this).fillRect(rect(), QColor(mix(window.red(), highlight.red()),
                                           mix(window.green(), highlight.green()),
                                           mix(window.blue(), highlight.blue())));
    QFrame::paintEvent(event);
}

void ReadingsBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return emit closed();
    QFrame::keyPressEvent(event);
}
