// SPDX-License-Identifier: MIT
// The Options menu: the format, the styles, the blend, the line mode, the
// Preview's animation, the colour stops and the switches, each entry from its row, each choice
// written into the choices it was given.
#pragma once

#include <QObject>

#include <memory>
#include <vector>

#include "formats/template.h"

struct FadeChoices;
class QMenuBar;

class OptionsMenu : public QObject {
    Q_OBJECT

public:
    // The menu named "Options" at the end of bar, its entries checked as
    // choices stand. choices must outlive the menu.
    OptionsMenu(QMenuBar* bar, FadeChoices& choices, QObject* parent = nullptr);

signals:
    // After the choices have taken the new format or blend.
    void formatChosen();
    void blendChosen();
    // Colour Stops... was chosen; the stops are edited where the colours are.
    void stopsAsked();
    // Something to tell about a Custom Template given: why it was refused,
    // or why its output may not read back.
    void templateNote(const QString& text);

private:
    FadeChoices& choices_;
    // Every Custom Template given, kept for the run: the Preview may still
    // be reading with one given before.
    std::vector<std::unique_ptr<lumorra::FormatTemplate>> customs_;
};
