// SPDX-License-Identifier: MIT
// The Original Fade's colour stops between the start and end colours: add,
// remove, reorder and recolour them, each with an optional position, or
// fill them all, start and end included, from a ready-made fade.
#pragma once

#include <QDialog>

#include <optional>
#include <vector>

#include "blend.h"

class ColorChooser;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class ColorStopsDialog : public QDialog {
    Q_OBJECT

public:
    // The start and end colours are shown as the first and last stop and
    // stay there, but for a preset, which brings its own; chooser picks the
    // colours of new and recoloured stops.
    ColorStopsDialog(lumorra::ColorValue start, lumorra::ColorValue end,
                     std::vector<lumorra::ColorStop> stops, ColorChooser& chooser,
                     QWidget* parent = nullptr);

    // The stops between the start and end colours, in order.
    const std::vector<lumorra::ColorStop>& stops() const { return stops_; }
    // The start and end colours: as given, or the last preset's.
    lumorra::ColorValue start() const { return start_; }
    lumorra::ColorValue end() const { return end_; }

    // A position as the box takes it: a number from 0 to 100 that may have
    // decimals, or nothing for a place found automatically. Other text is
    // no position at all.
    static std::optional<std::optional<double>> readPosition(const QString& text);

private slots:
    void addStop();
    void removeStop();
    void moveUp();
    void moveDown();
    void recolourStop();
    void positionEdited(const QString& text);
    void selectionChanged();
    void presetChosen(int index);

private:
    void showStops(int selectRow);
    // The selected stop's index in stops(), or -1 when nothing or the
    // start or end colour is selected.
    int selectedStop() const;
    void moveStop(int by);

    lumorra::ColorValue start_;
    lumorra::ColorValue end_;
    std::vector<lumorra::ColorStop> stops_;
    ColorChooser& chooser_;
    // What the dialog opened with, for the chooser's first entry.
    lumorra::ColorValue givenStart_;
    lumorra::ColorValue givenEnd_;
    std::vector<lumorra::ColorStop> givenStops_;

    QComboBox* preset_ = nullptr;

    QListWidget* list_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    QPushButton* recolour_ = nullptr;
    QLineEdit* position_ = nullptr;
    QLabel* positionError_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};
