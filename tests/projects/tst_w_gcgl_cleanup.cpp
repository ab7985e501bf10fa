/*
 * Deletes a project or a contract in the window, saves, and checks which dependent rows were
 * removed, by reading every table back as sorted key pairs and comparing with an expected list
 * built from three parts: the contracts, the five tables keyed by project and contract, and the
 * budget items. Each case seeds a fresh database, so the order of the data rows does not matter.
 * The last case checks that a No to either confirmation leaves the list as it was.
 */
#include "gcgl_fixture.h"
#include "test_registry.h"

// Deleting a project or a contract and saving removes exactly the rows that hung on it:
// contracts and budget items by project number, receivables, payables, costs, subcontracts
// and journal rows by the pair of project and contract number. Receipts, payments and
// material rows stay, and so do rows whose own numbers are missing.
class TestGcglCleanup : public QObject {
    Q_OBJECT

    GcglSession s;

    // Every keyed table gets the same five pairs, including one with no project and one with no
    // contract, so each rule shows up in every table. With the flag set, P1 also gets a contract
    // with no number, to show that such a row is kept.
    static QStringList seed(bool contract_without_number)
    {
        QStringList sql{
            QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('P1', '一号项目')"),
            QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('P2', '二号项目')"),
            QStringLiteral("INSERT INTO xyxx (xmbh, xybh, xymc) VALUES ('P1', 'C1', '甲')"),
            QStringLiteral("INSERT INTO xyxx (xmbh, xybh, xymc) VALUES ('P1', 'C2', '乙')"),
            QStringLiteral("INSERT INTO xyxx (xmbh, xybh, xymc) VALUES ('P2', 'C1', '丙')"),
            QStringLiteral("INSERT INTO ysxx (xmbh, yskm) VALUES ('P1', '人工')"),
            QStringLiteral("INSERT INTO ysxx (xmbh, yskm) VALUES ('P2', '人工')"),
            QStringLiteral("INSERT INTO ysxx (xmbh, yskm) VALUES (NULL, '人工')"),
        };
        if (contract_without_number)
            sql << QStringLiteral("INSERT INTO xyxx (xmbh, xybh, xymc) VALUES ('P1', NULL, '无号')");
        for (const char *table : {"ystz", "yftz", "gccb", "gcfb", "lsz", "xmwl", "xmwlfk"})
            for (const char *pair : {"'P1', 'C1'", "'P1', 'C2'", "'P2', 'C1'", "NULL, 'C9'", "'P1', NULL"})
                sql << QStringLiteral("INSERT INTO %1 (xmbh, xybh) VALUES (%2)")
                           .arg(QLatin1String(table), QLatin1String(pair));
        // These rows carry no project or contract keys, only a fromid, so a correct clean-up
        // leaves all five in each table.
        for (const char *table : {"gcss", "gcsf"})
            for (int id = 1; id <= 5; ++id)
                sql << QStringLiteral("INSERT INTO %1 (fromid, je) VALUES (%2, 10)")
                           .arg(QLatin1String(table))
                           .arg(id);
        return sql;
    }

    // The key pairs left in every table, as "table: P1/C1 P1/C2 …".
    QStringList left() const
    {
        QStringList out;
        // Rows come back joined with '/' and NULL shown as '-', as the expected strings show. NULL
        // sorts first in SQLite, which is why "-/C9" and "P1/-" come ahead of "P1/C1".
        for (const char *table : {"xyxx", "ystz", "yftz", "gccb", "gcfb", "lsz", "xmwl", "xmwlfk"})
            out << QLatin1String(table) + QStringLiteral(": ")
                       + s.rows(QStringLiteral("SELECT xmbh, xybh FROM %1 ORDER BY xmbh, xybh")
                                    .arg(QLatin1String(table)))
                             .join(QLatin1Char(' '));
        out << QStringLiteral("ysxx: ")
                   + s.rows(QStringLiteral("SELECT xmbh FROM ysxx ORDER BY xmbh")).join(QLatin1Char(' '));
        out << QStringLiteral("gcss gcsf: ")
                   + s.rows(QStringLiteral("SELECT (SELECT count(*) FROM gcss), (SELECT count(*) FROM gcsf)"))
                         .join(QLatin1Char(' '));
        return out;
    }

    // For example, deleting project P2 gives contracts "P1/C1 P1/C2", bound "-/C9 P1/- P1/C1
    // P1/C2" (only P2/C1 is gone) and budget "- P1" (P2's item is gone, the unkeyed one stays).
    // The material tables always keep all five pairs.
    static QStringList expected(const QString &contracts, const QString &bound, const QString &budget)
    {
        QStringList out{QStringLiteral("xyxx: ") + contracts};
        for (const char *table : {"ystz", "yftz", "gccb", "gcfb", "lsz"})
            out << QLatin1String(table) + QStringLiteral(": ") + bound;
        for (const char *table : {"xmwl", "xmwlfk"})
            out << QLatin1String(table) + QStringLiteral(": -/C9 P1/- P1/C1 P1/C2 P2/C1");
        out << QStringLiteral("ysxx: ") + budget << QStringLiteral("gcss gcsf: 5/5");
        return out;
    }

private slots:
    void cleanup() { s.end(); }

    void delete_and_save_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("contract_without_number");
        QTest::addColumn<QStringList>("expected");
        for (const bool nullrow : {false, true}) {
            const QString n = nullrow ? QStringLiteral("P1/- ") : QString();
            const char *suffix = nullrow ? ", a contract without number present" : "";
            QTest::addRow("project P2%s", suffix)
                << "project" << nullrow
                << expected(n + "P1/C1 P1/C2",
                            "-/C9 P1/- P1/C1 P1/C2", "- P1");
            // Deleting P1/C2 removes only that pair; no budget item hangs on a contract, so all
            // three budget rows stay.
            QTest::addRow("contract P1/C2%s", suffix)
                << "contract" << nullrow
                << expected(n + "P1/C1 P2/C1",
                            "-/C9 P1/- P1/C1 P2/C1", "- P1 P2");
        }
    }
    void delete_and_save()
    {
        QFETCH(QString, what);
        QFETCH(bool, contract_without_number);
        QFETCH(QStringList, expected);
        QVERIFY(s.start(seed(contract_without_number)));
        QVERIFY(s.open_from_menu());
        w_gcgl *w = s.w;
        if (what == QLatin1String("project")) {
            const int row = GcglSession::find_row(w->dw_2, QStringLiteral("xmbh"), QStringLiteral("P2"));
            GcglSession::click_cell(w->dw_2, row, QStringLiteral("xmmc"));
            // Each 1 answers Yes. The project must be the clicked row so that cb_2 deletes P2 and
            // not P1; the list then drops to one row before the save.
            s.answer({1, 1});   // the window's question, then the list's
            s.click(w->cb_2);
            QCOMPARE(w->dw_2->row_count(), 1);
            s.answer({});
            s.click(w->cb_3);
        } else {
            const int row = GcglSession::find_row(w->dw_2, QStringLiteral("xmbh"), QStringLiteral("P1"));
            GcglSession::click_cell(w->dw_2, row, QStringLiteral("xmmc"));
            // The contract's row is looked up after P1 is selected, because selecting the project
            // is what fills dw_7.
            const int contract = GcglSession::find_row(w->dw_7, QStringLiteral("xybh"), QStringLiteral("C2"));
            GcglSession::click_cell(w->dw_7, contract, QStringLiteral("xymc"));
            s.answer({1, 1});
            s.click(w->cb_21);
            s.answer({});
            s.click(w->cb_22);
        }
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        QCOMPARE(left(), expected);
    }

    // Answering No to either question deletes nothing.
    void delete_answered_no_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::newRow("window's question") << QList<int>{2};
        QTest::newRow("list's question") << QList<int>{1, 2};
    }
    void delete_answered_no()
    {
        QFETCH(QList<int>, answers);
        QVERIFY(s.start(seed(false)));
        QVERIFY(s.open_from_menu());
        // No project is clicked here, so cb_2 acts on whatever row the window made current when it
        // opened.
        s.answer(answers);
        s.click(s.w->cb_2);
        QCOMPARE(s.boxes.calls.first().text,
                 QStringLiteral("删除项目，会同时删除属于此项目的预算、协议、应收、应付、流水等信息。\r\n"
                                "您确认要进行此项操作吗？"));
        QCOMPARE(s.boxes.calls.first().icon, MsgIcon::Question);
        QCOMPARE(s.boxes.calls.first().default_button, 2);
        // With {2}, the No to the window's question means the list never asks its own question, so
        // the number of boxes shown equals the number of answers given.
        QCOMPARE(s.boxes.calls.size(), answers.size());
        QCOMPARE(s.w->dw_2->row_count(), 2);
        QCOMPARE(s.w->dw_2->deleted_count(), 0);
    }
};

TUVO_TEST(TestGcglCleanup);
#include "tst_w_gcgl_cleanup.moc"
