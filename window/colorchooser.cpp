// SPDX-License-Identifier: MIT
#include "colorchooser.h"

#include <QColorDialog>
#include <QSettings>
#include <QTemporaryDir>

#include "colorswatch.h"

namespace {

// Qt's colour dialog saves its custom colours in the settings file that all
// Qt programs share. The program stores nothing, so those writes go to a
// folder of its own that is removed at exit, and the shared file keeps what
// other programs saved there.
void keepSharedSettingsUntouched() {
    static QTemporaryDir scratch;
    static const bool redirected = [] {
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, scratch.path());
        return true;
    }();
    Q_UNUSED(redirected);
}

} // namespace

std::optional<lumorra::ColorValue> DialogColorChooser::chooseColor(QWidget* owner) {
    keepSharedSettingsUntouched();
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
