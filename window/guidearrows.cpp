// SPDX-License-Identifier: MIT
#include "guidearrows.h"

#include <QLabel>

#include "guideline.h"
#include "twipslayout.h"

namespace {

struct ArrowLine {
    int x1, y1, x2, y2;
};

// Line1 to Line21, in twips: arrows 1 to 6 and then arrow 1a, each a shaft
// and the two strokes of its head.
constexpr std::array<ArrowLine, 21> kArrowLines = {{
    {1200, 5400, 1200, 5760}, {1080, 5520, 1200, 5400}, {1320, 5520, 1200, 5400},
    {720, 4200, 720, 3960},   {840, 4080, 720, 3960},   {600, 4080, 720, 3960},
    {8640, 3720, 8880, 3720}, {8760, 3840, 8640, 3720}, {8760, 3600, 8640, 3720},
    {6000, 4080, 5520, 4080}, {5640, 4200, 5520, 4080}, {5640, 3960, 5520, 4080},
    {240, 600, 240, 960},     {120, 840, 240, 960},     {360, 840, 240, 960},
    {6600, 4200, 7080, 4200}, {6960, 4080, 7080, 4200}, {6960, 4320, 7080, 4200},
    {2400, 3960, 2400, 4320}, {2280, 4200, 2400, 4320}, {2520, 4200, 2400, 4320},
}};

struct ArrowLabel {
    const char* name;
    const char* text;
    int left, top, width;
};

constexpr std::array<ArrowLabel, 7> kArrowLabels = {{
    {"lab1", "1", 1320, 5640, 255},
    {"lab2", "2", 960, 4080, 255},
    {"lab3", "3", 8640, 3360, 255},
    {"lab4", "4", 5760, 4080, 255},
    {"lab5", "5", 240, 360, 255},
    {"lab6", "6", 6600, 3960, 375},
    {"lab1a", "1a", 2520, 3960, 255},
}};
constexpr int kArrowLabelHeight = 255;
// Lines and labels of arrow 1a come after those of arrows 1 to 6.
constexpr int kMainArrowLines = 18;
constexpr int kMainArrowLabels = 6;
// Line12, the one that stands for arrows 1 to 6.
constexpr int kStandIn = 11;

} // namespace

GuideArrows::GuideArrows(QWidget* content, TwipsLayout& layout) {
    for (int i = 0; i < int(kArrowLines.size()); ++i) {
        lines_[i] = new GuideLine(content);
        lines_[i]->setObjectName(QStringLiteral("Line%1").arg(i + 1));
        lines_[i]->hide();
    }
    for (int i = 0; i < int(kArrowLabels.size()); ++i) {
        const ArrowLabel& at = kArrowLabels[i];
        labels_[i] = new QLabel(QLatin1String(at.text), content);
        labels_[i]->setObjectName(QLatin1String(at.name));
        layout.place(labels_[i], at.left, at.top, at.width, kArrowLabelHeight);
        labels_[i]->hide();
    }
    // 1a stands over the swatches' row, so it hides what is behind it.
    labels_[kMainArrowLabels]->setAutoFillBackground(true);
}

void GuideArrows::applyScale(double scale) {
    for (int i = 0; i < int(kArrowLines.size()); ++i) {
        const ArrowLine& at = kArrowLines[i];
        lines_[i]->setLine(
            QLine(TwipsLayout::toPixels(at.x1, scale), TwipsLayout::toPixels(at.y1, scale),
                  TwipsLayout::toPixels(at.x2, scale), TwipsLayout::toPixels(at.y2, scale)));
    }
}

bool GuideArrows::shown() const {
    return !lines_[kStandIn]->isHidden();
}

void GuideArrows::setShown(bool shown) {
    for (int i = 0; i < kMainArrowLines; ++i)
        lines_[i]->setVisible(shown);
    for (int i = 0; i < kMainArrowLabels; ++i)
        labels_[i]->setVisible(shown);
}

void GuideArrows::setArrow1aVisible(bool visible) {
    for (int i = kMainArrowLines; i < int(lines_.size()); ++i)
        lines_[i]->setVisible(visible);
    labels_[kMainArrowLabels]->setVisible(visible);
}
