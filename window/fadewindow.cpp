// SPDX-License-Identifier: MIT
#include "fadewindow.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "accesskey.h"
#include "choices.h"
#include "clipboardreader.h"
#include "colorchooser.h"
#include "colorstopsdialog.h"
#include "colorswatch.h"
#include "fadesession.h"
#include "formats/registry.h"
#include "guidearrows.h"
#include "largetextedit.h"
#include "messageboxes.h"
#include "optionsmenu.h"
#include "previewwindow.h"
#include "readingsbar.h"
#include "twipslayout.h"
#include "utf16.h"

namespace {

constexpr lumorra::ColorValue kWindowColor = 0xC0C0C0;
constexpr lumorra::ColorValue kStartColor = 0xFF0000;
constexpr lumorra::ColorValue kEndColor = 0x00FFFF;

QString caption(std::u16string_view text) {
    return fromUtf16(text);
}

// The percentage box read as a whole number from 1 to 99, halves to even.
// Numbers beyond 16 bits count as too big or too small by their sign; text
// that is no number at all keeps the slider's value.
int readPercent(const QString& text, int fallback) {
    bool ok = false;
    const double number = text.toDouble(&ok);
    // Too large even for a double, the number still has its sign.
    if ((!ok && !std::isinf(number)) || std::isnan(number))
        return fallback;
    // The clamp has to come before the cast: converting a double outside int's range is undefined,
    // and an infinity can reach this line.
    return static_cast<int>(std::clamp(lumorra::RoundHalfEven(number), 1.0, 99.0));
}

// eventFilter() swaps these two on cmdExit; the first is also the caption the button starts with.
const QString kExitCaption = QStringLiteral("E&xit");
const QString kStayCaption = QStringLiteral("&No, Don't Leave!");

} // namespace

// The order of the calls matters. Menus read session_->choices(), the tab order needs the
// controls, and applyScale() dereferences arrows_, Picture1 and the labels, so it comes after they
// are made. session_ and clipboardReader_ are children of the window, which deletes them.
FadeWindow::FadeWindow(QWidget* parent)
    : QMainWindow(parent), colorChooser_(std::make_unique<DialogColorChooser>()),
      messageBoxes_(std::make_unique<DialogMessageBoxes>()), session_(new FadeSession(this)),
      clipboardReader_(new ClipboardReader(this)) {
    setObjectName(QStringLiteral("fadeForm1"));
    setWindowTitle(tr("Lumorra '99"));

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    setCentralWidget(content);

    createControls();
    createArrows();
    createMenus();
    setTabOrder();
    applyPalette();
    applyScale();

    // The window takes its size from its content, which applyScale() gives a fixed size, so the
    // user cannot resize it and a new scale resizes it by itself.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(1545 / kTwipsPerPixel, 1815 / kTwipsPerPixel);
}

// The override cursor is a stack that belongs to the application, so the one pushed by
// showReadingBack(true) would outlive the window. session_ can still be asked here, as child
// objects are deleted later, in the base class's destructor.
FadeWindow::~FadeWindow() {
    // A read under way is abandoned; its busy cursor goes with the window.
    if (session_->readingBack())
        QApplication::restoreOverrideCursor();
}

// Positions are given in twips at scale 1, relative to the central widget. The pixels come from
// layout_.apply() in applyScale(), so a control placed here follows later font changes too.
void FadeWindow::place(QWidget* widget, int left, int top, int width, int height) {
    layout_.place(widget, left, top, width, height);
}

// Runs at construction and again when the application's font changes. The font is set first
// because the fitting calls at the end start from font(), and the layout is applied before
// placeReadingsBar(), which measures txtBox as it then stands.
void FadeWindow::applyScale() {
    const double scale = desktopFontScale();
    setFont(windowFont(scale));
    // The content's size in twips; a control placed beyond 8895 by 5940 would be cut off. The
    // lowest now is LabDesc, which ends at 4800 + 1095 = 5895.
    centralWidget()->setFixedSize(TwipsLayout::toPixels(QRect(0, 0, 8895, 5940), scale).size());
    layout_.apply(scale);
    arrows_->applyScale(scale);
    // The picture's frame grows with it, so that the box still fits the
    // picture exactly.
    Picture1->setLineWidth(static_cast<int>(std::lround(2 * scale)));
    // Stored before showBanner(), which draws the picture from scale_ and is also called later
    // without a new scale.
    scale_ = scale;
    showBanner();
    fitDescription();
    fitMethodList();
    placeReadingsBar();
}

void FadeWindow::showBanner() {
    Picture1->setPixmap(bannerPixmap(scale_, devicePixelRatioF()));
}

// Works from the application's palette, not the window's own, because the window's may already
// hold the grey from an earlier call and would then hide what the desktop uses.
void FadeWindow::applyPalette() {
    // The classic light grey stays under a light desktop palette. Under a
    // dark one the window takes the desktop's colours whole: the grey with
    // the desktop's light text would not read. Roles left unset follow the
    // desktop.
    const QPalette desktop = QApplication::palette();
    // Dark means that the text is lighter than its background. Equal lightness counts as light and
    // gets the grey.
    const bool dark = desktop.color(QPalette::WindowText).lightness() >
                      desktop.color(QPalette::Window).lightness();
    QPalette windowPalette;
    QPalette generatePalette;
    if (!dark) {
        windowPalette.setColor(QPalette::Window, ColorSwatch::toColor(kWindowColor));
        generatePalette.setColor(QPalette::Button, ColorSwatch::toColor(kWindowColor));
    }
    // Both palettes are set in either case. Under a dark desktop they are empty, which takes back
    // a grey set while the desktop was light.
    setPalette(windowPalette);
    cmdGenerate->setPalette(generatePalette);
}

// The native window may not exist during construction, so its signal is connected here. A show
// event comes again each time the window is shown, and UniqueConnection keeps those from stacking
// up connections.
void FadeWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A screen of another pixel density needs the banner drawn anew.
    if (QWindow* window = windowHandle())
        connect(window, &QWindow::screenChanged, this, &FadeWindow::showBanner,
                Qt::UniqueConnection);
    showBanner();
    // The window still opens with the text box ready for typing, not at
    // the start of the tab order.
    if (!focusWidget())
        txtEnter->setFocus();
}

// The base class handles the event first, so the window's own adjustments come last. applyScale()
// and applyPalette() set the window's font and palette, which raises FontChange and PaletteChange
// rather than the Application events tested here, so they do not call themselves again.
bool FadeWindow::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::ApplicationFontChange)
        applyScale();
    else if (event->type() == QEvent::ApplicationPaletteChange)
        applyPalette();
    return handled;
}

void FadeWindow::setTabOrder() {
    // The order of the guide's steps: method (and the Middle Fade's
    // percentage), the colours, the sample, the text, Generate, Copy; then
    // the rest in reading order.
    const std::array<QWidget*, 13> order = {
        listMethod, percentBar,  txtPercent, cmdStartCol, cmdEndCol, cmdSample, txtEnter,
        cmdPaste,   cmdGenerate, cmdCopy,    txtBox,      cmdClear,  cmdExit};
    // Links neighbours from front to back, twelve pairs for thirteen widgets; Qt needs the pairs
    // in this order to form one chain. The class name is needed because this method hides
    // QWidget's static one. The percentage controls keep their place while hidden, as Qt skips
    // hidden widgets.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Takes ownership and destroys the former chooser. It must not be null: chooseColorFor() and
// editStops() dereference it without a check.
void FadeWindow::setColorChooser(std::unique_ptr<ColorChooser> chooser) {
    colorChooser_ = std::move(chooser);
}

// Takes ownership, as setColorChooser() does. The window's messages all go through this object
// without a null check.
void FadeWindow::setMessageBoxes(std::unique_ptr<MessageBoxes> boxes) {
    messageBoxes_ = std::move(boxes);
}

// The central widget must be set already, as it becomes the parent and so the owner. The button
// has no position until the caller passes it to place().
QPushButton* FadeWindow::addButton(const char* name, const QString& caption, const QString& tip) {
    auto* button = new QPushButton(caption, centralWidget());
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    return button;
}

// A swatch shows a colour and no words, so spokenName is what a screen reader has to announce.
ColorSwatch* FadeWindow::addSwatch(const char* name, const QString& spokenName) {
    auto* swatch = new ColorSwatch(centralWidget());
    swatch->setObjectName(QLatin1String(name));
    swatch->setAccessibleName(spokenName);
    return swatch;
}

// Builds the widgets as children of the content, notes their places, then connects the signals.
// Starting texts and values are set before the connections are made, so filling the controls runs
// none of the slots.
void FadeWindow::createControls() {
    QWidget* content = centralWidget();

    Picture1 = new QLabel(content);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setToolTip(tr("Lumorra '99: colour fades for your web pages"));
    place(Picture1, 720, 0, 7560, 1005);

    auto addTextBox = [content](const char* name, const QString& text, const QString& tip) {
        // Wraps at the box's width and keeps the text exactly, even a
        // million characters of markup on one line.
        auto* box = new LargeTextEdit(content);
        box->setObjectName(QLatin1String(name));
        box->setPlainText(text);
        // Tab moves on to the next control, so the keyboard can leave the
        // box; a tab can still be pasted in.
        box->setTabChangesFocus(true);
        box->setToolTip(tip);
        return box;
    };
    txtEnter =
        addTextBox("txtEnter", tr("Enter Text Here"), tr("Type The Text Here, or hit Paste"));
    place(txtEnter, 120, 1080, 8655, 735);
    txtBox = addTextBox("txtBox", tr("HTML Code Will Appear Here") + QStringLiteral("\r\n"),
                        tr("HTML Code Output"));
    place(txtBox, 120, 1920, 8655, 1455);

    cmdStartCol = addButton("cmdStartCol", tr("&Start Color"), tr("Select The Start Color"));
    place(cmdStartCol, 240, 3600, 1095, 255);
    txtStart = addSwatch("txtStart", tr("Start colour"));
    txtStart->setColorValue(kStartColor);
    place(txtStart, 1440, 3600, 495, 285);
    // Swatches stand 600 twips apart: the first starts at 2040, the eighth at 2040 + 600 * 7 =
    // 6240 and ends at 6735, just left of txtEnd at 6840. The qPrintable() buffer lasts only to
    // the end of the statement, which is enough because addSwatch() copies the name.
    for (int i = 0; i < int(samples.size()); ++i) {
        samples[i] =
            addSwatch(qPrintable(QStringLiteral("sam%1").arg(i + 1)), tr("Sample %1").arg(i + 1));
        place(samples[i], 2040 + 600 * i, 3600, 495, 285);
    }
    txtEnd = addSwatch("txtEnd", tr("End colour"));
    txtEnd->setColorValue(kEndColor);
    place(txtEnd, 6840, 3600, 495, 285);
    cmdEndCol = addButton("cmdEndCol", tr("&End Color"), tr("Select the End Color"));
    place(cmdEndCol, 7440, 3600, 1095, 255);

    cmdSample = addButton("cmdSample", tr("S&ample Fade"),
                          tr("Choose a fading method, then click here to see a sample."));
    place(cmdSample, 3720, 3960, 1695, 375);
    cmdGenerate =
        addButton("cmdGenerate", tr("&Generate!"), tr("Click Here to generate the HTML code."));
    place(cmdGenerate, 7200, 3960, 1575, 375);

    Label1 = new QLabel(tr("Choose &Method:"), content);
    Label1->setObjectName(QStringLiteral("Label1"));
    place(Label1, 120, 4320, 1335, 255);

    percentBar = new QScrollBar(Qt::Horizontal, content);
    percentBar->setObjectName(QStringLiteral("percentBar"));
    // The same range as readPercent() clamps to. If the two differed, the slider would clip a
    // value the box had accepted, and the two controls would not settle on one number.
    percentBar->setRange(1, 99);
    percentBar->setValue(50);
    percentBar->setToolTip(tr("Move the slider to adjust where the End Color appears."));
    percentBar->setAccessibleName(tr("Percentage slider"));
    place(percentBar, 2160, 4440, 3975, 255);
    txtPercent = new QLineEdit(QStringLiteral("50"), content);
    txtPercent->setObjectName(QStringLiteral("txtPercent"));
    txtPercent->setToolTip(tr("Type in a percentage."));
    txtPercent->setAccessibleName(tr("Percentage"));
    place(txtPercent, 6240, 4440, 375, 285);
    labPercent = new QLabel(QStringLiteral("%"), content);
    labPercent->setObjectName(QStringLiteral("labPercent"));
    place(labPercent, 6600, 4470, 255, 300);
    // The casts give the list one element type, which the loop needs to deduce it. These three
    // stay hidden until methodSelected() finds the Middle Fade chosen.
    for (QWidget* widget : {static_cast<QWidget*>(percentBar), static_cast<QWidget*>(txtPercent),
                            static_cast<QWidget*>(labPercent)})
        widget->hide();

    cmdCopy = addButton("cmdCopy", tr("&Copy"), tr("Copys Text to the Clipboard"));
    place(cmdCopy, 7200, 4440, 735, 375);
    cmdPaste =
        addButton("cmdPaste", tr("&Paste"), tr("Pastes Text from the Clipboard to the Text Area"));
    place(cmdPaste, 8040, 4440, 735, 375);

    listMethod = new QListWidget(content);
    listMethod->setObjectName(QStringLiteral("listMethod"));
    listMethod->setToolTip(tr("What do you want to do to your text?"));
    // The label's words, without its access key and colon.
    listMethod->setAccessibleName(tr("Choose Method"));
    for (const lumorra::MethodEntry& entry : lumorra::Methods()) {
        auto* item = new QListWidgetItem(caption(entry.caption), listMethod);
        // Stored as the method's number plus one, so method 3 is kept as 4; selectedMethod() takes
        // the one off again. Change both together.
        item->setData(Qt::UserRole, static_cast<int>(entry.method) + 1);
    }
    place(listMethod, 0, 4560, 1815, 840);
    // Makes the label's access key move the focus to the list, as a label cannot take it itself.
    Label1->setBuddy(listMethod);

    LabDesc = new QLabel(tr("Method Description Will Appear Here"), content);
    LabDesc->setObjectName(QStringLiteral("LabDesc"));
    LabDesc->setWordWrap(true);
    LabDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabDesc->setToolTip(tr("This is the description of the currently selected fade method."));
    place(LabDesc, 2160, 4800, 4455, 1095);

    cmdClear = addButton("cmdClear", tr("Clear &Text"), tr("This Will Clear The Text Area"));
    place(cmdClear, 7200, 4920, 1575, 375);
    cmdExit = addButton("cmdExit", kExitCaption, tr("Exits The Program"));
    place(cmdExit, 7200, 5400, 1575, 375);

    // The Exit caption follows the pointer over these two buttons.
    for (QPushButton* button : {cmdExit, cmdClear}) {
        // Without tracking, Qt sends mouse moves only while a button is held down, and
        // eventFilter() would not see the pointer gliding over.
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
    listMethod->installEventFilter(this);

    connect(cmdGenerate, &QPushButton::clicked, this, &FadeWindow::generateClicked);
    connect(cmdSample, &QPushButton::clicked, this, &FadeWindow::sampleClicked);
    connect(cmdCopy, &QPushButton::clicked, this, &FadeWindow::copyClicked);
    connect(cmdPaste, &QPushButton::clicked, this, &FadeWindow::pasteClicked);
    connect(cmdClear, &QPushButton::clicked, this, &FadeWindow::clearClicked);
    connect(cmdExit, &QPushButton::clicked, this, &FadeWindow::exitClicked);
    connect(cmdStartCol, &QPushButton::clicked, this, &FadeWindow::startColorClicked);
    connect(cmdEndCol, &QPushButton::clicked, this, &FadeWindow::endColorClicked);
    connect(listMethod, &QListWidget::itemSelectionChanged, this, &FadeWindow::methodSelected);
    // The slider and the percentage box drive each other through these two connections. The
    // exchange ends because both slots leave a control alone that already holds the value.
    connect(percentBar, &QScrollBar::valueChanged, this, &FadeWindow::percentScrolled);
    connect(txtPercent, &QLineEdit::textChanged, this, &FadeWindow::percentEdited);
    // The limit is read when an edit is refused, so the message gives the limit in force at that
    // moment.
    for (LargeTextEdit* box : {txtEnter, txtBox}) {
        connect(box, &LargeTextEdit::pasteFailed, this, &FadeWindow::tellPasteFailed);
        connect(box, &LargeTextEdit::lengthRefused, this, [this, box](qsizetype length) {
            tellTooLong(tr("would have"), length, box->maximumLength());
        });
    }
    connect(session_, &FadeSession::textTooLong, this,
            [this](qsizetype characters, qsizetype limit) {
                tellTooLong(tr("has"), characters, limit);
            });
    // One Generate fills the output box twice: with the plain text on generating(), then with the
    // markup on generated().
    connect(session_, &FadeSession::generating, this, &FadeWindow::setOutputText);
    connect(session_, &FadeSession::generated, this, &FadeWindow::showGenerated);
    connect(session_, &FadeSession::sampled, this, &FadeWindow::showSample);
    connect(session_, &FadeSession::readingBackChanged, this, &FadeWindow::showReadingBack);
    connect(session_, &FadeSession::readBackDone, this, &FadeWindow::applyReadBack);
    connect(session_, &FadeSession::fitDone, this, &FadeWindow::applyFit);
    // A fit is asked for in the preview, so the message belongs to that window when there is one.
    // The cast gives both branches of the choice a common type.
    connect(session_, &FadeSession::fitRefused, this, [this](const QString& why) {
        messageBoxes_->inform(preview_ ? static_cast<QWidget*>(preview_) : this,
                              tr("Nothing to Fit"), why);
    });
    connect(session_, &FadeSession::readingsChanged, this, &FadeWindow::showReadings);
    // Connected for both boxes, since an edit in either ends the choice between readings.
    for (LargeTextEdit* box : {txtEnter, txtBox})
        connect(box, &LargeTextEdit::textChanged, this, &FadeWindow::boxEdited);
}

void FadeWindow::createArrows() {
    // Must come before applyScale() and methodSelected(), which use arrows_ without a null check.
    arrows_ = std::make_unique<GuideArrows>(centralWidget(), layout_);
}

QMenu* FadeWindow::addMenu(const char* name, const QString& caption) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

// The object name is more than a label: nameConvertEntry() and showReadingBack() find their
// entries by it and do not check the result, so renaming an entry means changing them too.
void FadeWindow::addMenuEntry(QMenu* menu, const char* name, const QString& caption,
                              void (FadeWindow::*slot)()) {
    QAction* action = menu->addAction(caption, this, slot);
    action->setObjectName(QLatin1String(name));
}

void FadeWindow::createMenus() {
    QMenu* fileMenu = addMenu("File", tr("&File"));
    addMenuEntry(fileMenu, "clear", tr("Clear Text"), &FadeWindow::clearOutput);

    QMenu* editMenu = addMenu("Edit", tr("E&dit"));
    addMenuEntry(editMenu, "copy", tr("Copy All To Clipboard"), &FadeWindow::copyClicked);
    addMenuEntry(editMenu, "paste", tr("Paste From Clipboard"), &FadeWindow::pasteIntoOutput);
    addMenuEntry(editMenu, "preview", tr("&Preview"), &FadeWindow::previewClicked);
    // Made without a caption because the text depends on the chosen format; nameConvertEntry()
    // fills it in further down, once the entry exists to be found.
    addMenuEntry(editMenu, "convert", QString(), &FadeWindow::convertOutput);
    addMenuEntry(editMenu, "useAsInput", tr("Use Output Text As &Input"),
                 &FadeWindow::useOutputAsInput);

    // The menu gets the session's own choices by reference and changes them in place. The signals
    // below therefore carry no choice; they tell the window to bring what it shows up to date.
    auto* options = new OptionsMenu(menuBar(), session_->choices(), this);
    connect(options, &OptionsMenu::formatChosen, this, &FadeWindow::formatChosen);
    connect(options, &OptionsMenu::blendChosen, this, &FadeWindow::redescribe);
    connect(options, &OptionsMenu::stopsAsked, this, &FadeWindow::editStops);
    connect(options, &OptionsMenu::templateNote, this, [this](const QString& text) {
        messageBoxes_->inform(this, tr("Custom Template"), text);
    });
    nameConvertEntry();

    QMenu* helpMenu = addMenu("Help", tr("&Help"));
    addMenuEntry(helpMenu, "Arrows", tr("Toggle Arrows"), &FadeWindow::toggleArrows);
    addMenuEntry(helpMenu, "About", tr("&About"), &FadeWindow::about);
}

// Two places outside the menu depend on the format: the Convert entry's caption and the preview. A
// preview not yet opened gets the format in previewClicked().
void FadeWindow::formatChosen() {
    nameConvertEntry();
    if (preview_)
        preview_->setFormat(session_->choices().options.format);
}

// The dialog starts from the present colours and stops, and uses the window's own colour chooser.
// Start, end and inner stops are taken over together or, when it is cancelled, not at all.
void FadeWindow::editStops() {
    ColorStopsDialog dialog(txtStart->colorValue(), txtEnd->colorValue(),
                            session_->choices().innerStops, *colorChooser_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A preset brings its own start and end colours.
    txtStart->setColorValue(dialog.start());
    txtEnd->setColorValue(dialog.end());
    session_->choices().innerStops = dialog.stops();
    // The description takes the choices into account, so new stops can change its wording although
    // the method is the same.
    redescribe();
}

QString FadeWindow::outputText() const {
    return txtBox->toPlainText();
}

// When the text is the same the box is not touched, so no textChanged follows and boxEdited() does
// not end a choice of readings.
void FadeWindow::setOutputText(const QString& text) {
    // Rewriting a box of markup with the same text would only cost time.
    if (text != outputText())
        txtBox->setPlainText(text);
}

// With nothing selected this gives kNone, which callers must expect: it is the state before the
// user's first pick.
lumorra::Method FadeWindow::selectedMethod() const {
    const QList<QListWidgetItem*> selected = listMethod->selectedItems();
    return selected.isEmpty()
               ? lumorra::Method::kNone
               : static_cast<lumorra::Method>(selected.first()->data(Qt::UserRole).toInt() - 1);
}

// Sees events of cmdExit, cmdClear and listMethod before they do. Entering cmdExit sets the second
// caption, and entering cmdClear brings the first back. The comparison with the current text
// spares a setText() on each mouse move. Events are passed on, so the widgets still act on them.
bool FadeWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove || type == QEvent::Enter) {
        const QString& exitCaption = watched == cmdExit ? kStayCaption : kExitCaption;
        if ((watched == cmdExit || watched == cmdClear) && cmdExit->text() != exitCaption)
            cmdExit->setText(exitCaption);
    } else if (watched == listMethod && (type == QEvent::FocusIn || type == QEvent::KeyPress)) {
        // Runs before the list handles the key, so it sees the selection
        // as it stands when the key is pressed.
        describeSimpleMethod();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Shows nothing by itself. The session answers through its signals: textTooLong(), or generating()
// and then generated().
void FadeWindow::generateClicked() {
    session_->generate(txtEnter->toPlainText(), controls());
}

// Says has or would have: Generate refuses a text, a box an edit.
void FadeWindow::tellTooLong(const QString& has, qsizetype length, qsizetype limit) {
    // The locale is fixed to match the English sentence, so 32767 reads "32,767" whatever the
    // user's region. The three-argument arg() fills the places in one pass, so a number put in is
    // not searched for further places.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    messageBoxes_->inform(this, tr("Text Too Long"),
                          tr("The text %1 %2 characters.\nThe limit is %3 characters.")
                              .arg(has, english.toString(length), english.toString(limit)));
}

// The box is filled first. That raises textChanged, to which the preview's outputChanged() is
// connected, so setGeneratedPage() comes after it and has the last word on the page.
void FadeWindow::showGenerated(const QString& text, const QString& markup) {
    setOutputText(markup);
    if (preview_) {
        // These are the settings the output was written with, so the page handed to the preview
        // matches its markup.
        const lumorra::FadeSettings& settings = session_->outputSettings();
        const lumorra::FadeOutput& output = session_->output();
        preview_->setGeneratedPage(settings.format, utf16(text), output.colors, settings.write,
                                   output.tags, output.ends);
        if (const auto motion = session_->choices().motion) {
            // A copy, because outputSettings() refers to the session's own record; only the
            // animation differs. playFrames() likewise gets a string of its own instead of a view
            // of text.
            lumorra::FadeSettings frames = settings;
            frames.animation = {*motion, 0, PreviewWindow::kFrames};
            preview_->playFrames(frames, std::u16string(utf16(text)));
        }
    }
}

// The values go in by position: method, start, end, percent. Start and end have the same type, so
// swapping them would compile and turn the fade round.
FadeControls FadeWindow::controls() const {
    return {selectedMethod(), txtStart->colorValue(), txtEnd->colorValue(), txtPercent->text()};
}

void FadeWindow::sampleClicked() {
    session_->sample(controls());
}

// Loops over the swatches, so there must be no more of them than the eight colours. Without a
// method the session sends nothing, and the swatches keep their former colours.
void FadeWindow::showSample(const std::array<lumorra::ColorValue, 8>& colors) {
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i]->setColorValue(colors[i]);
}

// Copies the whole output box, whatever part of it is selected. The Copy button and the Edit
// menu's entry both end here.
void FadeWindow::copyClicked() {
    QApplication::clipboard()->setText(outputText());
}

void FadeWindow::pasteClicked() {
    pasteInto(txtEnter);
}

void FadeWindow::pasteIntoOutput() {
    pasteInto(txtBox);
}

void FadeWindow::pasteInto(LargeTextEdit* box) {
    // The text comes through the callback, so code after this call must not count on the box
    // having changed. A success replaces the whole content instead of inserting at the cursor; a
    // failure leaves the box as it was.
    clipboardReader_->read(QClipboard::Clipboard, [this, box](const PastedText& pasted) {
        if (pasted.outcome == PastedText::Outcome::kFailed)
            return tellPasteFailed();
        // No text empties the box, as it always has.
        if (box == txtBox)
            setOutputText(pasted.text);
        else
            box->setPlainText(pasted.text);
    });
}

void FadeWindow::tellPasteFailed() {
    messageBoxes_->inform(this, tr("Paste Failed"),
                          tr("The program that holds the clipboard did not send its text.\n"
                             "Nothing was pasted; copy the text again and paste once more."));
}

// The text sent here comes back with the result, and applyReadBack() compares it with the box to
// tell whether the result still applies.
void FadeWindow::readOutputBack(bool toInput) {
    session_->readBack(outputText(), toInput);
}

// Either replaces a whole box as one edit, so Undo brings the text back.
void FadeWindow::applyReadBack(bool toInput, const QString& read,
                               const std::optional<QString>& text) {
    // The box changed during a read aside: the user has moved on from the
    // text that was read, so its result is dropped without a word.
    if (outputText() != read)
        return;
    // No text is not the same as an empty one: it means that nothing was recognised, and both
    // boxes stay as they are.
    if (!text) {
        messageBoxes_->inform(
            this, tr("No Coloured Text"),
            tr("The output box holds no coloured text in a format Lumorra reads.\n"
               "Generate a fade, or paste coloured text with Paste From Clipboard."));
        return;
    }
    LargeTextEdit* box = toInput ? txtEnter : txtBox;
    // The replacement raises textChanged at once, which leads to boxEdited(). Without the flag
    // that would count as the user's edit and drop the readings the session offers for this very
    // result.
    applyingRead_ = true;
    box->replaceRange(0, box->toPlainText().size(), *text);
    applyingRead_ = false;
}

// Typing, pasting, Generate, Clear and a fit all count as edits here. Only the text
// applyReadBack() writes does not.
void FadeWindow::boxEdited() {
    if (!applyingRead_)
        session_->forgetReadings();
}

void FadeWindow::showReadings() {
    const QStringList& readings = session_->readings();
    if (readings.isEmpty()) {
        if (readingsBar_ && readingsBar_->isVisible()) {
            // The focus goes back to the box rather than to the next control.
            const bool hadFocus = readingsBar_->isAncestorOf(QApplication::focusWidget());
            // The focus was looked up before this line because hiding the bar moves the focus away
            // from it.
            readingsBar_->hide();
            if (hadFocus)
                txtBox->setFocus();
        }
        return;
    }
    // The bar is built the first time there is a choice to offer and then reused, so its signals
    // are connected once. txtBox and cmdClear are neighbours in setTabOrder(), and the bar goes
    // between them.
    if (!readingsBar_) {
        readingsBar_ = new ReadingsBar(centralWidget());
        connect(readingsBar_, &ReadingsBar::readingChosen, session_, &FadeSession::chooseReading);
        connect(readingsBar_, &ReadingsBar::closed, session_, &FadeSession::forgetReadings);
        readingsBar_->placeInTabOrder(txtBox, cmdClear);
    }
    readingsBar_->setReadings(readings, session_->chosenReading());
    placeReadingsBar();
    readingsBar_->show();
    // The bar overlaps txtBox, its sibling, and would be covered if it were lower in the stacking
    // order.
    readingsBar_->raise();
}

// applyScale() calls this from the constructor, before a bar exists. The font is set here because
// the height below is measured with it.
void FadeWindow::placeReadingsBar() {
    if (!readingsBar_)
        return;
    readingsBar_->setFont(font());
    // Over the box's text, not its frame or scroll bar.
    const QRect text(txtBox->mapTo(centralWidget(), txtBox->viewport()->geometry().topLeft()),
                     txtBox->viewport()->size());
    // The bar never gets taller than the visible text, however large the font.
    const int height = std::min(readingsBar_->sizeHint().height(), text.height());
    // QRect::bottom() is the last row inside, hence the + 1. A text area from 100 to 189 and a bar
    // 24 high give a top of 189 + 1 - 24 = 166, so the bar covers rows 166 to 189.
    readingsBar_->setGeometry(text.left(), text.bottom() + 1 - height, text.width(), height);
}

// The fitted output replaces the box as one edit, so Undo brings the
// output as written back; what was chosen shows under the Preview's meter.
void FadeWindow::applyFit(const std::optional<QString>& markup, const QString& said) {
    // said comes as a bare phrase: "two tags kept" becomes "Two tags kept." An empty one has no
    // first letter to raise, so it must be tested before the index.
    QString sentence = said;
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toUpper();
    if (!markup) {
        messageBoxes_->inform(preview_ ? static_cast<QWidget*>(preview_) : this, tr("Nothing Fits"),
                              sentence + QLatin1Char('.'));
        return;
    }
    // Done before showFit() because the replacement raises textChanged and so runs the preview's
    // outputChanged(); the sentence is shown after that. It also ends a choice of readings,
    // through boxEdited().
    txtBox->replaceRange(0, txtBox->toPlainText().size(), *markup);
    if (preview_)
        preview_->showFit(sentence + QLatin1Char('.'));
}

// Calls must come in pairs, as true pushes a cursor and false pops one; the destructor pops the
// one left by an unfinished read. The two entries are disabled because the session ignores a new
// read while one runs.
void FadeWindow::showReadingBack(bool reading) {
    for (const char* name : {"convert", "useAsInput"})
        findChild<QAction*>(QLatin1String(name))->setEnabled(!reading);
    if (reading)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

// The entry names the format it converts to, as the Format menu does: its
// access key goes, and a '&' of its name stays one.
void FadeWindow::nameConvertEntry() {
    // In a menu a single '&' marks an access key. A format named "A & B" therefore becomes "A &&
    // B", which the menu shows as "A & B".
    const QString format =
        withoutAccessKey(tr(lumorra::FormatOf(session_->choices().options.format).menuCaption))
            .replace(u'&', QStringLiteral("&&"));
    findChild<QAction*>(QStringLiteral("convert"))
        ->setText(tr("Con&vert Output To %1").arg(format));
}

void FadeWindow::convertOutput() {
    readOutputBack(false);
}

void FadeWindow::useOutputAsInput() {
    readOutputBack(true);
}

// The button clears both boxes, while the File menu's entry of nearly the same name goes to
// clearOutput() and leaves the input alone.
void FadeWindow::clearClicked() {
    setOutputText(QString());
    txtEnter->clear();
}

void FadeWindow::clearOutput() {
    setOutputText(QString());
}

void FadeWindow::previewClicked() {
    if (!preview_) {
        // Built on first use and kept, so the preview is placed once and later stays where the
        // user moved it. It gets a function instead of the text, so it can fetch the box's content
        // when it needs it.
        preview_ = new PreviewWindow([box = txtBox] { return box->toPlainText(); }, this);
        connect(txtBox, &LargeTextEdit::textChanged, preview_, &PreviewWindow::outputChanged);
        connect(preview_, &PreviewWindow::fitRequested, this,
                [this](std::size_t limit) { session_->fit(outputText(), limit); });
        // Beside the window where the screen has room, else over its right part.
        const QRect screen = this->screen()->availableGeometry();
        // On a screen from 0 to 1919 with a preview 600 wide, a window ending at 900 gives
        // min(908, 1319) = 908, beside it. One ending at 1500 gives min(1508, 1319) = 1319,
        // overlapping it. The max() below keeps the left edge on the screen when the preview is
        // wider than it.
        const int left = std::min(frameGeometry().right() + 8, screen.right() - preview_->width());
        preview_->move(std::max(screen.left(), left), frameGeometry().top());
    }
    preview_->setFormat(session_->choices().options.format);
    preview_->show();
    preview_->raise();
    preview_->activateWindow();
}

void FadeWindow::exitClicked() {
    close();
}

void FadeWindow::startColorClicked() {
    chooseColorFor(txtStart);
}

void FadeWindow::endColorClicked() {
    chooseColorFor(txtEnd);
}

void FadeWindow::chooseColorFor(ColorSwatch* swatch) {
    // A cancelled dialog leaves the swatch as it was.
    if (const auto color = colorChooser_->chooseColor(this))
        swatch->setColorValue(*color);
}

// Losing the selection changes nothing: the last description and the percentage controls stay as
// they were.
void FadeWindow::methodSelected() {
    const lumorra::Method method = selectedMethod();
    if (method == lumorra::Method::kNone)
        return;
    showDescription(session_->describe(method));
    const bool middle = method == lumorra::Method::kMiddleFade;
    percentBar->setVisible(middle);
    txtPercent->setVisible(middle);
    labPercent->setVisible(middle);
    // Arrow 1a goes with the other arrows.
    arrows_->setArrow1aVisible(middle && arrows_->shown());
}

// Called from eventFilter() when the list gains the focus or a key is pressed in it. It renews the
// description alone and passes over the Middle Fade, whose text is shown by methodSelected() and
// redescribe().
void FadeWindow::describeSimpleMethod() {
    const lumorra::Method method = selectedMethod();
    if (method != lumorra::Method::kNone && method != lumorra::Method::kMiddleFade)
        showDescription(session_->describe(method));
}

// For changes in the choices rather than the method, so unlike describeSimpleMethod() it includes
// the Middle Fade.
void FadeWindow::redescribe() {
    const lumorra::Method method = selectedMethod();
    if (method != lumorra::Method::kNone)
        showDescription(session_->describe(method));
}

// Texts differ in length, so the fit is worked out anew after each change; applyScale() repeats it
// for a new font.
void FadeWindow::showDescription(const QString& text) {
    LabDesc->setText(text);
    fitDescription();
}

void FadeWindow::fitDescription() {
    fitLabel(LabDesc, font());
}

void FadeWindow::fitMethodList() {
    fitListRows(listMethod, font());
}

// Moving the slider to 30 writes "30", which runs percentEdited(); that sets the slider to the 30
// it already has, and the exchange ends.
void FadeWindow::percentScrolled(int value) {
    const QString text = QString::number(value);
    if (txtPercent->text() != text)
        txtPercent->setText(text);
}

// Corrects on each change, not when typing ends. With "150", the value is 99 and setText("99")
// runs this slot again from within; the inner call moves the slider to 99, and the outer one then
// finds nothing left to change. "abc" goes back to the slider's number.
void FadeWindow::percentEdited(const QString& text) {
    if (text.isEmpty()) {
        // The change this raises finishes the exchange.
        txtPercent->setText(QStringLiteral("50"));
        return;
    }
    const int value = readPercent(text, percentBar->value());
    const QString corrected = QString::number(value);
    if (text != corrected)
        txtPercent->setText(corrected);
    percentBar->setValue(value);
}

// arrowState_ holds the words "Yes" and "No"; anything but "No" hides the arrows.
void FadeWindow::toggleArrows() {
    const bool show = arrowState_ == QLatin1String("No");
    arrows_->setShown(show);
    arrowState_ = show ? QStringLiteral("Yes") : QStringLiteral("No");
    if (show) {
        messageBoxes_->inform(
            this, tr("Follow The Arrows"),
            tr("Follow the arrows in order, from 1 to 6, to complete your project.\n"
               "When complete, hit Copy to put the generated code onto the clipboard."));
    }
    // Arrow 1a belongs to the percentage controls, so it follows the other arrows only while the
    // Middle Fade is chosen. shown() is read after setShown() and gives the new state.
    if (selectedMethod() == lumorra::Method::kMiddleFade)
        arrows_->setArrow1aVisible(arrows_->shown());
}

// QStringLiteral() needs both macros to be string literals; a bare number or name would not
// compile.
void FadeWindow::about() {
    messageBoxes_->inform(
        this, tr("About Lumorra '99"),
        tr("\nLumorra '99, edition %1\n"
           "Made by the Lumorra team\n"
           "Contact: %2 (MIT licence)\n"
           "See the Readme File For More Info!")
            .arg(QStringLiteral(LUMORRA_VERSION), QStringLiteral(LUMORRA_HOMEPAGE)));
}
