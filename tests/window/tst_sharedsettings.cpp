// Opening the colour dialog leaves Qt's shared settings file, where other Qt
// programs keep their custom colours, exactly as it was.
#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "fadewindow.h"
#include "windowtest.h"

namespace {

const QByteArray kSaved = "[Qt]\ncustomColors\\0=4294901760\ncustomColors\\1=4278255360\n";

QString sharedFile(const QTemporaryDir& home) {
    return home.filePath(QStringLiteral("QtProject.conf"));
}

} // namespace

class TestSharedSettings : public QObject {
    Q_OBJECT

private slots:
    void colourDialogLeavesSharedFile_data();
    void colourDialogLeavesSharedFile();
};

void TestSharedSettings::colourDialogLeavesSharedFile_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("cancelled") << false;
    QTest::newRow("confirmed") << true;
}

void TestSharedSettings::colourDialogLeavesSharedFile() {
    QFETCH(bool, confirm);
    const QString path = sharedFile(*qApp->property("configHome").value<QTemporaryDir*>());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kSaved);
    file.close();

    FadeWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTimer::singleShot(0, [confirm] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QColorDialog::setCustomColor(5, Qt::green); // the user defines one
        confirm ? dialog->accept() : dialog->reject();
    });
    child<QPushButton>(window, "cmdEndCol")->click();

    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), kSaved);
}

int main(int argc, char** argv) {
    // Qt's shared settings live under the configuration home; this test
    // gives it one of its own.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    QApplication app(argc, argv);
    app.setProperty("configHome", QVariant::fromValue(&configHome));
    TestSharedSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sharedsettings.moc"
