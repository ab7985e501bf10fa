#include "app_testkit.h"
#include "new_database.h"
#include "test_registry.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program killed right after an action reported success keeps the action's work; killed
// in the middle of the start-up's upgrade it leaves the file as it was.
class TestKill : public QObject {
    Q_OBJECT

private slots:
    void killed_after_success_loses_nothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("older");         // the file is one an earlier build made
        QTest::addColumn<QString>("query");      // one row, its columns joined by "|"
        QTest::addColumn<QString>("expected");
        const QString account = QStringLiteral("SELECT zyxm, pass FROM xt_zymd WHERE zybh = 'sys'");
        QTest::newRow("log-in window opened") << "start" << false << account << "系统管理员|qoruv";
        QTest::newRow("password changed") << "passwd" << false << account << "系统管理员|neu";
        // Whole either way, and either the earlier build's schema without the mark or the
        // present one with it.
        const QString schema = QStringLiteral(
            "SELECT (SELECT quick_check FROM pragma_quick_check), "
            "(SELECT count(*) FROM sqlite_master WHERE name = 'xt_dysz'), "
            "(SELECT sql FROM sqlite_master WHERE name = 'xmxx_xmbh'), "
            "(SELECT application_id FROM pragma_application_id), (SELECT user_version FROM pragma_user_version), "
            "(SELECT count(*) FROM bp_dev_info)");
        const QString old = QStringLiteral("ok|0|CREATE INDEX xmxx_xmbh ON xmxx (xmbh)|0|0|1");
        QTest::newRow("killed after the upgrade's first statement") << "upgrade-first" << true << schema << old;
        QTest::newRow("killed after the upgrade's last statement") << "upgrade-last" << true << schema << old;
        QTest::newRow("killed once the upgraded file opened")
            << "start" << true << schema << "ok|1|CREATE UNIQUE INDEX xmxx_xmbh ON xmxx (xmbh)|1416984175|1|1";
        // The line, its stock and log, the payable with its payment and the journal row.
        QTest::newRow("purchase, payable and journal")
            << "trade" << false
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
        QFETCH(bool, older);
        QFETCH(QString, query);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString file = testkit::make_database(dir.path());
        QVERIFY(!file.isEmpty());
        QVERIFY(testkit::exec_on(file, {QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥')"),
                                        QStringLiteral("INSERT INTO bp_store_info (store_id, store_name) VALUES ('01', '一号库')")}));
        if (older)
            QVERIFY(testkit::exec_on(file, testkit::older_build_statements()));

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
