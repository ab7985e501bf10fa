#include "pages_fixture.h"
#include "project_rules.h"
#include "test_registry.h"

#include <QDate>

// Two copies of the program on one database file: the window is one copy, a connection of
// the test's own is the other.
class TestTwoCopies : public QObject {
    Q_OBJECT

    PagesSession s;
    Transaction other;

    // The other copy deletes project 20261201 with 保存项目, as the window would.
    void other_deletes_the_project()
    {
        QVERIFY(other.connect(s.file));
        UnitOfWork work(other);
        QVERIFY(other.exec(QStringLiteral("DELETE FROM xmxx WHERE xmbh = '20261201'")));
        QVERIFY(delete_orphans_of_projects(other));
        QVERIFY(work.finish());
    }

    // The page's add button, a typed cell, and what the page's save button must refuse.
    struct Child {
        QWidget *page;
        u_datawindow *list;
        uo_button_xp *add, *save;
        QString column, text, table, refusal;
    };
    Child child(const QString &kind)
    {
        w_gcgl *w = s.w;
        const QString gone_contract =
            QStringLiteral("提示|项目“20261201”的协议“XY-01”已不存在（可能已在别处删除），不能保存。");
        const QString gone_project = QStringLiteral("提示|项目“20261201”已不存在（可能已在别处删除），不能保存。");
        if (kind == QLatin1String("contract"))
            return {nullptr, w->dw_7, w->cb_20, w->cb_22, QStringLiteral("xybh"), QStringLiteral("XY-09"),
                    QStringLiteral("xyxx WHERE xybh = 'XY-09'"), gone_project};
        if (kind == QLatin1String("budget"))
            return {w->tabpage_1, w->dw_3, w->cb_4, w->cb_6, QStringLiteral("yssm"), QStringLiteral("钢筋"),
                    QStringLiteral("ysxx"), gone_project};
        if (kind == QLatin1String("cost"))
            return {w->tabpage_6, w->dw_8, w->cb_7, w->cb_9, QStringLiteral("sm"), QStringLiteral("脚手架"),
                    QStringLiteral("gccb"), gone_contract};
        if (kind == QLatin1String("journal"))
            return {w->tabpage_5, w->dw_6, w->cb_17, w->cb_19, QStringLiteral("zy"), QStringLiteral("临时借支"),
                    QStringLiteral("lsz"), gone_contract};
        return {w->tabpage_4, w->dw_10, w->cb_29, w->cb_31, QStringLiteral("je"), QStringLiteral("70"),
                QStringLiteral("gcss"), QStringLiteral("提示|此应收记录已不存在（可能已在别处删除），收款不能保存。")};
    }

    // Opens the page of `c` and adds a typed row to it.
    void add_typed_row(const Child &c)
    {
        if (c.page)
            s.show_page(c.page);
        if (c.list == s.w->dw_10)
            GcglSession::click_cell(s.w->dw_1, 1, QStringLiteral("sm"));
        s.click(c.add);
        GcglSession::type_into(c.list, 1, c.column, c.text);
    }

    static void kinds()
    {
        QTest::addColumn<QString>("kind");
        for (const char *k : {"contract", "budget", "cost", "journal", "receipt"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }

private slots:
    void init()
    {
        QVERIFY(s.start_with_contract(
            {QStringLiteral("INSERT INTO ystz (id, xmbh, xybh, sm, ysje) VALUES (11, '20261201', 'XY-01', '首期', 100)")}));
        s.select_contract();
    }
    void cleanup()
    {
        other.disconnect();
        s.end();
    }

    // Both copies add a project before either saves: the later save takes the next free
    // number of the month and says so.
    void same_new_number_is_confirmed_at_save()
    {
        w_gcgl *w = s.w;
        s.click(w->cb_1);
        const QString shown = w->dw_2->get_item_string(1, QStringLiteral("xmbh"));
        const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
        QVERIFY(shown.startsWith(month));
        QVERIFY(other.connect(s.file));
        QVERIFY(other.exec(QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES (?, '乙的项目')"), {shown}));

        GcglSession::type_into(w->dw_2, 1, QStringLiteral("xmmc"), QStringLiteral("甲的项目"));
        // A contract typed under the new project before it is saved.
        s.click(w->cb_20);
        GcglSession::type_into(w->dw_7, 1, QStringLiteral("xybh"), QStringLiteral("XY-甲"));
        s.answer({});
        s.click(w->cb_3);
        const QString stored = month + QStringLiteral("%1").arg(shown.mid(6).toInt() + 1, 2, 10, QLatin1Char('0'));
        QCOMPARE(s.box_texts(), (QStringList{QStringLiteral("提示|成功保存"),
                                            QStringLiteral("提示|项目编号“%1”已在别处使用，此项目以编号“%2”保存。")
                                                .arg(shown, stored)}));
        QCOMPARE(s.rows(QStringLiteral("SELECT xmmc FROM xmxx WHERE xmbh = '%1'").arg(stored)),
                 QStringList{QStringLiteral("甲的项目")});
        QCOMPARE(s.rows(QStringLiteral("SELECT xmmc FROM xmxx WHERE xmbh = '%1'").arg(shown)),
                 QStringList{QStringLiteral("乙的项目")});
        const int row = GcglSession::find_row(w->dw_2, QStringLiteral("xmbh"), stored);
        QVERIFY(row > 0);
        QCOMPARE(w->dw_2->get_item_string(row, QStringLiteral("xmmc")), QStringLiteral("甲的项目"));
        // The contract follows its project's number, not the other copy's project.
        QCOMPARE(w->dw_7->get_item_string(1, QStringLiteral("xmbh")), stored);
        s.answer({});
        s.click(w->cb_22);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        QCOMPARE(s.rows(QStringLiteral("SELECT xmbh FROM xyxx WHERE xybh = 'XY-甲'")), QStringList{stored});
    }

    // A number of the user's own making is not changed: the database refuses the second.
    void typed_duplicate_number_is_refused()
    {
        w_gcgl *w = s.w;
        s.click(w->cb_1);
        GcglSession::type_into(w->dw_2, 1, QStringLiteral("xmbh"), QStringLiteral("改造-01"));
        GcglSession::type_into(w->dw_2, 1, QStringLiteral("xmmc"), QStringLiteral("甲的项目"));
        QVERIFY(other.connect(s.file));
        QVERIFY(other.exec(QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('改造-01', '乙的项目')")));
        s.answer({});
        s.click(w->cb_3);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("警告|存储失败! ,请检查输入的关键数据是否正确\n"
                                                           "UNIQUE constraint failed: xmxx.xmbh")});
        QCOMPARE(s.rows(QStringLiteral("SELECT xmmc FROM xmxx WHERE xmbh = '改造-01'")),
                 QStringList{QStringLiteral("乙的项目")});
        QCOMPARE(w->dw_2->get_item_string(1, QStringLiteral("xmmc")), QStringLiteral("甲的项目"));
        QVERIFY(w->dw_2->modified_count() > 0);
    }

    // The other copy deletes the project while this one adds rows under it: the save
    // refuses, the typed row stays, and nothing is written that a later save would remove.
    void rows_under_a_deleted_parent_are_refused_data() { kinds(); }
    void rows_under_a_deleted_parent_are_refused()
    {
        QFETCH(QString, kind);
        const Child c = child(kind);
        add_typed_row(c);
        const int rows = c.list->row_count();
        other_deletes_the_project();
        s.answer({});
        s.click(c.save);
        QCOMPARE(s.box_texts(), QStringList{c.refusal});
        QCOMPARE(c.list->row_count(), rows);
        QCOMPARE(c.list->get_item_string(1, c.column), c.text);
        QVERIFY(c.list->modified_count() > 0);
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM ") + c.table), QStringList{QStringLiteral("0")});
    }

    // The other copy holds the file's write lock: the save keeps the rows and names the
    // database's reason; once the lock is gone the same rows save.
    void save_while_locked_data() { kinds(); }
    void save_while_locked()
    {
        QFETCH(QString, kind);
        const Child c = child(kind);
        add_typed_row(c);
        QVERIFY(sqlca.exec(QStringLiteral("PRAGMA busy_timeout = 50")));
        QVERIFY(other.connect(s.file));
        {
            UnitOfWork lock(other);
            QVERIFY(lock.started());
            s.answer({});
            s.click(c.save);
            QCOMPARE(s.box_texts(), QStringList{QStringLiteral("警告|存储失败! 数据库文件正被其他程序使用（已锁定），"
                                                               "请稍后重试。\ndatabase is locked")});
            QCOMPARE(c.list->get_item_string(1, c.column), c.text);
            QVERIFY(c.list->modified_count() > 0);
        }
        s.answer({});
        s.click(c.save);
        QCOMPARE(s.box_texts().value(0), QStringLiteral("提示|成功保存"));
        QCOMPARE(c.list->modified_count(), 0);
    }
};

TUVO_TEST(TestTwoCopies);
#include "tst_two_copies.moc"
