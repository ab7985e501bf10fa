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
        QTest::addColumn<QString>("query");      // one row, its columns joined by "|"
        QTest::addColumn<QString>("expected");
        const QString account = QStringLiteral("SELECT zyxm, pass FROM xt_zymd WHERE zybh = 'sys'");
        QTest::newRow("log-in window opened") << "start" << account << "系统管理员|qoruv";
        QTest::newRow("password changed") << "passwd" << account << "系统管理员|neu";
        // The line, its stock and log, the payable with its payment and the journal row.
        QTest::newRow("purchase, payable and journal")
            << "trade"
            << "SELECT (SELECT gysmc || '/' || dev_count || '/' || dev_dj || '/' || sfscls FROM bp_cgrk), "
               "(SELECT dev_count || '/' || dev_dj FROM bp_dev_store), (SELECT count(*) FROM bp_dev_opration_log), "
               "(SELECT gysmc || '/' || ysje || '/' || ssje FROM rkyf WHERE ykdh = (SELECT ykdh FROM bp_cgrk)), "
               "(SELECT group_concat(ssje) FROM rkss WHERE ykdh = (SELECT ykdh FROM bp_cgrk)), "
               "(SELECT zy || '/' || zc FROM qylsz)"
            << "宏达/10/7.0/是|10/7.0|1|宏达/70.0/30.0|30.0|采购入库 支出/70.0";
    }
    void killed_after_success_loses_nothing()
    {
        QFETCH(QString, action);
        QFETCH(QString, query);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString file = testkit::make_database(dir.path());
        QVERIFY(!file.isEmpty());
        QVERIFY(testkit::exec_on(file, {QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥')"),
                                        QStringLiteral("INSERT INTO bp_store_info (store_id, store_name) VALUES ('01', '一号库')")}));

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

        QStringList got;
        for (const QVariant &v : testkit::read_row(file, query))
            got << v.toString();
        QCOMPARE(got.join(QLatin1Char('|')), expected);
    }
};

TUVO_TEST(TestKill);
#include "tst_kill.moc"
