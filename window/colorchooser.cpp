// SPDX-License-Identifier: MIT
#include "colorchooser.h"

#include <QColorDialog>

#include "colorswatch.h"

std::optional<lumorra::ColorValue> DialogColorChooser::chooseColor(QWidget* owner) {
    // Custom colours are process-wide in Qt; whatever the user defined last
    // time is not kept.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, Qt::white);

    QColorDialog dialog(Qt::black, owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ColorSwatch::fromColor(dialog.selectedColor());
}
