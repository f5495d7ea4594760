// SPDX-License-Identifier: MIT
// Stand-ins for the window's dialogs and small helpers shared by the
// window's tests.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QMenuBar>
#include <QObject>
#include <QPair>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>

#include "colorchooser.h"
#include "messageboxes.h"

using Message = QPair<QString, QString>; // title, text

// Records every message instead of showing it.
class RecordedMessages : public MessageBoxes {
public:
    explicit RecordedMessages(QList<Message>* log) : log_(log) {}
    void inform(QWidget*, const QString& title, const QString& text) override {
        log_->append({title, text});
    }

private:
    QList<Message>* log_;
};

// Answers each request with the next planned pick (a colour) or cancel.
class PlannedColors : public ColorChooser {
public:
    explicit PlannedColors(std::deque<std::optional<lumorra::ColorValue>>* answers, int* asked)
        : answers_(answers), asked_(asked) {}
    std::optional<lumorra::ColorValue> chooseColor(QWidget*) override {
        ++*asked_;
        if (answers_->empty())
            return std::nullopt;
        const auto answer = answers_->front();
        answers_->pop_front();
        return answer;
    }

private:
    std::deque<std::optional<lumorra::ColorValue>>* answers_;
    int* asked_;
};

// A named child of the window that the test cannot go on without.
template <typename T> T* child(const QObject& window, const QString& name) {
    T* found = window.findChild<T*>(name);
    if (!found)
        qFatal("no child %s of the expected kind", qPrintable(name));
    return found;
}

// Hands the next modal dialog to handle() as soon as it is open; handle()
// must close it, or the test waits forever.
inline void whenModalOpens(std::function<void(QWidget*)> handle) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, handle] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            handle(modal);
        }
    });
    poll->start(10);
}

// Letters after '&' in a caption, lower case; "&&" is no access key.
inline QString accessKey(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (caption[i + 1] != u'&')
                return caption[i + 1].toLower();
            ++i;
        }
    }
    return QString();
}

// The access keys that Alt+letter reaches in the window: its menu bar's,
// its buttons' (the Exit button's other caption too) and its labels'.
inline QStringList windowAccessKeys(const QMainWindow& window) {
    QStringList keys;
    for (QAction* menu : window.menuBar()->actions())
        keys << accessKey(menu->text());
    for (QPushButton* button : window.findChildren<QPushButton*>())
        keys << accessKey(button->text());
    for (QLabel* label : window.findChildren<QLabel*>())
        keys << accessKey(label->text());
    keys << accessKey(QStringLiteral("&No, Don't Leave!"));
    keys.removeAll(QString());
    return keys;
}
