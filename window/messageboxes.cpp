// SPDX-License-Identifier: MIT
#include "messageboxes.h"

#include <QMessageBox>

void DialogMessageBoxes::inform(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
