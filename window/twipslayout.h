// SPDX-License-Identifier: MIT
// The window's fixed layout: controls placed in twips and laid out at the
// desktop's font size, the banner drawn for that size, and texts made
// smaller where they would not fit their boxes.
#pragma once

#include <QRect>

#include <vector>

class QFont;
class QLabel;
class QListWidget;
class QPixmap;
class QWidget;

// 15 twips make a pixel at 96 dots per inch and at the desktop's default
// font size.
inline constexpr int kTwipsPerPixel = 15;

class TwipsLayout {
public:
    // Records a control's place in twips; apply() puts it there.
    void place(QWidget* widget, int left, int top, int width, int height);
    // Puts every placed control at its place at the scale.
    void apply(double scale) const;

    // Twips to pixels at a scale. Edges are rounded rather than sizes, so
    // that controls that meet in the table still meet on the screen.
    static int toPixels(int twips, double scale);
    static QRect toPixels(const QRect& twips, double scale);

private:
    struct Placement {
        QWidget* widget;
        QRect twips;
    };
    std::vector<Placement> placements_;
};

// How much larger than the default the desktop's font is; never below 1,
// as the classic size is already the smallest that reads.
double desktopFontScale();

// The window's lettering at a scale: a small sans-serif size, so that every
// caption fits its control.
QFont windowFont(double scale);

// The banner for a box at scale on a screen of pixel ratio: the picture is
// drawn at 1, 2 and 4 times its size, and the smallest that covers the
// box's device pixels stays sharp; the classic size shows it exactly as
// drawn.
QPixmap bannerPixmap(double scale, double pixelRatio);

// The font where a label's text fits its box, else the largest smaller
// size that does: a long description or a wide desktop font must not lose
// its last line.
void fitLabel(QLabel* label, QFont font);

// Every row of a list shows at once, one line each, as in the fixed layout;
// a font too tall for that is made smaller.
void fitListRows(QListWidget* list, QFont font);
