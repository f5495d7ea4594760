// SPDX-License-Identifier: MIT
// How the window asks the user for a colour, so that tests can stand in
// for the dialog.
#pragma once

#include <optional>

#include "fade.h"

class QWidget;

class ColorChooser {
public:
    virtual ~ColorChooser() = default;
    // The colour the user confirmed, or nothing when the user cancelled.
    virtual std::optional<lumorra::ColorValue> chooseColor(QWidget* owner) = 0;
};

// Qt's own colour dialog, the same on every platform: modal to the owner,
// black preselected, and sixteen white custom colours at every opening.
class DialogColorChooser : public ColorChooser {
public:
    std::optional<lumorra::ColorValue> chooseColor(QWidget* owner) override;
};
