// SPDX-License-Identifier: MIT
// The guide arrows: arrows 1 to 6 over the window's steps, numbered, and
// arrow 1a, which points at the Middle Fade's percentage while that shows.
#pragma once

#include <array>

class GuideLine;
class QLabel;
class QWidget;
class TwipsLayout;

class GuideArrows {
public:
    // Line1 to Line21 and lab1 to lab6 and lab1a, hidden, in content; the
    // labels are placed in layout.
    GuideArrows(QWidget* content, TwipsLayout& layout);

    // The lines drawn at scale; the labels go with the layout.
    void applyScale(double scale);

    // Arrows 1 to 6, which Line12 stands for.
    bool shown() const;
    void setShown(bool shown);
    // Arrow 1a.
    void setArrow1aVisible(bool visible);

private:
    // Arrows 1 to 6, then arrow 1a.
    std::array<GuideLine*, 21> lines_{};
    std::array<QLabel*, 7> labels_{};
};
