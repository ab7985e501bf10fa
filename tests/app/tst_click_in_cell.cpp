/*
 * Checks that a click inside a list cell being edited only moves the caret. Each data row names a
 * menu item and the window it opens, seed statements, an optional step before the typing, and the
 * list and column to type into. The test types at the end of the value, clicks near the cell's
 * left edge, and types again. It then checks the editor's text, the row's value after Tab, the
 * highlighted row and that no box appeared. Where a save button is named, it also checks what the
 * database holds. start seeds a new file and logs in as operator 0001 for each case, and cleanup
 * ends the session after it.
 */
#include "session_fixture.h"
#include "test_registry.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>

// A click inside the cell being edited moves the caret and nothing more: on every list whose
// click highlights its row, what was typed before the click and after it is all in the cell
// when the user leaves it, and all of it is stored.
class TestClickInCell : public QObject {
    Q_OBJECT

    testkit::SessionFixture s;

    // The operator may use the items the rows open; `seed` runs before the log-in.
    bool start(const QStringList &seed)
    {
        // A new file for each case, numbered by the fixture's counter, so seeds of earlier rows
        // never meet.
        if (!s.start_database())
            return false;
        // Operator 0001 may use every menu item any data row opens; the operator's rows and then
        // the seed run in one list, all before the log-in.
        const QStringList user = testkit::operator_with_items(
            QStringLiteral("张工"), {"m_ywbl", "m_yfgl", "m_ysgl", "m_8", "m_xmhs", "m_yfcx", "m_qyyfcx"});
        if (!testkit::exec_all(user + seed))
            return false;
        QMainWindow *frame = testkit::log_in(QStringLiteral("0001"), QStringLiteral("1"));
        // Resized only when the log-in gave a frame; a null frame makes start return false.
        if (frame)
            frame->resize(1400, 900);
        return frame != nullptr;
    }

    // A step before the typing: a click on a button ("cb_1") or on row 1 of a list's column
    // ("dw_2.xmmc").
    void prepare(QWidget *w, const QString &step)
    {
        // A step without a dot names a button, found by object name anywhere under the window and
        // clicked at the button itself, not routed through the window as SessionFixture::click
        // does.
        if (!step.contains(QLatin1Char('.'))) {
            auto *b = w->findChild<QAbstractButton *>(step);
            QVERIFY2(b, qPrintable(step));
            QTest::mouseClick(b, Qt::LeftButton);
            testkit::settle();
            return;
        }
        // "dw_2.xmmc" splits at the dot into the list "dw_2" and the column "xmmc", and row 1 of
        // that column is clicked before the typing starts in the row's own list.
        auto *list = w->findChild<ListControl *>(step.section(QLatin1Char('.'), 0, 0));
        QVERIFY2(list, qPrintable(step));
        testkit::SessionFixture::click_cell(list, 1, step.section(QLatin1Char('.'), 1));
    }

private slots:
    // Windows and the connection of each case go, so the next start opens on a fresh file with
    // nothing left over.
    void cleanup() { testkit::end_session(); }

    // For text rows the cell shows 乙工程. "abc" typed after End gives 乙工程abc, the click at the left
    // edge puts the caret before the first character, and "Z" there gives Z乙工程abc, the expected
    // value and what the save must store.
    void typing_around_a_click_is_kept_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("seed");
        QTest::addColumn<QString>("before");    // a step before the typing, or none
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("first");     // typed at the end of the value
        QTest::addColumn<QString>("second");    // typed after the click near the left edge
        QTest::addColumn<QString>("value");     // the cell's value after Tab
        QTest::addColumn<QString>("save");      // the button that saves the list, or none
        QTest::addColumn<QString>("read");      // and what it stored
        QTest::addColumn<QString>("stored");

        const QString project = QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('202601', '乙工程')");
        const QString contract = QStringLiteral("INSERT INTO xyxx (xmbh, xybh, xymc, xynr, je, jed) "
                                                "VALUES ('202601', 'C1', '乙工程', '乙工程', 1000, '预算')");
        const QString text = QStringLiteral("Z乙工程abc");
        QTest::newRow("projects") << "m_ywbl" << "w_gcgl" << QStringList{project} << "" << "dw_2" << "xmmc"
                                  << "abc" << "Z" << text << "cb_3" << "SELECT xmmc FROM xmxx" << text;
        QTest::newRow("contract form, name") << "m_ywbl" << "w_gcgl" << QStringList{project, contract}
                                             << "dw_2.xmmc" << "dw_7" << "xymc" << "abc" << "Z" << text
                                             << "cb_22" << "SELECT xymc FROM xyxx" << text;
        QTest::newRow("contract form, content") << "m_ywbl" << "w_gcgl" << QStringList{project, contract}
                                                << "dw_2.xmmc" << "dw_7" << "xynr" << "abc" << "Z" << text
                                                << "cb_22" << "SELECT xynr FROM xyxx" << text;
        // For an amount of 1000, "5" at the end gives 10005 and "2" at the front gives 210005;
        // quote(je) shows the stored real as 210005.0.
        QTest::newRow("contract form, amount") << "m_ywbl" << "w_gcgl" << QStringList{project, contract}
                                               << "dw_2.xmmc" << "dw_7" << "je" << "5" << "2" << "210005"
                                               << "cb_22" << "SELECT quote(je) FROM xyxx" << "210005.0";
        // Name and amount rows for both rkyf and xsys, seeded with one row of amount 1000. payable
        // picks the menu item, the window and the row name's prefix.
        for (const char *table : {"rkyf", "xsys"}) {
            const bool payable = QLatin1String(table) == QLatin1String("rkyf");
            const QString item = payable ? QStringLiteral("m_yfgl") : QStringLiteral("m_ysgl");
            const QString window = payable ? QStringLiteral("w_wl_cgyf") : QStringLiteral("w_wl_xsys");
            const QStringList seed{QStringLiteral("INSERT INTO %1 VALUES ('X1', '乙工程', 1000, NULL, '2026-12-01')")
                                       .arg(QLatin1String(table))};
            const QString name = payable ? QStringLiteral("应付") : QStringLiteral("应收");
            QTest::newRow(qPrintable(name + QStringLiteral(", name")))
                << item << window << seed << "" << "dw_2" << "gysmc" << "abc" << "Z" << text << "cb_3"
                << QStringLiteral("SELECT gysmc FROM %1").arg(QLatin1String(table)) << text;
            QTest::newRow(qPrintable(name + QStringLiteral(", amount")))
                << item << window << seed << "" << "dw_2" << "ysje" << "5" << "2" << "210005" << "cb_3"
                << QStringLiteral("SELECT quote(ysje) FROM %1").arg(QLatin1String(table)) << "210005.0";
        }
        // Lists whose typing is only shown.
        QTest::newRow("stock list") << "m_8" << "w_sbss_kctj"
                                    << QStringList{QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥')"),
                                                   QStringLiteral("INSERT INTO bp_store_info (store_id, store_name) VALUES ('01', '一号库')"),
                                                   QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_count, dev_dj) VALUES (1, '01', 5, 3)")}
                                    << "" << "dw_1" << "bp_dev_store_dev_num" << "12" << "3" << "312" << "" << "" << "";
        // Rows with an empty save end after the checks on the list, before anything is stored.
        QTest::newRow("project accounting") << "m_xmhs" << "w_tj_xm" << QStringList{project} << "" << "dw_2"
                                            << "xmmc" << "abc" << "Z" << text << "" << "" << "";
        // cb_1 is clicked before the typing; the test then expects exactly one row in dw_1.
        QTest::newRow("project payables query")
            << "m_yfcx" << "w_cx_yf"
            << QStringList{project, contract,
                           QStringLiteral("INSERT INTO yftz (xmbh, xybh, sm, yfje) VALUES ('202601', 'C1', '乙工程', 1000)")}
            << "cb_1" << "dw_1" << "sm" << "abc" << "Z" << text << "" << "" << "";
        QTest::newRow("company payables query")
            << "m_qyyfcx" << "w_cx_yf_qy"
            << QStringList{QStringLiteral("INSERT INTO rkyf VALUES ('X1', '乙工程', 1000, NULL, '2026-12-01')")}
            << "cb_1" << "dw_1" << "gysmc" << "abc" << "Z" << text << "" << "" << "";
    }
    void typing_around_a_click_is_kept()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QStringList, seed);
        QFETCH(QString, before);
        QFETCH(QString, list);
        QFETCH(QString, column);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, value);
        QFETCH(QString, save);
        QFETCH(QString, read);
        QFETCH(QString, stored);
        // Each case starts on its own file, seeded with this row's statements, before its window
        // is opened.
        QVERIFY(start(seed));
        // Null when the item is hidden for the operator or the window opened under another name,
        // and the case fails here.
        auto *w = testkit::SessionFixture::open_from_menu<QWidget>(qPrintable(item), qPrintable(window));
        QVERIFY(w);
        if (!before.isEmpty())
            prepare(w, before);
        auto *l = w->findChild<ListControl *>(list);
        QVERIFY(l);
        // Exactly one row, since the cell clicked and the value read back are row 1's.
        QCOMPARE(l->row_count(), 1);
        testkit::SessionFixture::click_cell(l, 1, column);
        // The cell click must leave focus on an editor inside the list; that editor gets every
        // later key and the inner click.
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && l->isAncestorOf(editor));
        // End puts the caret after the shown value, so first is appended.
        QTest::keyClick(editor, Qt::Key_End);
        testkit::SessionFixture::type_text(editor, first);
        // Near the cell's left edge, where the text begins.
        auto *area = qobject_cast<QAbstractScrollArea *>(editor);
        // An editor that is a scroll area, such as a text edit, draws its text in its viewport, so
        // the click goes there; a line edit takes it itself.
        QWidget *face = area ? area->viewport() : editor;
        // x = 2 lies before the first character, so the caret moves to the start; y is the middle
        // of the face.
        QTest::mouseClick(face, Qt::LeftButton, {}, QPoint(2, face->height() / 2));
        testkit::settle();
        // The inner click must neither move focus nor end the edit.
        QCOMPARE(QApplication::focusWidget(), editor);
        testkit::SessionFixture::type_text(editor, second);
        // Both parts in the editor: first at the end and second at the front.
        QCOMPARE(l->get_text(), value);
        // Tab leaves the cell, so the text is taken into the row; get_item then reads the row's
        // value, not the editor's.
        QTest::keyClick(editor, Qt::Key_Tab);
        testkit::settle();
        QCOMPARE(l->get_item(1, column).toString(), value);
        // Row 1 is the only row highlighted, and no box appeared at any step.
        QCOMPARE(testkit::SessionFixture::highlighted(l), QList<int>{1});
        QCOMPARE(s.box_texts(), QStringList());
        if (save.isEmpty())
            return;
        auto *b = w->findChild<QAbstractButton *>(save);
        QVERIFY(b);
        // The fixture's click reaches the window first, as a user's does; rows then reads the
        // table through a connection of its own.
        s.click(b);
        QCOMPARE(s.rows(read), QStringList{stored});
    }

    // Escape puts the stored value back into the open cell, though the editor holds it already
    // as the value it was given: Tab then leaves the row as it was, and so does a save.
    void escape_puts_back_the_stored_value()
    {
        QVERIFY(start({QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('202601', '乙工程')")}));
        auto *w = testkit::SessionFixture::open_from_menu<QWidget>("m_ywbl", "w_gcgl");
        QVERIFY(w);
        auto *l = w->findChild<ListControl *>(QStringLiteral("dw_2"));
        QVERIFY(l);
        testkit::SessionFixture::click_cell(l, 1, QStringLiteral("xmmc"));
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && l->isAncestorOf(editor));
        QTest::keyClick(editor, Qt::Key_End);
        testkit::SessionFixture::type_text(editor, QStringLiteral("abc"));
        // The typing is in the editor before Escape.
        QCOMPARE(l->get_text(), QStringLiteral("乙工程abc"));
        // Escape restores the stored text while the same editor keeps focus.
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), editor);
        QCOMPARE(l->get_text(), QStringLiteral("乙工程"));
        // Tab after Escape leaves 乙工程 in the row.
        QTest::keyClick(editor, Qt::Key_Tab);
        testkit::settle();
        QCOMPARE(l->get_item(1, QStringLiteral("xmmc")).toString(), QStringLiteral("乙工程"));
        s.click(w->findChild<QAbstractButton *>(QStringLiteral("cb_3")));
        // The stored bytes are compared as upper-case hex against the UTF-8 bytes of 乙工程, so any
        // difference in the stored text, even one that does not show, fails the check.
        QCOMPARE(s.rows(QStringLiteral("SELECT hex(xmmc) FROM xmxx")),
                 QStringList{QString::fromLatin1(QStringLiteral("乙工程").toUtf8().toHex().toUpper())});
    }

    // A click inside the stock list's open cell leaves a number half typed as it is: it is
    // not taken (and refused) before the user leaves the cell.
    void stock_list_click_inside_keeps_half_typed_number()
    {
        QVERIFY(start({QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥')"),
                       QStringLiteral("INSERT INTO bp_store_info (store_id, store_name) VALUES ('01', '一号库')"),
                       QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_count, dev_dj) VALUES (1, '01', 5, 3)")}));
        auto *w = testkit::SessionFixture::open_from_menu<QWidget>("m_8", "w_sbss_kctj");
        QVERIFY(w);
        auto *l = w->findChild<ListControl *>(QStringLiteral("dw_1"));
        QVERIFY(l);
        QCOMPARE(l->row_count(), 1);
        testkit::SessionFixture::click_cell(l, 1, QStringLiteral("bp_dev_store_dev_num"));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor && l->isAncestorOf(editor));
        // Selecting all first makes the typing replace the shown count with "1-", which is not a
        // whole number.
        editor->selectAll();
        testkit::SessionFixture::type_text(editor, QStringLiteral("1-"));
        QCOMPARE(editor->text(), QStringLiteral("1-"));
        // The click lands at x = 2 on the line edit itself.
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(2, editor->height() / 2));
        testkit::settle();
        // The click did not take the half-typed "1-", so nothing refused it; on failure the
        // message lists each box shown.
        QVERIFY2(s.box_texts().isEmpty(), qPrintable(s.box_texts().join(QLatin1Char('\n'))));
        QCOMPARE(QApplication::focusWidget(), editor);
        QCOMPARE(editor->text(), QStringLiteral("1-"));
        QCOMPARE(testkit::SessionFixture::highlighted(l), QList<int>{1});
        // Escape ends the edit with the unfinished text before cleanup closes the window.
        QTest::keyClick(editor, Qt::Key_Escape);
    }
};

TUVO_TEST(TestClickInCell);
#include "tst_click_in_cell.moc"
