// SPDX-License-Identifier: MIT
#include "optionsmenu.h"

#include <QActionGroup>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>

#include "choices.h"
#include "fadechoices.h"
#include "formats/kept.h"
#include "formats/profiles.h"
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
    // After the fixed formats: the bundled profiles and a template of the
    // user's, kept for the run only. Each writes the template format with
    // its own template.
    auto* formatMenu = qobject_cast<QMenu*>(formats->parent());
    formatMenu->addSeparator();
    QMenu* profiles =
        addSubmenu(formatMenu, "Profiles", tr("&Profiles"), tr(lumorra::kProfilesTip));
    for (const lumorra::Profile& profile : lumorra::Profiles()) {
        QAction* action =
            profiles->addAction(QLatin1Char('&') + QString::fromStdString(profile.name));
        describeAction(action, profile.name.c_str(), QString::fromStdString(profile.help));
        action->setCheckable(true);
        action->setData(static_cast<int>(lumorra::Format::kTemplate));
        action->setProperty("template",
                            QVariant::fromValue(static_cast<const void*>(&profile.format)));
        formats->addAction(action);
    }
    QAction* custom = formatMenu->addAction(tr("Custom &Template..."));
    describeAction(custom, "customTemplate",
                   tr("The codes of a template of your own, such as <#{HEX}>{char}; kept for "
                      "this run only."));
    custom->setCheckable(true);
    custom->setData(static_cast<int>(lumorra::Format::kTemplate));
    formats->addAction(custom);
    // The palette belongs to the formats that write in one; under the
    // others the menu stands greyed, its tip saying why.
    formatMenu->addSeparator();
    QActionGroup* palettes = addRadioMenu(
        formatMenu, "AnsiColours", tr("ANSI &Colours"), tr(lumorra::kPalettesTip),
        lumorra::kPaletteNames, [this](const lumorra::PaletteName& entry) {
            return std::tuple(entry.name.data(), tr(entry.caption), tr(entry.tip), entry.value,
                              entry.value == choices_.options.write.palette);
        });
    connect(palettes, &QActionGroup::triggered, this, [this](QAction* action) {
        choices_.options.write.palette = valueOf<lumorra::Palette>(action);
    });
    QAction* paletteMenu = qobject_cast<QMenu*>(palettes->parent())->menuAction();
    const auto followFormat = [this, paletteMenu] {
        paletteMenu->setEnabled(lumorra::FormatOf(choices_.options.format).palette);
    };
    followFormat();
    connect(this, &OptionsMenu::formatChosen, this, followFormat);
    connect(formats, &QActionGroup::triggered, this, [this, custom, formats](QAction* action) {
        const void* format = action->property("template").value<const void*>();
        if (action == custom) {
            bool ok = false;
            const QString text = QInputDialog::getText(
                qobject_cast<QWidget*>(formats->parent()->parent()), tr("Custom Template"),
                tr("The code at each change of colour: {char} the character, {HEX} or {hex} "
                   "the colour, {r} {g} {b}, {digits:P}, {mirc}, {{ and }}."),
                QLineEdit::Normal,
                customs_.empty() ? QString() : QString::fromStdString(customs_.back()->source),
                &ok);
            lumorra::TemplateParse parsed = lumorra::ParseTemplate(text.toStdString());
            if (ok && std::holds_alternative<lumorra::FormatTemplate>(parsed)) {
                customs_.push_back(std::make_unique<lumorra::FormatTemplate>(
                    std::get<lumorra::FormatTemplate>(std::move(parsed))));
                if (const std::string doubt = lumorra::ReadBackDoubt(*customs_.back());
                    !doubt.empty())
                    emit templateNote(tr("The template writes, but its output may not read "
                                         "back: %1.")
                                          .arg(QString::fromStdString(doubt)));
            } else if (ok) {
                emit templateNote(QString::fromStdString(std::get<std::string>(parsed)));
            }
            if (!ok || customs_.empty() || customs_.back()->source != text.toStdString()) {
                // Nothing chosen: the format before stays.
                for (QAction* other : formats->actions()) {
                    if (other->data().toInt() == static_cast<int>(choices_.options.format) &&
                        other->property("template").value<const void*>() ==
                            static_cast<const void*>(choices_.options.write.custom))
                        other->setChecked(true);
                }
                return;
            }
            format = customs_.back().get();
        }
        choices_.options.format = valueOf<lumorra::Format>(action);
        choices_.options.write.custom = static_cast<const lumorra::FormatTemplate*>(format);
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
            return std::tuple(entry.name.data(), tr(entry.caption), tr(entry.tip), entry.value,
                              entry.value == choices_.options.lines.mode);
        });
    // The window offers the diagonal at its 45 degrees, the tool any angle.
    connect(lineModes, &QActionGroup::triggered, this, [this](QAction* action) {
        choices_.options.lines = {valueOf<lumorra::LineMode>(action)};
    });

    // Still, then a row for each motion; -1 stands for still.
    std::vector<std::optional<lumorra::Motion>> motions = {std::nullopt};
    for (const lumorra::MotionName& entry : lumorra::kMotionNames)
        motions.emplace_back(entry.value);
    QActionGroup* animation = addRadioMenu(
        options, "Animation", tr("&Animation"),
        tr("How the Preview plays the fade's frames, in a loop that never jumps."), motions,
        [this](const std::optional<lumorra::Motion>& motion) {
            if (!motion)
                return std::tuple("still", tr("S&till"), tr("The Preview shows the fade still."),
                                  -1, !choices_.motion);
            const lumorra::MotionName& entry = lumorra::MotionOf(*motion);
            return std::tuple(entry.name.data(), tr(entry.caption), tr(entry.tip),
                              static_cast<int>(*motion), choices_.motion == motion);
        });
    connect(animation, &QActionGroup::triggered, this, [this](QAction* action) {
        const int value = action->data().toInt();
        choices_.motion =
            value < 0 ? std::nullopt : std::optional(static_cast<lumorra::Motion>(value));
    });

    QAction* stops = options->addAction(tr("Colour &Stops..."), this, &OptionsMenu::stopsAsked);
    describeAction(stops, "stops",
                   tr("Colours for the Original Fade to pass through between the start and end "
                      "colours."));

    options->addSeparator();
    addSwitches(options, false);
    QAction* keep = options->addAction(tr("&Keep Placeholders"));
    describeAction(keep, "keepPlaceholders",
                   tr("Leave %name%, %%name%% and {name} as they are: uncoloured, whole, and "
                      "outside the fade."));
    keep->setCheckable(true);
    connect(keep, &QAction::toggled, this, [this](bool on) {
        choices_.options.keep.clear();
        if (on)
            choices_.options.keep.emplace_back(lumorra::kPlaceholderPattern);
    });
    options->setToolTipsVisible(true);
}
