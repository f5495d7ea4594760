// SPDX-License-Identifier: MIT
// How the window shows its informational messages, so that tests can read
// them without a modal box in the way.
#pragma once

class QString;
class QWidget;

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a message with one OK button and waits until it is closed.
    virtual void inform(QWidget* owner, const QString& title, const QString& text) = 0;
};

// QMessageBox with no icon.
class DialogMessageBoxes : public MessageBoxes {
public:
    void inform(QWidget* owner, const QString& title, const QString& text) override;
};
