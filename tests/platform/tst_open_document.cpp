#include "dialog_service.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Opening a file with the desktop's program: a desktop that names no program for the type
// is a "no" at once, so the caller can say where the file is.
class TestOpenDocument : public QObject {
    Q_OBJECT

private slots:
    void no_program_for_the_type()
    {
        QTemporaryDir dir;
        // The desktop's table of defaults, as it answers for a type nothing opens; a stand-in
        // that records it was asked, so nothing real is started here.
        const QString asked = dir.filePath(QStringLiteral("asked"));
        QFile tool(dir.filePath(QStringLiteral("xdg-mime")));
        QVERIFY(tool.open(QIODevice::WriteOnly));
        tool.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(asked).toUtf8());
        tool.close();
        QVERIFY(tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);
        const QString book = dir.filePath(QStringLiteral("导出.xlsx"));
        const bool opened = open_document(book);
        qputenv("PATH", path);
        QVERIFY(!opened);
        QFile question(asked);
        QVERIFY(question.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(question.readAll()).trimmed(),
                 QStringLiteral("query default application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    }
};

TUVO_TEST(TestOpenDocument);
#include "tst_open_document.moc"
