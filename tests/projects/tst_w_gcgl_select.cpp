/*
 * Drives the project window through a seeded session and checks what selecting a project or
 * contract loads into its lists and labels, and how the budget page adds, edits, deletes and saves
 * items. init starts a fresh database from seed() and opens the window from the menu, and cleanup
 * ends it, so each test begins from the same rows. select_project and select_contract find a row
 * by its key and click its name cell, as a user would. column reads one column of a list into a
 * string list so whole lists can be compared at once.
 */
#include "gcgl_fixture.h"
#include "test_registry.h"

#include <QLabel>

// Selecting a project or a contract, and the budget page of the selected project.
class TestGcglSelect : public QObject {
    Q_OBJECT

    GcglSession s;

    // P1's name carries surrounding blanks, which the project label must show trimmed; C1's single
    // material row, 3 at 2.5, yields the 7.5 cost checked after selecting C1.
    static QStringList seed()
    {
        return {
            QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('P1', '  滨江花园 ')"),
            QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('P2', '城西小学')"),
            QStringLiteral("INSERT INTO xyxx (xmbh, xybh, xymc, je) VALUES ('P1', 'C1', '土建', 100)"),
            QStringLiteral("INSERT INTO xyxx (xmbh, xybh, xymc, je) VALUES ('P1', 'C2', '安装', 200)"),
            QStringLiteral("INSERT INTO xyxx (xmbh, xybh, xymc, je) VALUES ('P2', 'C3', '改造', 300)"),
            QStringLiteral("INSERT INTO ysxx (xmbh, yskm, ysje) VALUES ('P1', '人工费', 300)"),
            QStringLiteral("INSERT INTO ystz (xmbh, xybh, sm) VALUES ('P1', 'C1', '首付')"),
            QStringLiteral("INSERT INTO ystz (xmbh, xybh, sm) VALUES ('P1', 'C2', '尾款')"),
            QStringLiteral("INSERT INTO lsz (xmbh, xybh, zy) VALUES ('P1', 'C1', '收款')"),
            QStringLiteral("INSERT INTO bp_dev_info (dev_name) VALUES ('螺纹钢')"),
            QStringLiteral("INSERT INTO xmwl (xmbh, xybh, seq_id, dev_count, dev_dj) VALUES ('P1', 'C1', 1, 3, 2.5)"),
        };
    }

    void select_project(const char *xmbh)
    {
        const int row = GcglSession::find_row(s.w->dw_2, QStringLiteral("xmbh"), QLatin1String(xmbh));
        // Rows are numbered from 1, so a result of 0 or less means the key was not found in the
        // list.
        QVERIFY(row > 0);
        GcglSession::click_cell(s.w->dw_2, row, QStringLiteral("xmmc"));
    }
    void select_contract(const char *xybh)
    {
        const int row = GcglSession::find_row(s.w->dw_7, QStringLiteral("xybh"), QLatin1String(xybh));
        QVERIFY(row > 0);
        GcglSession::click_cell(s.w->dw_7, row, QStringLiteral("xymc"));
    }
    QStringList column(u_datawindow *list, const char *name) const
    {
        QStringList out;
        // Walks rows 1 to row_count inclusive; an empty list gives an empty string list.
        for (int r = 1; r <= list->row_count(); ++r)
            out << list->get_item_string(r, QLatin1String(name));
        return out;
    }

private slots:
    void init()
    {
        QVERIFY(s.start(seed()));
        QVERIFY(s.open_from_menu());
    }
    void cleanup() { s.end(); }

    void project_then_contracts()
    {
        w_gcgl *w = s.w;
        select_project("P1");
        QCOMPARE(w->st_2->text(), QStringLiteral("项目名称：滨江花园"));
        // P1's two contracts appear with C2 before C1, and P2's C3 is absent.
        QCOMPARE(column(w->dw_7, "xybh"), (QStringList{"C2", "C1"}));
        QCOMPARE(column(w->dw_3, "yskm"), QStringList{"人工费"});
        // With no contract chosen yet, the contract label is empty and the cost text shows 0 with
        // no blanks around it, unlike the text shown once a contract is chosen.
        QCOMPARE(w->st_3->text(), QString());
        QCOMPARE(w->st_4->text(), QStringLiteral("物料成本是0元。其它成本如下："));

        select_contract("C1");
        QCOMPARE(w->st_3->text(), QStringLiteral("协议名称：土建"));
        QCOMPARE(column(w->dw_1, "sm"), QStringList{"首付"});
        QCOMPARE(column(w->dw_6, "zy"), QStringList{"收款"});
        QCOMPARE(w->dw_5->row_count(), 1);
        // 3 units at 2.5 give 7.5.
        QCOMPARE(w->st_4->text(), QStringLiteral("物料成本是 7.5 元。其它成本如下："));
        QCOMPARE(w->st_2->text(), QStringLiteral("项目名称：滨江花园"));

        select_contract("C2");
        QCOMPARE(column(w->dw_1, "sm"), QStringList{"尾款"});
        QCOMPARE(w->dw_5->row_count(), 0);
        QCOMPARE(w->dw_6->row_count(), 0);
        QCOMPARE(w->st_4->text(), QStringLiteral("物料成本是 0 元。其它成本如下："));

        // Another project: its contracts; the contract pages and label empty again.
        select_project("P2");
        QCOMPARE(w->st_2->text(), QStringLiteral("项目名称：城西小学"));
        QCOMPARE(column(w->dw_7, "xybh"), QStringList{"C3"});
        QCOMPARE(w->dw_3->row_count(), 0);
        // Switching project empties every contract-level list, not only the ones filled for C1.
        for (u_datawindow *list : {w->dw_1, w->dw_4, w->dw_5, w->dw_6, w->dw_8, w->dw_9})
            QCOMPARE(list->row_count(), 0);
        QCOMPARE(w->st_3->text(), QString());
        QCOMPARE(w->st_4->text(), QStringLiteral("物料成本是0元。其它成本如下："));
        // The whole walk raises no message box.
        QVERIFY(s.boxes.calls.isEmpty());
    }

    // A click on a header sorts the project list and selects nothing.
    void header_click_selects_nothing()
    {
        select_project("P1");
        // The header click re-sorts by xmbh; the selection, the contract list and the command
        // target stay as they were.
        GcglSession::click_header(s.w->dw_2, QStringLiteral("xmbh_t"));
        QCOMPARE(column(s.w->dw_2, "xmbh"), (QStringList{"P1", "P2"}));
        QCOMPARE(s.w->st_2->text(), QStringLiteral("项目名称：滨江花园"));
        QCOMPARE(s.w->dw_7->row_count(), 2);
        QCOMPARE(g_datawindow.data(), static_cast<QWidget *>(s.w->dw_2));
    }

    void budget_add_delete_save()
    {
        w_gcgl *w = s.w;
        select_project("P1");
        s.click(w->cb_4);
        // cb_4 inserts the new item at row 1, selects only that row and fills in the selected
        // project's key.
        QCOMPARE(w->dw_3->row_count(), 2);
        QCOMPARE(w->dw_3->get_row(), 1);
        QVERIFY(w->dw_3->is_selected(1) && !w->dw_3->is_selected(2));
        QCOMPARE(w->dw_3->get_item_string(1, QStringLiteral("xmbh")), QStringLiteral("P1"));
        GcglSession::type_into(w->dw_3, 1, QStringLiteral("yskm"), QStringLiteral("材料费"));
        // With the existing 300, compute_1 reads 300 + 650000.5 = 650300.5 before any save.
        GcglSession::type_into(w->dw_3, 1, QStringLiteral("ysje"), QStringLiteral("650000.5"));
        // The total counts the unsaved item.
        QCOMPARE(w->dw_3->store()->display_text(0, QStringLiteral("compute_1")), QStringLiteral("650300.5"));
        // A click on the budget list makes it the print and command target.
        QCOMPARE(g_dw.data(), static_cast<QWidget *>(w->dw_3));
        QCOMPARE(g_datawindow.data(), static_cast<QWidget *>(w->dw_3));

        // No answers are queued, so the save shows only its success box.
        s.answer({});
        s.click(w->cb_6);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        // By id the existing item comes first; the list below shows the new item first after the
        // reload.
        QCOMPARE(s.rows(QStringLiteral("SELECT xmbh, yskm, ysje FROM ysxx ORDER BY id")),
                 (QStringList{"P1/人工费/300", "P1/材料费/650000.5"}));
        QCOMPARE(column(w->dw_3, "yskm"), (QStringList{"材料费", "人工费"}));

        // After the reload row 2 is 人工费, the item to delete.
        GcglSession::click_cell(w->dw_3, 2, QStringLiteral("yskm"));
        // Answer 1 confirms the deletion question shown by cb_5.
        s.answer({1});
        s.click(w->cb_5);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|您确认要删除指定行的数据吗？")});
        s.answer({});
        s.click(w->cb_6);
        QCOMPARE(s.rows(QStringLiteral("SELECT yskm FROM ysxx")), QStringList{"材料费"});
        // Removing the 300 item leaves the total at 650000.5.
        QCOMPARE(w->dw_3->store()->display_text(0, QStringLiteral("compute_1")), QStringLiteral("650000.5"));
    }

    // The page's empty label lies over the list's first rows: a click there, handed by the
    // window system to the widget under the pointer, opens the cell beneath it, and what is
    // typed there is stored.
    void budget_cell_under_the_empty_label()
    {
        w_gcgl *w = s.w;
        select_project("P1");
        QAbstractItemView *v = GcglSession::view(w->dw_3);
        QVERIFY(v);
        const auto *m = qobject_cast<const ListModel *>(v->model());
        // Model row 0 is list row 1.
        const QRect cell = v->visualRect(m->index(0, m->section_of(QStringLiteral("yssm"))));
        QWidget *top = w->window();
        const QRect on_cell(v->viewport()->mapTo(top, cell.topLeft()), cell.size());
        const QRect on_label(w->st_1->mapTo(top, QPoint(0, 0)), w->st_1->size());
        QVERIFY(w->st_1->isVisible());
        const QRect both = on_cell & on_label;
        QVERIFY2(!both.isEmpty(), "the label lies over row 1's 说明");
        // The click goes to the top window at the overlap's centre, so the window system, not the
        // test, decides which widget receives it.
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, both.center());
        testkit::settle();
        auto *ed = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY2(ed && v->isAncestorOf(ed), "no editor opened in the cell");
        // get_row is 1-based, so this is the first list row.
        QCOMPARE(w->dw_3->get_row(), 1);
        QCOMPARE(w->dw_3->get_column_name(), QStringLiteral("yssm"));
        GcglSession::type_text(ed, QStringLiteral("按施工图"));
        // Tab commits the edit before the save.
        QTest::keyClick(ed, Qt::Key_Tab);
        testkit::settle();
        s.answer({});
        s.click(w->cb_6);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        // Only yssm changes; the existing item keeps its yskm.
        QCOMPARE(s.rows(QStringLiteral("SELECT yskm, yssm FROM ysxx")), QStringList{"人工费/按施工图"});
    }

    void budget_without_a_project()
    {
        // Replaces init's seeded session with an empty one, so no project exists to select.
        s.end();
        QVERIFY(s.start());
        QVERIFY(s.open_from_menu());
        s.click(s.w->cb_4);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|请首先选择需要做预算的项目")});
        QCOMPARE(s.w->dw_3->row_count(), 0);
    }
};

// Registers the class with the test registry so it runs with the others.
TUVO_TEST(TestGcglSelect);
#include "tst_w_gcgl_select.moc"
