#include "globals.h"
#include "dialog_service.h"
#include "dw/list_header.h"
#include "dw/list_model.h"
#include "dw/list_render.h"
#include "grid_fixture.h"
#include "m_main.h"
#include "menu_item.h"
#include "test_registry.h"
#include "u_datawindow.h"
#include "user_event.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

// A sheet holding one list bound to sqlca, shown as the user sees it.
struct Sheet {
    QWidget window;
    u_datawindow *dw_1;

    explicit Sheet(const char *dataobject = "d_grid_zy", const QVariantList &args = {})
    {
        dw_1 = new u_datawindow(&window);
        dw_1->setGeometry(0, 0, 900, 400);
        window.resize(900, 400);
        dw_1->set_dataobject(QString::fromLatin1(dataobject));
        dw_1->set_trans_object(&sqlca);
        dw_1->retrieve(args);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    QStringList column(const char *name = "zy") const
    {
        QStringList out;
        for (int r = 1; r <= dw_1->row_count(); ++r)
            out << dw_1->get_item_string(r, QString::fromLatin1(name));
        return out;
    }

    // Clicks the header text named `object` as the user does.
    void click_header(const QString &object)
    {
        auto *header = dw_1->findChild<ListHeader *>();
        QVERIFY(header);
        for (const ListItem &item : header->items())
            if (item.name == object) {
                const QPoint at = item_rect(item, header->paint_at()).center().toPoint();
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
                return;
            }
        QFAIL("no such header text");
    }

    QAbstractItemView *grid() const { return dw_1->findChild<QTableView *>(); }

    // Clicks the foreground object named `object` (the sort arrow).
    void click_foreground(const QString &object)
    {
        auto *fg = dw_1->findChild<ListForeground *>();
        QVERIFY(fg);
        auto *header = dw_1->findChild<ListHeader *>();
        for (const ListItem &item : fg->items())
            if (item.name == object) {
                const QPoint at = item_rect(item, fg->paint_at()).center().toPoint();
                // The foreground lets clicks through to what lies under it.
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                  header->viewport()->mapFromGlobal(fg->mapToGlobal(at)));
                return;
            }
        QFAIL("no such foreground object");
    }

    QRect header_rect() const
    {
        auto *header = dw_1->findChild<ListHeader *>();
        return QRect(header->mapTo(dw_1, QPoint()), header->size());
    }
    // Where the column ends on screen, in the list's coordinates.
    int column_right(const QString &column) const
    {
        auto *view = qobject_cast<QTableView *>(grid());
        const auto *m = qobject_cast<const ListModel *>(view->model());
        const int section = m->section_of(column);
        return view->viewport()->mapTo(dw_1, QPoint(view->columnViewportPosition(section)
                                                        + view->columnWidth(section), 0)).x();
    }

    // The sort arrow as drawn: its box in the list, which way it points, how many drawn.
    struct Arrow {
        QString direction;
        QRect box;
        int count = 0;
    };
    Arrow arrow() const
    {
        const QImage img = dw_1->grab().toImage();
        const QColor fill(58, 110, 190);
        QRect box;
        QList<int> columns_with_fill;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == fill) {
                    box = box.united(QRect(x, y, 1, 1));
                    if (!columns_with_fill.contains(x))
                        columns_with_fill << x;
                }
        Arrow a;
        if (box.isNull())
            return a;
        std::sort(columns_with_fill.begin(), columns_with_fill.end());
        a.count = 1;
        for (int i = 1; i < columns_with_fill.size(); ++i)
            if (columns_with_fill[i] > columns_with_fill[i - 1] + 3)
                ++a.count;
        a.box = box;
        // A triangle is wide at its base: count the filled pixels of the top and bottom rows.
        auto width_at = [&](int y) {
            int n = 0;
            for (int x = box.left(); x <= box.right(); ++x)
                n += img.pixelColor(x, y) == fill;
            return n;
        };
        a.direction = width_at(box.top() + 1) < width_at(box.bottom() - 1) ? QStringLiteral("up")
                                                                           : QStringLiteral("down");
        return a;
    }

    // Clicks a data cell of the grid.
    void click_cell(int row, int section)
    {
        QAbstractItemView *v = grid();
        const QRect r = v->visualRect(v->model()->index(row - 1, section));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }
};

} // namespace

class TestUDatawindow : public QObject {
    Q_OBJECT

    GridDatabase m_db;
    QStringList m_boxes;
    QList<MessageBoxCall> m_calls;
    QList<int> m_answers;
    std::function<void()> m_during_box;

    void answer(const QList<int> &answers)
    {
        m_answers = answers;
        m_boxes.clear();
        m_calls.clear();
    }

private slots:
    void init()
    {
        QVERIFY(m_db.open());
        answer({});
        m_during_box = nullptr;
        set_message_box_responder([this](const MessageBoxCall &call) {
            m_boxes << call.title + QLatin1Char('|') + call.text;
            m_calls << call;
            if (m_during_box)
                m_during_box();
            return m_answers.isEmpty() ? 1 : m_answers.takeFirst();
        });
    }
    void cleanup()
    {
        set_message_box_responder({});
        g_datawindow.clear();
    }

    // The list's first column is a hidden counter: typing goes into the first column the
    // user can type into, whichever column was current before.
    void add_appends_a_current_row_with_focus()
    {
        Sheet s;
        s.click_cell(2, 1);
        QCOMPARE(s.dw_1->get_column_name(), u"sl"_qs);
        QVERIFY(trigger_event(s.dw_1, "user_tianjia"));
        QCOMPARE(s.dw_1->row_count(), 4);
        QCOMPARE(s.dw_1->get_row(), 4);
        QCOMPARE(s.dw_1->get_column_name(), u"zy"_qs);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QVERIFY(s.dw_1->isAncestorOf(editor));
        QTest::keyClicks(editor, u"D7"_qs);
        QCOMPARE(s.dw_1->accept_text(), 1);
        QCOMPARE(s.dw_1->get_item_string(4, u"zy"_qs), u"D7"_qs);
        QCOMPARE(s.dw_1->store()->get_item_status(4, 0), ItemStatus::NewModified);
        QVERIFY(s.dw_1->store()->is_null(4, QStringLiteral("sl")));
        QVERIFY(m_boxes.isEmpty());
    }

    void delete_protocol_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("left");
        const QString ask = u"提示|您确认要删除指定行的数据吗？"_qs;
        QTest::newRow("empty list") << "empty" << 1 << QStringList() << QStringList();
        QTest::newRow("no current row") << "no current" << 1
                                        << QStringList{u"提示信息|请选择将要删除的数据行!"_qs}
                                        << QStringList{QString()};
        QTest::newRow("answered no") << "row 2" << 2 << QStringList{ask}
                                     << QStringList{u"乙"_qs, u"甲"_qs, u"丙"_qs};
        QTest::newRow("answered yes") << "row 2" << 1 << QStringList{ask}
                                      << QStringList{u"乙"_qs, u"丙"_qs};
    }
    void delete_protocol()
    {
        QFETCH(QString, state);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, left);
        Sheet s;
        if (state == QLatin1String("empty")) {
            s.dw_1->reset();
        } else if (state == QLatin1String("no current")) {
            s.dw_1->reset();
            s.dw_1->store()->insert_row(0);
            QCOMPARE(s.dw_1->get_row(), 0);
        } else {
            QCOMPARE(s.dw_1->set_row(2), 1);
        }
        this->answer({answer});
        QVERIFY(trigger_event(s.dw_1, "user_shanchu"));
        QCOMPARE(m_boxes, boxes);
        if (!m_calls.isEmpty() && boxes.value(0) == u"提示|您确认要删除指定行的数据吗？"_qs) {
            QCOMPARE(m_calls.first().buttons, MsgButtons::YesNo);
            QCOMPARE(m_calls.first().default_button, 2);
        }
        QCOMPARE(s.column(), left);
        // The database row goes only with the next save.
        QCOMPARE(m_db.stored(), (QStringList{u"乙"_qs, u"甲"_qs, u"丙"_qs}));
    }

    // Nothing changed: no statement, no message, no unit of work left behind.
    void save_with_nothing_changed_does_nothing()
    {
        Sheet s;
        int statements = 0;
        connect(s.dw_1->store(), &ListStore::sql_preview, this, [&] { ++statements; });
        QVERIFY(trigger_event(s.dw_1, "user_cunchu"));
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(statements, 0);
        QCOMPARE(sqlca.unit_depth(), 0);
    }

    void save_with_deletes_only()
    {
        Sheet s;
        s.dw_1->set_row(1);
        QVERIFY(trigger_event(s.dw_1, "user_shanchu"));
        answer({});
        QVERIFY(trigger_event(s.dw_1, "user_cunchu"));
        QCOMPARE(m_boxes, QStringList{u"提示|成功保存"_qs});
        QCOMPARE(s.dw_1->deleted_count(), 0);
        QCOMPARE(m_db.stored(), (QStringList{u"甲"_qs, u"丙"_qs}));
    }

    // Rows in the file after it is opened again; the new row has its counter key.
    void save_success_is_durable()
    {
        Sheet s;
        QVERIFY(trigger_event(s.dw_1, "user_tianjia"));
        QCOMPARE(s.dw_1->set_item(4, QStringLiteral("zy"), u"丁"_qs), 1);
        QCOMPARE(s.dw_1->set_item(1, QStringLiteral("sl"), 20), 1);
        QVERIFY(trigger_event(s.dw_1, "user_cunchu"));
        QCOMPARE(m_boxes, QStringList{u"提示|成功保存"_qs});
        QCOMPARE(s.dw_1->modified_count(), 0);
        QCOMPARE(s.dw_1->get_item_number(4, QStringLiteral("id")), 4.0);
        sqlca.disconnect();
        QCOMPARE(m_db.stored(), (QStringList{u"乙"_qs, u"甲"_qs, u"丙"_qs, u"丁"_qs}));
        QCOMPARE(m_db.stored(QStringLiteral("sl")), (QStringList{u"20"_qs, u"1"_qs, u"3"_qs, u"-"_qs}));
    }

    // A failing update: the warning first, then this save's statements undone; the list keeps
    // its rows and their changed state, no database-error box shows, and a corrected save
    // goes through.
    void save_failure_keeps_the_rows()
    {
        Sheet s;
        QCOMPARE(s.dw_1->set_item(1, QStringLiteral("sl"), 20), 1);
        QVERIFY(trigger_event(s.dw_1, "user_tianjia"));
        QCOMPARE(s.dw_1->set_item(4, QStringLiteral("zy"), u"甲"_qs), 1);   // not unique
        int depth_during_box = -1;
        m_during_box = [&] { depth_during_box = sqlca.unit_depth(); };
        QVERIFY(trigger_event(s.dw_1, "user_cunchu"));
        QCOMPARE(m_boxes, QStringList{u"警告|存储失败! ,请检查输入的关键数据是否正确\nUNIQUE constraint failed: t_zy.zy"_qs});
        QCOMPARE(depth_during_box, 0);   // no lock is held while the user reads the box
        QCOMPARE(sqlca.unit_depth(), 0);
        QCOMPARE(s.dw_1->row_count(), 4);
        QCOMPARE(s.dw_1->modified_count(), 2);
        QCOMPARE(m_db.stored(QStringLiteral("sl")), (QStringList{u"2"_qs, u"1"_qs, u"3"_qs}));

        m_during_box = nullptr;
        answer({});
        QCOMPARE(s.dw_1->set_item(4, QStringLiteral("zy"), u"丁"_qs), 1);
        QVERIFY(trigger_event(s.dw_1, "user_cunchu"));
        QCOMPARE(m_boxes, QStringList{u"提示|成功保存"_qs});
        QCOMPARE(m_db.stored(QStringLiteral("sl")), (QStringList{u"20"_qs, u"1"_qs, u"3"_qs, u"-"_qs}));
    }

    // Another copy of the program changed or deleted the row since it was read: the warning
    // says so on its first line, not that the input was wrong, and the edit stays for a
    // second look.
    void row_changed_in_another_copy_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("values_checked");
        QTest::newRow("deleted") << "DELETE FROM t_zy WHERE zy = '乙'" << false;
        QTest::newRow("changed, the list checks what it read") << "UPDATE t_zy SET sl = 7 WHERE zy = '乙'" << true;
    }
    void row_changed_in_another_copy()
    {
        QFETCH(QString, other);
        QFETCH(bool, values_checked);
        Sheet s;
        if (values_checked) {
            ListDef def = s.dw_1->store()->definition();
            def.where_rule = WhereRule::KeyAndModified;
            s.dw_1->store()->set_definition(def);
            QCOMPARE(s.dw_1->retrieve(), 3);
        }
        {
            Transaction copy;
            QVERIFY(copy.connect(m_db.path));
            QVERIFY(copy.exec(other));
        }
        QCOMPARE(s.dw_1->get_item_string(1, QStringLiteral("zy")), u"乙"_qs);
        QCOMPARE(s.dw_1->set_item(1, QStringLiteral("sl"), 20), 1);
        QVERIFY(trigger_event(s.dw_1, "user_cunchu"));
        QCOMPARE(m_boxes, QStringList{u"警告|存储失败! 该行已被其他用户或另一个程序更改或删除，请刷新后重新修改。"_qs});
        QCOMPARE(s.dw_1->modified_count(), 1);
        QVERIFY(!m_db.stored(QStringLiteral("sl")).contains(u"20"_qs));
    }

    // A failed save inside a larger action undoes its own statements only.
    void save_failure_keeps_the_actions_other_work()
    {
        Sheet s;
        QVERIFY(trigger_event(s.dw_1, "user_tianjia"));
        QCOMPARE(s.dw_1->set_item(4, QStringLiteral("zy"), u"乙"_qs), 1);
        {
            UnitOfWork action(sqlca);
            QVERIFY(sqlca.exec(QStringLiteral("INSERT INTO t_zy (zy) VALUES ('戊')")));
            QVERIFY(trigger_event(s.dw_1, "user_cunchu"));
            QVERIFY(action.finish());
        }
        QCOMPARE(m_boxes, QStringList{u"警告|存储失败! ,请检查输入的关键数据是否正确\nUNIQUE constraint failed: t_zy.zy"_qs});
        QCOMPARE(m_db.stored(), (QStringList{u"乙"_qs, u"甲"_qs, u"丙"_qs, u"戊"_qs}));
    }

    // The update goes through but the COMMIT fails: a failed save, not "成功保存".
    void a_failing_commit_is_a_failed_save()
    {
        QVERIFY(sqlca.exec(QStringLiteral("PRAGMA foreign_keys=ON")));
        Sheet s;
        QCOMPARE(s.dw_1->set_item(1, QStringLiteral("lx"), u"9"_qs), 1);   // no such kind
        QVERIFY(trigger_event(s.dw_1, "user_cunchu"));
        QCOMPARE(m_boxes, QStringList{u"警告|存储失败! ,请检查输入的关键数据是否正确\nFOREIGN KEY constraint failed"_qs});
        QCOMPARE(s.dw_1->modified_count(), 1);
        QCOMPARE(m_db.stored(QStringLiteral("lx")), (QStringList{u"2"_qs, u"1"_qs, u"-"_qs}));
        // Corrected, it saves.
        answer({});
        QCOMPARE(s.dw_1->set_item(1, QStringLiteral("lx"), u"1"_qs), 1);
        QVERIFY(trigger_event(s.dw_1, "user_cunchu"));
        QCOMPARE(m_boxes, QStringList{u"提示|成功保存"_qs});
        QCOMPARE(m_db.stored(QStringLiteral("lx")), (QStringList{u"1"_qs, u"1"_qs, u"-"_qs}));
    }

    // Discard retrieves again with the arguments the list was last retrieved with.
    void discard_reuses_the_last_arguments()
    {
        Sheet s("d_grid_zy_range", {2});
        QCOMPARE(s.column(), (QStringList{u"乙"_qs, u"丙"_qs}));
        QCOMPARE(s.dw_1->set_item(1, QStringLiteral("zy"), u"改"_qs), 1);
        s.dw_1->insert_row(0);
        QVERIFY(trigger_event(s.dw_1, "user_fangqi"));
        QCOMPARE(s.column(), (QStringList{u"乙"_qs, u"丙"_qs}));
        QCOMPARE(s.dw_1->modified_count(), 0);
        QVERIFY(m_boxes.isEmpty());
    }

    // A retrieve that fails says so once, with the database's text.
    void a_failing_retrieve_shows_one_box()
    {
        Sheet s;
        QVERIFY(sqlca.exec(QStringLiteral("DROP TABLE t_zy")));
        QVERIFY(trigger_event(s.dw_1, "user_fangqi"));
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(m_boxes.first().startsWith(u"错误|"_qs));
        QVERIFY(m_boxes.first().contains(u"t_zy"_qs));
    }

    // Three clicks on one header text, then one on another: the order and the arrow the
    // user sees at the right end of the sorted column, pointing up, then down.
    void header_click_sorts()
    {
        Sheet s;
        s.dw_1->select_row(2, true);
        QCOMPARE(s.arrow().direction, QString());
        const QList<std::tuple<QString, QStringList, QString>> steps = {
            {u"sl_t"_qs, {u"1"_qs, u"2"_qs, u"3"_qs}, u"up"_qs},
            {u"sl_t"_qs, {u"3"_qs, u"2"_qs, u"1"_qs}, u"down"_qs},
            {u"sl_t"_qs, {u"1"_qs, u"2"_qs, u"3"_qs}, u"up"_qs},
            // NULL first.
            {u"je_t"_qs, {u"3"_qs, u"1"_qs, u"2"_qs}, u"up"_qs},
            // Chinese by pinyin: 丙 (bing), 甲 (jia), 乙 (yi); not by code point (丙 乙 甲).
            {u"zy_t"_qs, {u"3"_qs, u"1"_qs, u"2"_qs}, u"up"_qs},
            {u"zy_t"_qs, {u"2"_qs, u"1"_qs, u"3"_qs}, u"down"_qs},
            // Dates by date.
            {u"rq_t"_qs, {u"3"_qs, u"1"_qs, u"2"_qs}, u"up"_qs},
        };
        for (const auto &[header, order, direction] : steps) {
            s.click_header(header);
            QCOMPARE(s.column("sl"), order);
            const Sheet::Arrow a = s.arrow();
            QCOMPARE(a.direction, direction);
            QCOMPARE(a.count, 1);
            // Inside the header, at the right end of the sorted column.
            const QString column = header.left(header.size() - 2);
            const int right = s.column_right(column);
            QVERIFY2(a.box.right() <= right + 2 && a.box.left() >= right - 30,
                     qPrintable(QStringLiteral("%1: arrow %2..%3, column ends at %4")
                                    .arg(column).arg(a.box.left()).arg(a.box.right()).arg(right)));
            QVERIFY(s.header_rect().contains(a.box));
        }
        QCOMPARE(s.dw_1->i_str_oldcol, u"rq"_qs);
        QVERIFY(!s.dw_1->is_selected(1) && !s.dw_1->is_selected(2) && !s.dw_1->is_selected(3));
        QCOMPARE(g_datawindow.data(), s.dw_1);
    }

    // Header objects without a text (a picture in the header, the arrow itself) do not sort;
    // the list still becomes the command target.
    void header_objects_without_text_do_not_sort()
    {
        Sheet s;
        QCOMPARE(s.dw_1->modify(QStringLiteral(
                     "create bitmap(band=header filename=\"Help!\" x=\"1320\" y=\"4\" height=\"60\" "
                     "width=\"60\" border=\"0\" name=p_logo visible=\"1\")")),
                 QString());
        s.click_header(u"p_logo"_qs);
        QCOMPARE(s.column("sl"), (QStringList{u"2"_qs, u"1"_qs, u"3"_qs}));
        QCOMPARE(s.arrow().direction, QString());
        QVERIFY(s.dw_1->i_str_oldcol.isEmpty());
        QCOMPARE(g_datawindow.data(), s.dw_1);

        s.click_header(u"sl_t"_qs);
        QCOMPARE(s.column("sl"), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
        // A click on the arrow names the arrow: the order and the arrow stay.
        s.click_foreground(u"p_sort"_qs);
        QCOMPARE(s.column("sl"), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
        QCOMPARE(s.arrow().direction, u"up"_qs);
    }

    // A data row: no sort, no deselection; the list becomes the command target.
    void a_click_on_a_row_sets_the_target_only()
    {
        Sheet s;
        s.dw_1->select_row(2, true);
        QVERIFY(g_datawindow.isNull());
        s.click_cell(3, 1);
        QCOMPARE(g_datawindow.data(), s.dw_1);
        QCOMPARE(s.column(), (QStringList{u"乙"_qs, u"甲"_qs, u"丙"_qs}));
        QVERIFY(s.dw_1->is_selected(2));
        QCOMPARE(s.dw_1->describe(QStringLiteral("p_sort.filename")), QStringLiteral("!"));
        QVERIFY(s.dw_1->i_str_oldcol.isEmpty());
    }

    void enter_moves_as_tab()
    {
        Sheet s;
        s.dw_1->setFocus();
        QCOMPARE(s.dw_1->set_row(1), 1);
        QCOMPARE(s.dw_1->set_column(QStringLiteral("zy")), 1);
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(s.dw_1->get_column_name(), u"sl"_qs);
        QCOMPARE(s.dw_1->get_row(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(s.dw_1->get_column_name(), u"je"_qs);
    }

    // The command buttons act on the list clicked last, whichever sheet it stands on.
    void toolbar_buttons_act_on_the_clicked_list()
    {
        std::unique_ptr<MenuItem> menu = create_m_main({});
        Sheet first;
        Sheet second("d_grid_zy_range", {3});
        second.click_cell(1, 1);
        QCOMPARE(g_datawindow.data(), second.dw_1);
        auto click = [&](const char *item) { menu->find(QString::fromLatin1(item))->clicked(); };

        click("m_com1");
        QCOMPARE(second.dw_1->row_count(), 2);
        QCOMPARE(first.dw_1->row_count(), 3);
        QCOMPARE(second.dw_1->set_item(2, QStringLiteral("zy"), u"丁"_qs), 1);
        QCOMPARE(second.dw_1->set_item(2, QStringLiteral("sl"), 4), 1);
        click("m_com3");
        QCOMPARE(m_boxes, QStringList{u"提示|成功保存"_qs});
        QCOMPARE(m_db.stored(), (QStringList{u"乙"_qs, u"甲"_qs, u"丙"_qs, u"丁"_qs}));

        // 删除 asks first, then the list asks its own question.
        answer({1, 1});
        second.dw_1->set_row(1);
        click("m_com2");
        QCOMPARE(m_boxes, (QStringList{u"提示|您确实要清除指定信息吗"_qs,
                                       u"提示|您确认要删除指定行的数据吗？"_qs}));
        QCOMPARE(second.dw_1->row_count(), 1);
        click("m_com4");   // 刷新 brings it back
        QCOMPARE(second.dw_1->row_count(), 2);

        second.dw_1->modify(QStringLiteral("DataWindow.ReadOnly=Yes"));
        click("m_com12");
        QVERIFY(!second.dw_1->is_read_only());

        const QString book = m_db.dir.filePath(QStringLiteral("out.xlsx"));
        set_save_file_responder([&](const SaveFileCall &, QString &path) {
            path = book;
            return 1;
        });
        answer({2, 2, 2});
        click("m_com7");
        set_save_file_responder({});
        QVERIFY(QFile::exists(book));

        // A click on the first list moves the target there.
        first.click_cell(2, 1);
        answer({});
        click("m_com1");
        QCOMPARE(first.dw_1->row_count(), 4);
        QCOMPARE(second.dw_1->row_count(), 2);
    }

    // The events a list declares without a script, and one it does not declare.
    void declared_events()
    {
        Sheet s;
        QVERIFY(trigger_event(s.dw_1, "user_qian"));
        QVERIFY(trigger_event(s.dw_1, "user_hou"));
        QVERIFY(!trigger_event(s.dw_1, "user_xiugai"));
        QVERIFY(m_boxes.isEmpty());
    }
};

TUVO_TEST(TestUDatawindow);
#include "tst_u_datawindow.moc"
