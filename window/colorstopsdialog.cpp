// SPDX-License-Identifier: MIT
#include "colorstopsdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

#include "colorchooser.h"
#include "colorswatch.h"
#include "presets.h"

namespace {

QString percentText(double percent) {
    return QLocale::c().toString(percent, 'g', 10);
}

QString stopText(const lumorra::ColorStop& stop) {
    return stop.percent
               ? ColorStopsDialog::tr("%1 at %2%")
                     .arg(ColorSwatch::codeOf(stop.color), percentText(*stop.percent))
               : ColorStopsDialog::tr("%1, automatic").arg(ColorSwatch::codeOf(stop.color));
}

QIcon swatchIcon(lumorra::ColorValue value, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(ColorSwatch::toColor(value));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, size - 1, size - 1);
    return QIcon(pixmap);
}

// The preset's colours side by side in equal stripes, as its fade runs.
QIcon presetIcon(const lumorra::Preset& preset, QSize size) {
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    const int count = int(preset.colors.size());
    for (int i = 0; i < count; ++i) {
        const int left = size.width() * i / count;
        const int right = size.width() * (i + 1) / count;
        painter.fillRect(left, 0, right - left, size.height(),
                         ColorSwatch::toColor(lumorra::Color::FromRgb(preset.colors[i])));
    }
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QIcon(pixmap);
}

} // namespace

ColorStopsDialog::ColorStopsDialog(lumorra::ColorValue start, lumorra::ColorValue end,
                                   std::vector<lumorra::ColorStop> stops, ColorChooser& chooser,
                                   QWidget* parent)
    : QDialog(parent), start_(start), end_(end), stops_(std::move(stops)), chooser_(chooser),
      givenStart_(start_), givenEnd_(end_), givenStops_(stops_) {
    setObjectName(QStringLiteral("colorStops"));
    setWindowTitle(tr("Colour Stops"));

    auto* intro = new QLabel(tr("Colours the Original Fade passes through between the start and "
                                "end colours. A position is a percentage of the text; leave it "
                                "empty to place the stop evenly between its neighbours."),
                             this);
    intro->setWordWrap(true);

    auto* presetLabel = new QLabel(tr("Pre&set:"), this);
    preset_ = new QComboBox(this);
    preset_->setObjectName(QStringLiteral("preset"));
    preset_->setAccessibleName(tr("Preset"));
    preset_->setToolTip(tr("Fill the rows with a ready-made fade, start and end colours "
                           "included; None brings back the colours the dialog opened with."));
    const QSize stripes(2 * fontMetrics().height(), fontMetrics().height());
    preset_->setIconSize(stripes);
    preset_->addItem(tr("None"));
    for (const lumorra::Preset& preset : lumorra::Presets())
        preset_->addItem(
            presetIcon(preset, stripes),
            QString::fromUtf8(preset.caption.data(), qsizetype(preset.caption.size())));
    presetLabel->setBuddy(preset_);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("stopList"));
    list_->setAccessibleName(tr("Colour stops"));
    list_->setToolTip(tr("The start colour, the stops in order, and the end colour."));
    const int iconSize = fontMetrics().height();
    list_->setIconSize(QSize(iconSize, iconSize));

    auto addButton = [this](const char* name, const QString& caption, const QString& tip) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(tip);
        button->setAutoDefault(false);
        return button;
    };
    add_ = addButton("addStop", tr("&Add..."),
                     tr("Choose the colour of a new stop after the one selected."));
    remove_ = addButton("removeStop", tr("&Remove"), tr("Remove the selected stop."));
    up_ =
        addButton("moveUp", tr("Move &Up"), tr("Move the selected stop towards the start colour."));
    down_ = addButton("moveDown", tr("Move &Down"),
                      tr("Move the selected stop towards the end colour."));
    recolour_ = addButton("recolourStop", tr("&Colour..."),
                          tr("Choose another colour for the selected stop."));

    auto* positionLabel = new QLabel(tr("&Position (%):"), this);
    position_ = new QLineEdit(this);
    position_->setObjectName(QStringLiteral("stopPosition"));
    position_->setAccessibleName(tr("Position in percent"));
    position_->setPlaceholderText(tr("automatic"));
    position_->setToolTip(tr("From 0 to 100, decimals allowed; empty for automatic."));
    positionLabel->setBuddy(position_);
    positionError_ = new QLabel(tr("A position is a number from 0 to 100, or empty."), this);
    positionError_->setObjectName(QStringLiteral("positionError"));
    positionError_->hide();

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* commands = new QVBoxLayout;
    for (QPushButton* button : {add_, remove_, up_, down_, recolour_})
        commands->addWidget(button);
    commands->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(list_, 1);
    body->addLayout(commands);
    auto* presetRow = new QHBoxLayout;
    presetRow->addWidget(presetLabel);
    presetRow->addWidget(preset_);
    presetRow->addStretch();
    auto* positionRow = new QHBoxLayout;
    positionRow->addWidget(positionLabel);
    positionRow->addWidget(position_);
    positionRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(presetRow);
    layout->addLayout(body);
    layout->addLayout(positionRow);
    layout->addWidget(positionError_);
    layout->addWidget(buttons_);

    // Reading order: the preset, the list, what acts on its selection, then
    // the answer.
    const std::array<QWidget*, 10> order = {preset_,
                                            list_,
                                            add_,
                                            remove_,
                                            up_,
                                            down_,
                                            recolour_,
                                            position_,
                                            buttons_->button(QDialogButtonBox::Ok),
                                            buttons_->button(QDialogButtonBox::Cancel)};
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    connect(preset_, &QComboBox::activated, this, &ColorStopsDialog::presetChosen);
    connect(add_, &QPushButton::clicked, this, &ColorStopsDialog::addStop);
    connect(remove_, &QPushButton::clicked, this, &ColorStopsDialog::removeStop);
    connect(up_, &QPushButton::clicked, this, &ColorStopsDialog::moveUp);
    connect(down_, &QPushButton::clicked, this, &ColorStopsDialog::moveDown);
    connect(recolour_, &QPushButton::clicked, this, &ColorStopsDialog::recolourStop);
    connect(position_, &QLineEdit::textEdited, this, &ColorStopsDialog::positionEdited);
    connect(list_, &QListWidget::itemSelectionChanged, this, &ColorStopsDialog::selectionChanged);

    showStops(stops_.empty() ? 0 : 1);
    list_->setFocus();
}

std::optional<std::optional<double>> ColorStopsDialog::readPosition(const QString& text) {
    QString number = text.trimmed();
    if (number.endsWith(QLatin1Char('%')))
        number = number.chopped(1).trimmed();
    if (number.isEmpty())
        return std::optional<double>();
    bool ok = false;
    double value = QLocale::c().toDouble(number, &ok);
    // The desktop's own decimal comma too.
    if (!ok)
        value = QLocale().toDouble(number, &ok);
    if (!ok || !std::isfinite(value) || value < 0 || value > 100)
        return std::nullopt;
    return std::optional<double>(value == 0 ? 0.0 : value);
}

void ColorStopsDialog::showStops(int selectRow) {
    const QSignalBlocker quiet(list_);
    list_->clear();
    const int iconSize = list_->iconSize().width();
    auto addRow = [&](lumorra::ColorValue color, const QString& text) {
        auto* item = new QListWidgetItem(swatchIcon(color, iconSize), text, list_);
        item->setData(Qt::AccessibleDescriptionRole, ColorSwatch::codeOf(color));
    };
    addRow(start_, tr("Start colour %1 at 0%").arg(ColorSwatch::codeOf(start_)));
    for (const lumorra::ColorStop& stop : stops_)
        addRow(stop.color, stopText(stop));
    addRow(end_, tr("End colour %1 at 100%").arg(ColorSwatch::codeOf(end_)));
    list_->setCurrentRow(std::clamp(selectRow, 0, list_->count() - 1));
    selectionChanged();
}

int ColorStopsDialog::selectedStop() const {
    const int row = list_->currentRow();
    return row >= 1 && row <= int(stops_.size()) ? row - 1 : -1;
}

void ColorStopsDialog::selectionChanged() {
    const int stop = selectedStop();
    const bool editable = stop >= 0;
    remove_->setEnabled(editable);
    recolour_->setEnabled(editable);
    up_->setEnabled(stop > 0);
    down_->setEnabled(editable && stop + 1 < int(stops_.size()));
    position_->setEnabled(editable);
    // A position left unreadable is dropped with the selection that had it.
    position_->setText(editable && stops_[stop].percent ? percentText(*stops_[stop].percent)
                                                        : QString());
    positionError_->hide();
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(true);
}

void ColorStopsDialog::presetChosen(int index) {
    const auto presets = lumorra::Presets();
    if (index <= 0 || index > int(presets.size())) {
        start_ = givenStart_;
        end_ = givenEnd_;
        stops_ = givenStops_;
    } else {
        std::vector<lumorra::ColorStop> colors = lumorra::PresetStops(presets[index - 1]);
        start_ = colors.front().color;
        end_ = colors.back().color;
        stops_.assign(colors.begin() + 1, colors.end() - 1);
    }
    showStops(stops_.empty() ? 0 : 1);
}

void ColorStopsDialog::addStop() {
    const auto color = chooser_.chooseColor(this);
    if (!color)
        return;
    // After the selected row, but never after the end colour.
    const int row = std::min(std::max(list_->currentRow(), 0), int(stops_.size()));
    stops_.insert(stops_.begin() + row, lumorra::ColorStop{*color, std::nullopt});
    showStops(row + 1);
}

void ColorStopsDialog::removeStop() {
    const int stop = selectedStop();
    if (stop < 0)
        return;
    stops_.erase(stops_.begin() + stop);
    showStops(stop + 1);
}

void ColorStopsDialog::moveUp() {
    moveStop(-1);
}

void ColorStopsDialog::moveDown() {
    moveStop(1);
}

void ColorStopsDialog::moveStop(int by) {
    const int stop = selectedStop();
    const int to = stop + by;
    if (stop < 0 || to < 0 || to >= int(stops_.size()))
        return;
    std::swap(stops_[stop], stops_[to]);
    showStops(to + 1);
}

void ColorStopsDialog::recolourStop() {
    const int stop = selectedStop();
    if (stop < 0)
        return;
    if (const auto color = chooser_.chooseColor(this)) {
        stops_[stop].color = *color;
        showStops(stop + 1);
    }
}

void ColorStopsDialog::positionEdited(const QString& text) {
    const int stop = selectedStop();
    if (stop < 0)
        return;
    const auto position = readPosition(text);
    // A position that is not one keeps the stop as it was, and the dialog
    // cannot be confirmed with it.
    positionError_->setVisible(!position);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(position.has_value());
    if (!position)
        return;
    stops_[stop].percent = *position;
    list_->item(stop + 1)->setText(stopText(stops_[stop]));
}
