#include "new_files.h"
#include "schema_upgrade.h"
#include "test_registry.h"
#include "transaction.h"

#include <QTest>

// No two projects share a number: a new file refuses the second, and a file of an earlier
// version gets the same rule at start-up unless it already holds a number twice.
class TestProjectNumbers : public QObject {
    Q_OBJECT

    NewFiles m_files;
    Transaction t;

    QString new_file() { return m_files.make(); }

private slots:
    void cleanup() { t.disconnect(); }

    void new_file_refuses_a_second_project_with_the_number()
    {
        QVERIFY(t.connect(new_file()));
        QVERIFY(project_numbers_unique(t));
        QVERIFY(t.exec(QStringLiteral("INSERT INTO xmxx (xmbh) VALUES ('20261201')")));
        QVERIFY(!t.exec(QStringLiteral("INSERT INTO xmxx (xmbh) VALUES ('20261201')")));
        QVERIFY(t.SQLErrText.contains(QLatin1String("UNIQUE")));
        // Projects without a number stay possible, as before.
        QVERIFY(t.exec(QStringLiteral("INSERT INTO xmxx (xmmc) VALUES ('甲')")));
        QVERIFY(t.exec(QStringLiteral("INSERT INTO xmxx (xmmc) VALUES ('乙')")));
    }

    void earlier_file_is_upgraded_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<bool>("unique");
        QTest::newRow("distinct numbers") << QStringList{QStringLiteral("202612"), QStringLiteral("20261201")} << true;
        QTest::newRow("a number held twice") << QStringList{QStringLiteral("202612"), QStringLiteral("202612")} << false;
    }
    void earlier_file_is_upgraded()
    {
        QFETCH(QStringList, numbers);
        QFETCH(bool, unique);
        QVERIFY(t.connect(new_file()));
        // The index as earlier versions made it.
        QVERIFY(t.exec(QStringLiteral("DROP INDEX xmxx_xmbh")));
        QVERIFY(t.exec(QStringLiteral("CREATE INDEX xmxx_xmbh ON xmxx (xmbh)")));
        for (const QString &n : numbers)
            QVERIFY(t.exec(QStringLiteral("INSERT INTO xmxx (xmbh) VALUES (?)"), {n}));
        QVERIFY(!project_numbers_unique(t));

        QString why;
        QStringList held_back;
        QVERIFY2(upgrade_schema(t, &why, &held_back), qPrintable(why));
        QCOMPARE(project_numbers_unique(t), unique);
        // The numbers that keep the rule from being made are named.
        QCOMPARE(held_back.size(), unique ? 0 : 1);
        if (!unique)
            QVERIFY2(held_back.first().startsWith(QStringLiteral("项目编号 202612 各被不止一个项目使用")),
                     qPrintable(held_back.first()));
        QVector<QVariantList> rows;
        QVERIFY(t.exec(QStringLiteral("SELECT xmbh FROM xmxx ORDER BY id"), {}, &rows));
        QCOMPARE(rows.size(), numbers.size());
        QVariantList index;
        QVERIFY(t.select_into(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'xmxx_xmbh'"), {}, index));
        QCOMPARE(index.value(0).toInt(), 1);
        QVERIFY(upgrade_schema(t, &why));   // a second start changes nothing
        QCOMPARE(project_numbers_unique(t), unique);
    }
};

TUVO_TEST(TestProjectNumbers);
#include "tst_project_numbers.moc"
