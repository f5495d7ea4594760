// A plain-text box for texts with very long lines. The markup of a long
// text is one paragraph of almost a million characters; a stock text edit
// lays out the whole paragraph at once, which takes a user-visible pause.
// This box wraps by summed character advances and shapes only the lines
// it shows, and keeps the text exactly as given (a CR LF stays CR LF).
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QColor>
#include <QHash>
#include <QString>
#include <QTextLayout>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

class LargeTextEdit : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString plainText READ toPlainText WRITE setPlainText NOTIFY textChanged USER true)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit LargeTextEdit(QWidget* parent = nullptr);
    ~LargeTextEdit() override;

    // A stretch of the text drawn in a colour of its own.
    struct ColorSpan {
        qsizetype start;
        qsizetype length;
        QColor color;
    };

    QString toPlainText() const { return text_; }
    void setPlainText(const QString& text);
    // Sets the text with coloured stretches, sorted and not overlapping. An
    // edit drops the colours.
    void setColoredText(const QString& text, std::vector<ColorSpan> spans);

    // The colour the character at position is drawn in.
    QColor colorAt(qsizetype position) const;

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    QString selectedText() const;
    bool hasSelection() const { return anchor_ != cursor_; }
    qsizetype cursorPosition() const { return cursor_; }
    qsizetype anchorPosition() const { return anchor_; }
    // Moves the cursor; with keepAnchor the selection stretches to it.
    void setCursorPosition(qsizetype position, bool keepAnchor = false);

    bool tabChangesFocus() const { return tabChangesFocus_; }
    void setTabChangesFocus(bool changes) { tabChangesFocus_ = changes; }

    bool isUndoAvailable() const { return !undoStack_.empty(); }
    bool isRedoAvailable() const { return !redoStack_.empty(); }

    // Number of lines on screen after wrapping, and the first one shown.
    int visualLineCount() const { return static_cast<int>(lines_.size()); }
    int firstVisibleLine() const;

public slots:
    void clear();
    void selectAll();
    void copy();
    void cut();
    void paste();
    void undo();
    void redo();
    void insertPlainText(const QString& text);

signals:
    void textChanged();
    void selectionChanged();
    void cursorPositionChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void scrollContentsBy(int dx, int dy) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // A line on screen: a stretch of the text without its line break.
    struct Line {
        qsizetype start;
        qsizetype length;
    };
    // One change of the text, enough to undo and redo it.
    struct Edit {
        qsizetype position;
        QString removed;
        QString inserted;
        bool typed;
    };

    void rewrap();
    void wrapParagraph(qsizetype start, qsizetype end, qreal width);
    qreal advance(qsizetype position, qsizetype length, qreal x);
    void resetMetrics();

    QTextLayout* layoutFor(int line) const;
    QList<QTextLayout::FormatRange> formatsFor(const Line& line) const;
    int lineHeight() const;
    int visibleLineCount() const;
    int lineOf(qsizetype position) const;
    qreal xOf(qsizetype position) const;
    qsizetype positionAt(const QPoint& point) const;
    qsizetype positionInLine(int line, qreal x) const;

    qsizetype nextPosition(qsizetype position) const;
    qsizetype previousPosition(qsizetype position) const;
    qsizetype nextWord(qsizetype position) const;
    qsizetype previousWord(qsizetype position) const;
    bool handleMovement(QKeyEvent* event);
    bool handleEditing(QKeyEvent* event);
    static bool isMovementOrEditingKey(QKeyEvent* event);
    void moveVertically(int lines, bool keepAnchor);

    void replaceSelection(const QString& text, bool typed = false);
    void applyEdit(qsizetype position, qsizetype removeLength, const QString& text);
    void textEdited();
    void updateScrollBar();
    void ensureCursorVisible();
    void restartCaretBlink();
    void copySelectionToSelectionClipboard();

    QString text_;
    qsizetype cursor_ = 0;
    qsizetype anchor_ = 0;
    qreal goalX_ = -1;
    bool dragging_ = false;
    bool tabChangesFocus_ = false;
    bool caretShown_ = true;
    bool readOnly_ = false;
    QBasicTimer caretTimer_;

    std::vector<ColorSpan> spans_;
    std::vector<Line> lines_;
    // Shaped lines, made on demand for the lines on screen.
    mutable std::unordered_map<int, std::unique_ptr<QTextLayout>> layouts_;
    std::array<qreal, 128> asciiAdvance_{};
    QHash<char32_t, qreal> otherAdvance_;
    qreal tabStop_ = 80;

    std::vector<Edit> undoStack_;
    std::vector<Edit> redoStack_;
};
