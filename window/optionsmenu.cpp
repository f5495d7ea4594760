// SPDX-License-Identifier: MIT
#include "optionsmenu.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "choices.h"
#include "fadechoices.h"
#include "formats/registry.h"

namespace {

void describeAction(QAction* action, const char* name, const QString& tip) {
    action->setObjectName(QLatin1String(name));
    action->setToolTip(tip);
    action->setStatusTip(tip);
}

QMenu* addSubmenu(QMenu* options, const char* name, const QString& title, const QString& tip) {
    QMenu* menu = options->addMenu(title);
    menu->setObjectName(QLatin1String(name));
    menu->setToolTipsVisible(true);
    menu->menuAction()->setToolTip(tip);
    menu->menuAction()->setStatusTip(tip);
    return menu;
}

// A submenu of radio entries, one for each row, the current choice checked;
// each entry's data is its row's value.
template <typename Rows, typename Entry>
QActionGroup* addRadioMenu(QMenu* options, const char* name, const QString& title,
                           const QString& tip, const Rows& rows, Entry entryOf) {
    QMenu* menu = addSubmenu(options, name, title, tip);
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const auto& row : rows) {
        const auto [objectName, caption, entryTip, value, checked] = entryOf(row);
        QAction* action = menu->addAction(caption);
        describeAction(action, objectName, entryTip);
        action->setCheckable(true);
        action->setChecked(checked);
        action->setData(static_cast<int>(value));
        group->addAction(action);
    }
    return group;
}

template <typename Value> Value valueOf(const QAction* action) {
    return static_cast<Value>(action->data().toInt());
}

} // namespace

OptionsMenu::OptionsMenu(QMenuBar* bar, FadeChoices& choices, QObject* parent)
    : QObject(parent), choices_(choices) {
    QMenu* options = bar->addMenu(tr("&Options"));
    options->setObjectName(QStringLiteral("Options"));

    QActionGroup* formats = addRadioMenu(
        options, "Format", tr("&Format"), tr("Where the text is going: the markup to write."),
        lumorra::Formats(), [this](const lumorra::FormatEntry& entry) {
            return std::tuple(entry.name.data(), tr(entry.menuCaption), tr(entry.menuTip),
                              entry.format, entry.format == choices_.options.format);
        });
    connect(formats, &QActionGroup::triggered, this, [this](QAction* action) {
        choices_.options.format = valueOf<lumorra::Format>(action);
        emit formatChosen();
    });

    // Check entries, one for each switch, that each set one flag of the
    // choices; the styles have a submenu of their own.
    auto addSwitches = [this](QMenu* menu, bool styles) {
        for (const lumorra::SwitchEntry& entry : lumorra::Switches()) {
            if ((entry.section == lumorra::Section::kStyles) != styles)
                continue;
            QAction* action = menu->addAction(tr(entry.caption));
            describeAction(action, entry.objectName, tr(entry.tip));
            action->setCheckable(true);
            bool& flag = entry.flag(choices_.options);
            action->setChecked(flag);
            connect(action, &QAction::toggled, this, [&flag](bool on) { flag = on; });
        }
    };
    addSwitches(addSubmenu(options, "Styles", tr("S&tyles"),
                           tr("Bold, italic, underline or strikethrough over the whole fade, "
                              "written once as the format's reader needs them.")),
                true);

    QActionGroup* blends =
        addRadioMenu(options, "Blend", tr("&Blend"),
                     tr("How the Original Fade, the Middle Fade and the sample mix two colours."),
                     lumorra::kBlendNames, [this](const lumorra::BlendName& entry) {
                         return std::tuple(entry.name.data(), tr(entry.caption), tr(entry.tip),
                                           entry.blend, entry.blend == choices_.options.blend);
                     });
    connect(blends, &QActionGroup::triggered, this, [this](QAction* action) {
        choices_.options.blend = valueOf<lumorra::Blend>(action);
        emit blendChosen();
    });

    QActionGroup* lineModes = addRadioMenu(
        options, "Lines", tr("&Lines"), tr("How a text of several lines takes the fade."),
        lumorra::kLineModeNames, [this](const lumorra::LineModeName& entry) {
            return std::tuple(entry.name.data(), tr(entry.caption), tr(entry.tip), entry.mode,
                              entry.mode == choices_.options.lines.mode);
        });
    // The window offers the diagonal at its 45 degrees, the tool any angle.
    connect(lineModes, &QActionGroup::triggered, this, [this](QAction* action) {
        choices_.options.lines = {valueOf<lumorra::LineMode>(action)};
    });

    QAction* stops = options->addAction(tr("Colour &Stops..."), this, &OptionsMenu::stopsAsked);
    describeAction(stops, "stops",
                   tr("Colours for the Original Fade to pass through between the start and end "
                      "colours."));

    options->addSeparator();
    addSwitches(options, false);
    options->setToolTipsVisible(true);
}
