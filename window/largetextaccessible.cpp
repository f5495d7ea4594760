/*
 * Presents a LargeTextEdit to screen readers through Qt's accessibility interfaces. The box's
 * constructor calls install(), which registers the factory, and Qt then asks the factory when it
 * needs an interface for such a box. The object keeps no text or cursor of its own: questions are
 * answered from the widget at that moment, and edits go back through its public methods, so the
 * box's own limits and undo apply. Offsets are the box's UTF-16 positions narrowed to int.
 */
#include "largetextaccessible.h"

#include <QScrollBar>

#include <algorithm>

#include "largetextedit.h"

namespace {

// Null tells Qt to go on to other factories. The widget test comes before the cast, which checks
// nothing itself.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("LargeTextEdit") && object && object->isWidgetType())
        return new LargeTextAccessible(static_cast<LargeTextEdit*>(object));
    return nullptr;
}

} // namespace

LargeTextAccessible::LargeTextAccessible(LargeTextEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

void LargeTextAccessible::install() {
    // A static local is initialised once, so the factory is registered a single time however many
    // boxes are made.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

LargeTextEdit* LargeTextAccessible::edit() const {
    return static_cast<LargeTextEdit*>(widget());
}

// Each interface is a base class with its own address within the object, so the cast to the right
// base must come before the type is lost in void*.
void* LargeTextAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    // Asked on each call, so the editing interface comes and goes with setReadOnly().
    if (type == QAccessible::EditableTextInterface && !edit()->isReadOnly())
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State LargeTextAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !edit()->isReadOnly();
    state.readOnly = edit()->isReadOnly();
    state.multiLine = true;
    state.selectableText = true;
    state.focusable = true;
    return state;
}

QString LargeTextAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value)
        return edit()->toPlainText();
    QString text = QAccessibleWidget::text(type);
    // A box without a label of its own is named by its tip.
    if (type == QAccessible::Name && text.isEmpty())
        text = edit()->toolTip();
    return text;
}

void LargeTextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !edit()->hasSelection())
        return;
    // Held by value: std::minmax of two temporaries would return references
    // to them.
    const qsizetype anchor = edit()->anchorPosition();
    const qsizetype cursor = edit()->cursorPosition();
    *startOffset = static_cast<int>(std::min(anchor, cursor));
    *endOffset = static_cast<int>(std::max(anchor, cursor));
}

int LargeTextAccessible::selectionCount() const {
    return edit()->hasSelection() ? 1 : 0;
}

void LargeTextAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void LargeTextAccessible::removeSelection(int selectionIndex) {
    // Setting the cursor to where it already is moves the anchor onto it, which drops the
    // selection.
    if (selectionIndex == 0)
        edit()->setCursorPosition(edit()->cursorPosition());
}

void LargeTextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        edit()->setSelection(startOffset, endOffset);
}

int LargeTextAccessible::cursorPosition() const {
    return static_cast<int>(edit()->cursorPosition());
}

void LargeTextAccessible::setCursorPosition(int position) {
    edit()->setCursorPosition(position);
}

QString LargeTextAccessible::text(int startOffset, int endOffset) const {
    const QString& text = edit()->toPlainText();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(text.size()));
    // The end is held at or above the start, so a reversed range gives an empty string: 8 to 3 in
    // a text of 10 becomes 8 to 8.
    endOffset = std::clamp(endOffset, startOffset, static_cast<int>(text.size()));
    return text.mid(startOffset, endOffset - startOffset);
}

int LargeTextAccessible::characterCount() const {
    return static_cast<int>(edit()->toPlainText().size());
}

QRect LargeTextAccessible::characterRect(int offset) const {
    LargeTextEdit* box = edit();
    const qsizetype cursor = box->cursorPosition();
    const qsizetype anchor = box->anchorPosition();
    // Measured with the caret, which is put back at once.
    box->blockSignals(true);
    box->setCursorPosition(offset);
    QRect rect = box->cursorRect();
    box->setSelection(anchor, cursor);
    box->blockSignals(false);
    rect.setWidth(std::max(1, box->fontMetrics().averageCharWidth()));
    return QRect(box->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int LargeTextAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = edit()->viewport()->mapFromGlobal(point);
    if (!edit()->viewport()->rect().contains(local))
        return -1;
    return static_cast<int>(edit()->positionAt(local));
}

void LargeTextAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // Selecting puts the cursor at endIndex, and the box scrolls to its cursor.
    edit()->setSelection(startIndex, endIndex);
}

QString LargeTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return QString();
}

void LargeTextAccessible::deleteText(int startOffset, int endOffset) {
    // This and the two edits below end in the box's replace(), which clamps the range and does
    // nothing in a read-only box.
    edit()->replaceRange(startOffset, endOffset, QString());
}

void LargeTextAccessible::insertText(int offset, const QString& text) {
    edit()->replaceRange(offset, offset, text);
}

void LargeTextAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    edit()->replaceRange(startOffset, endOffset, text);
}
