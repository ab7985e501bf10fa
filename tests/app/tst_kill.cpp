#include "app_testkit.h"
#include "new_database.h"
#include "test_registry.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program killed right after an action reported success keeps the action's work.
class TestKill : public QObject {
    Q_OBJECT

private slots:
    void killed_after_success_loses_nothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("pass");
        QTest::newRow("log-in window opened") << "start" << "qoruv";
        QTest::newRow("password changed") << "passwd" << "neu";
    }
    void killed_after_success_loses_nothing()
    {
        QFETCH(QString, action);
        QFETCH(QString, pass);
        QTemporaryDir dir;
        const QString file = testkit::make_database(dir.path());
        QVERIFY(!file.isEmpty());

        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(env);
        probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        probe.start(QStringLiteral(APP_PROBE), {dir.path(), action});
        QVERIFY(probe.waitForStarted());
        QByteArray out;
        while (!out.contains('\n') && probe.state() == QProcess::Running) {
            // A bound only so that a stuck probe cannot hang the run.
            if (!probe.waitForReadyRead(120000))
                break;
            out += probe.readAllStandardOutput();
        }
        QCOMPARE(out.trimmed(), QByteArray("done"));
        probe.kill();   // SIGKILL: no clean-up of any kind runs
        QVERIFY(probe.waitForFinished());
        QCOMPARE(probe.exitStatus(), QProcess::CrashExit);

        const QVariantList row = testkit::read_row(
            file, QStringLiteral("SELECT zyxm, pass FROM xt_zymd WHERE zybh = 'sys'"));
        QCOMPARE(row.value(0).toString(), QStringLiteral("系统管理员"));
        QCOMPARE(row.value(1).toString(), pass);
    }
};

TUVO_TEST(TestKill);
#include "tst_kill.moc"
