// SPDX-License-Identifier: MIT
#include "twipslayout.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The window's lettering at the desktop's default font size, and that size:
// Qt's own default, which a desktop without a font setting keeps. A larger
// desktop font scales the lettering and the whole layout with it.
constexpr int kFontPixels = 11;
constexpr double kDefaultFontPoints = 9.0;
// Text that does not fit its box at the window's size gets smaller, but
// not beyond this.
constexpr int kSmallestFontPixels = 8;

} // namespace

void TwipsLayout::place(QWidget* widget, int left, int top, int width, int height) {
    placements_.push_back({widget, QRect(left, top, width, height)});
}

void TwipsLayout::apply(double scale) const {
    for (const Placement& placement : placements_)
        placement.widget->setGeometry(toPixels(placement.twips, scale));
}

int TwipsLayout::toPixels(int twips, double scale) {
    return scale == 1.0 ? twips / kTwipsPerPixel
                        : static_cast<int>(std::lround(twips * scale / kTwipsPerPixel));
}

QRect TwipsLayout::toPixels(const QRect& twips, double scale) {
    const int left = toPixels(twips.left(), scale);
    const int top = toPixels(twips.top(), scale);
    return QRect(left, top, toPixels(twips.left() + twips.width(), scale) - left,
                 toPixels(twips.top() + twips.height(), scale) - top);
}

double desktopFontScale() {
    const QFont desktop = QGuiApplication::font();
    const double points =
        desktop.pointSizeF() > 0 ? desktop.pointSizeF() : desktop.pixelSize() * 72.0 / 96.0;
    return std::max(1.0, points / kDefaultFontPoints);
}

QFont windowFont(double scale) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    // Rounded down: the captions were measured to fit at the classic size.
    font.setPixelSize(static_cast<int>(kFontPixels * scale));
    return font;
}

QPixmap bannerPixmap(double scale, double pixelRatio) {
    const double needed = scale * pixelRatio;
    int factor = 1;
    while (factor < 4 && factor < needed)
        factor *= 2;
    QPixmap banner(factor == 1 ? QStringLiteral(":/banner.png")
                               : QStringLiteral(":/banner@%1x.png").arg(factor));
    if (needed != factor)
        banner =
            banner.scaled(QSize(500, 63) * needed, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    banner.setDevicePixelRatio(pixelRatio);
    return banner;
}

void fitLabel(QLabel* label, QFont font) {
    const QRect box = label->contentsRect();
    while (font.pixelSize() > kSmallestFontPixels &&
           QFontMetrics(font).boundingRect(box, Qt::TextWordWrap, label->text()).height() >
               box.height())
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
}

void fitListRows(QListWidget* list, QFont font) {
    const int rows = list->count();
    const int room = list->height() - 2 * list->frameWidth();
    list->setFont(font);
    while (font.pixelSize() > kSmallestFontPixels && list->fontMetrics().height() * rows > room) {
        font.setPixelSize(font.pixelSize() - 1);
        list->setFont(font);
    }
    // One line of text a row, without the style's extra margin.
    for (int i = 0; i < rows; ++i)
        list->item(i)->setSizeHint(QSize(0, list->fontMetrics().height()));
}
