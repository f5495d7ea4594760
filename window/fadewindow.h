// SPDX-License-Identifier: MIT
// The program's one window: the boxes, swatches, method list, commands,
// menus and guide arrows, built and connected to the session that does the
// work (fadesession.h).
#pragma once

#include <QMainWindow>
#include <QString>

#include <array>
#include <memory>
#include <optional>

#include "fadesession.h"
#include "twipslayout.h"

class ClipboardReader;
class ColorChooser;
class ColorSwatch;
class GuideArrows;
class LargeTextEdit;
class MessageBoxes;
class PreviewWindow;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;
class ReadingsBar;

class FadeWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit FadeWindow(QWidget* parent = nullptr);
    ~FadeWindow() override;

    // Stand-ins for the colour dialog and the message boxes.
    void setColorChooser(std::unique_ptr<ColorChooser> chooser);
    void setMessageBoxes(std::unique_ptr<MessageBoxes> boxes);

    // "Yes" while the guide arrows are shown, else "No".
    QString arrowState() const { return arrowState_; }

    // The text of the output box, the markup after Generate.
    QString outputText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void generateClicked();
    void sampleClicked();
    void copyClicked();
    void pasteClicked();
    void clearClicked();
    void exitClicked();
    void previewClicked();
    void startColorClicked();
    void endColorClicked();
    void pasteIntoOutput();
    void clearOutput();
    void methodSelected();
    void percentScrolled(int value);
    void percentEdited(const QString& text);
    void toggleArrows();
    void about();
    void formatChosen();
    void editStops();
    void convertOutput();
    void useOutputAsInput();

private:
    void createControls();
    void createArrows();
    void createMenus();
    void setTabOrder();
    // Records a control's place in twips; applyScale() puts it there.
    void place(QWidget* widget, int left, int top, int width, int height);
    // Lays the window out at the desktop's font size.
    void applyScale();
    void applyPalette();
    void showBanner();
    void showDescription(const QString& text);
    void fitDescription();
    void fitMethodList();
    QPushButton* addButton(const char* name, const QString& caption, const QString& tip);
    ColorSwatch* addSwatch(const char* name, const QString& spokenName);
    QMenu* addMenu(const char* name, const QString& caption);
    void addMenuEntry(QMenu* menu, const char* name, const QString& caption,
                      void (FadeWindow::*slot)());

    void setOutputText(const QString& text);
    void showGenerated(const QString& text, const QString& markup);
    void showSample(const std::array<lumorra::ColorValue, 8>& colors);
    // The Text Too Long box, of a text that has or would have length.
    void tellTooLong(const QString& has, qsizetype length, qsizetype limit);
    // The Paste button and Paste From Clipboard: the clipboard's text, once
    // it has come, replaces the whole box.
    void pasteInto(LargeTextEdit* box);
    void tellPasteFailed();
    // The output box's coloured text read back and written into the output
    // box or, as plain text, into the input box; a message box says why not.
    // A result is applied only if the box still holds the text that was read.
    void readOutputBack(bool toInput);
    void applyReadBack(bool toInput, const QString& read, const std::optional<QString>& text);
    void applyFit(const std::optional<QString>& markup, const QString& said);
    // Convert and Use Output Text As Input wait while a read runs.
    void showReadingBack(bool reading);
    // The bar that offers the other readings of a tied read, over the foot
    // of the output box; made the first time there are any.
    void showReadings();
    void placeReadingsBar();
    // An edit of either box, other than a read's own, ends the choice.
    void boxEdited();
    void nameConvertEntry();
    // The method picked in the list; kNone before one is.
    lumorra::Method selectedMethod() const;
    void describeSimpleMethod();
    // The shown description follows a change of the options.
    void redescribe();
    // What the controls give the fade.
    FadeControls controls() const;
    void chooseColorFor(ColorSwatch* swatch);

    QLabel* Picture1 = nullptr;
    LargeTextEdit* txtEnter = nullptr;
    LargeTextEdit* txtBox = nullptr;
    QPushButton* cmdStartCol = nullptr;
    ColorSwatch* txtStart = nullptr;
    std::array<ColorSwatch*, 8> samples{};
    ColorSwatch* txtEnd = nullptr;
    QPushButton* cmdEndCol = nullptr;
    QPushButton* cmdSample = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QLabel* Label1 = nullptr;
    QScrollBar* percentBar = nullptr;
    QLineEdit* txtPercent = nullptr;
    QLabel* labPercent = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdPaste = nullptr;
    QListWidget* listMethod = nullptr;
    QLabel* LabDesc = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdExit = nullptr;
    std::unique_ptr<GuideArrows> arrows_;

    TwipsLayout layout_;
    double scale_ = 1.0;

    QString arrowState_ = QStringLiteral("No");
    std::unique_ptr<ColorChooser> colorChooser_;
    std::unique_ptr<MessageBoxes> messageBoxes_;
    FadeSession* session_;
    PreviewWindow* preview_ = nullptr;
    ClipboardReader* clipboardReader_ = nullptr;
    ReadingsBar* readingsBar_ = nullptr;
    // A read's result is going into a box.
    bool applyingRead_ = false;
};
