/*
 * Checks f_jianquan(user, item) against rows seeded in user_menu: it answers yes only for a row of
 * that user and that item whose useable is exactly 'yes', and no when the query itself cannot run.
 */
#include "f_jianquan.h"
#include "test_registry.h"
#include "users_fixture.h"

// The rights test that guards the step links between the account and rights sheets.
class TestJianquan : public QObject {
    Q_OBJECT

private slots:
    void answers_from_stored_rows_data()
    {
        QTest::addColumn<QVariantList>("useables");   // rows stored for user 01 and m_qxgl
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("granted");
        // A null QString, bound as SQL NULL rather than as empty text.
        const QVariant null_text{QMetaType(QMetaType::QString)};
        QTest::newRow("no row") << QVariantList{} << "01" << false;
        QTest::newRow("yes") << QVariantList{u"yes"_qs} << "01" << true;
        QTest::newRow("no") << QVariantList{u"no"_qs} << "01" << false;
        QTest::newRow("empty") << QVariantList{u""_qs} << "01" << false;
        QTest::newRow("NULL") << QVariantList{null_text} << "01" << false;
        // The comparison is case-sensitive: 'YES' grants nothing.
        QTest::newRow("other letter case") << QVariantList{u"YES"_qs} << "01" << false;
        QTest::newRow("another user's row") << QVariantList{u"yes"_qs} << "02" << false;
        // Rows are seeded only for 01, so 02, sys and a null user find none.
        QTest::newRow("sys has no rows") << QVariantList{u"yes"_qs} << "sys" << false;
        QTest::newRow("NULL user") << QVariantList{u"yes"_qs} << QString() << false;
    }
    void answers_from_stored_rows()
    {
        QFETCH(QVariantList, useables);
        QFETCH(QString, user);
        QFETCH(bool, granted);
        UsersSession s;
        QVERIFY(s.begin());
        for (const QVariant &u : useables)
            QVERIFY(s.run(u"INSERT INTO user_menu (userid, menu_name, item_class, item_name, useable)"
                          " VALUES ('01', '', 'm_qxgl', '权限管理', ?)"_qs, {u}));
        QCOMPARE(f_jianquan(user, u"m_qxgl"_qs), granted);
        // Another item's right says nothing about this one.
        QCOMPARE(f_jianquan(user, u"m_zhgl"_qs), false);
    }

    void a_failing_statement_answers_no()
    {
        UsersSession s;
        QVERIFY(s.begin());
        QVERIFY(s.run(u"INSERT INTO user_menu (userid, menu_name, item_class, item_name, useable)"
                      " VALUES ('01', '', 'm_qxgl', '权限管理', 'yes')"_qs));
        // With the global connection closed the query fails, and the answer is false despite the
        // seeded 'yes'.
        sqlca.disconnect();
        QCOMPARE(f_jianquan(u"01"_qs, u"m_qxgl"_qs), false);
    }
};

TUVO_TEST(TestJianquan);
#include "tst_jianquan.moc"
