/*
 * Drives a ListControl with real mouse and key events against the ViewDatabase fixture, and checks
 * what it shows and which events it raises. It also checks how typed values are accepted, refused
 * or dropped, and how forms, sorting, horizontal scrolling and screen-reader access behave. Every
 * test builds its list through make(), which opens the database with a row count, retrieves, shows
 * and activates the window, because the editing tests depend on real keyboard focus. The helpers
 * turn the list's one-based row numbers and column names into model indexes and screen points, so
 * tests use the list's own numbering. init() turns one view warning into a failure for every test,
 * and cleanup() destroys the list after each one.
 */
#include "dwview_fixture.h"
#include "test_registry.h"

#include "dw/list_control.h"
#include "dw/list_form.h"
#include "dw/list_header.h"
#include "dw/list_model.h"
#include "fonts.h"
#include "units.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace {

// One recorded clicked_event: the row it reported (0 for header, summary and empty-area clicks)
// and the object name passed with it.
struct Event {
    int row;
    QString dwo;
};

// A list whose name column hides what is typed.
class SecretList : public ListControl {
public:
    // Gives a QLineEdit opened on the "name" column password echo and any other column normal
    // echo; editors_can_be_adjusted_by_the_list checks both cases.
    void editor_opened(QWidget *editor, int, const QString &column) override
    {
        // Editors that are not line edits, such as the drop-down combo, make qobject_cast return
        // null and are left as they are.
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setEchoMode(column == QLatin1String("name") ? QLineEdit::Password
                                                              : QLineEdit::Normal);
    }
};

// A list with the user events the command toolbar sends.
class SavingList : public ListControl {
    Q_OBJECT
public:
    // Counts calls to user_cunchu; user_events_by_name expects 1 after one trigger_event.
    int saved = 0;
public slots:
    // Declared under public slots in a Q_OBJECT class, so it is listed in the meta-object under
    // this exact name; user_events_by_name expects trigger_event to reach it by that name.
    void user_cunchu() { ++saved; }
};

} // namespace

// Each private slot is one test, run in its own fresh list; the *_data slots feed rows to the test
// of the same name without the suffix.
class TestListControl : public QObject {
    Q_OBJECT

    ViewDatabase m_db;
    // Sole owner of the list under test. Tests that put it into a window must set its parent back
    // to null before deleting that window, or release it, so it is never deleted twice.
    std::unique_ptr<ListControl> m_list;

    // Returns null when the database cannot be opened or the window is never exposed or activated,
    // so callers wrap it in QVERIFY. A list passed in is adopted by m_list; otherwise a plain
    // ListControl is built.
    ListControl *make(const QString &dataobject = QStringLiteral("d_view_item"), int rows = 3,
                      ListControl *list = nullptr)
    {
        // rows sets how many item rows the fixture holds; most tests use 3 and
        // many_rows_scroll_to_the_last uses 100000.
        if (!m_db.open(rows))
            return nullptr;
        // Resetting first destroys any earlier list, and with it the connections to lambdas that
        // captured a finished test's locals.
        m_list.reset(list ? list : new ListControl);
        m_list->set_dataobject(dataobject);
        // The transaction object has to be set before retrieve(), which reads the rows through it.
        m_list->set_trans_object(&m_db.sqlca);
        m_list->retrieve();
        m_list->resize(760, 320);
        m_list->show();
        // QApplication::focusWidget(), which the editing helpers rely on, only tracks the active
        // window, so the test waits for exposure and then activation before giving the list focus.
        if (!QTest::qWaitForWindowExposed(m_list.get()))
            return nullptr;
        m_list->activateWindow();
        if (!QTest::qWaitForWindowActive(m_list.get()))
            return nullptr;
        m_list->set_focus();
        return m_list.get();
    }
    // The grid is the list's QTableView child; for a free-form data object it exists but is
    // hidden.
    QTableView *grid() const { return m_list->findChild<QTableView *>(); }
    // Turns a one-based list row and a column name into a model index. For example, cell(2,
    // "name") is index(1, section_of("name")). A column with no grid section, such as the hidden
    // counter, gives section -1 and an invalid index.
    QModelIndex cell(int row, const QString &column) const
    {
        const auto *m = qobject_cast<const ListModel *>(grid()->model());
        const int section = m->section_of(column);
        return section < 0 ? QModelIndex() : m->index(row - 1, section);
    }
    // Clicks where a user would: on the editor when the cell already has one, otherwise at the
    // centre of the cell's rectangle in the viewport.
    void click_cell(int row, const QString &column)
    {
        const QModelIndex i = cell(row, column);
        QVERIFY(i.isValid());
        // The cell being edited is covered by its editor.
        if (QWidget *ed = grid()->indexWidget(i))
            QTest::mouseClick(ed, Qt::LeftButton, {}, ed->rect().center());
        else
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(i).center());
    }
    // Looks up the header item by object name and maps its layout rectangle through paint_at() to
    // a point in the header viewport; an unknown name gives QPoint(0, 0).
    QPoint header_point(const QString &name) const
    {
        auto *h = static_cast<ListHeader *>(grid()->horizontalHeader());
        for (const ListItem &it : h->items())
            if (it.name == name)
                return item_rect(it, h->paint_at()).center().toPoint();
        return {};
    }
    // Returns the band bar child drawing the given band, or null when the list has none.
    ListBandBar *bar(ListBand band) const
    {
        for (ListBandBar *b : m_list->findChildren<ListBandBar *>())
            if (b->band() == band)
                return b;
        return nullptr;
    }
    // An open cell editor takes focus, so this yields that editor, or null when nothing is being
    // edited or the editor is not a line edit.
    QLineEdit *line_editor() const { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); }
    // Selects everything in the new editor so that the typed text replaces the old value instead
    // of being inserted into it.
    void type_into(int row, const QString &column, const QString &text)
    {
        click_cell(row, column);
        QLineEdit *ed = line_editor();
        QVERIFY(ed);
        ed->selectAll();
        type_text(ed, text);
    }
    // Typed characters, Chinese included, as the keyboard delivers them.
    static void type_text(QWidget *w, const QString &text)
    {
        // Each character goes as a KeyPress with key code 0 and the character as its text. No
        // Qt::Key is needed, so Chinese characters reach the editor through the same path as
        // letters.
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
        }
    }

private slots:
    // Runs once before all tests, so every widget is built with the substituted fonts.
    void initTestCase() { install_font_substitutions(); }
    // An editor reported to a view it does not belong to means the views mix up their edits.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("does not belong to this view"))); }
    // Destroying the list here also disconnects every lambda the test connected, before the locals
    // they captured go out of scope.
    void cleanup() { m_list.reset(); }

    // The model has 8 columns for the shown fields. "kind" shows the display text of its code,
    // price and the computed amount keep two decimals, "rq" shows as yyyy-MM-dd, and the check box
    // gives both a check state and accessible text.
    void cells_show_what_the_list_displays()
    {
        QVERIFY(make());
        const QAbstractItemModel *m = grid()->model();
        // The hidden counter is not a column of the grid; headers name the others.
        QCOMPARE(m->columnCount(), 8);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("编码"));
        QCOMPARE(cell(1, QStringLiteral("kind")).data().toString(), QStringLiteral("材料"));
        QCOMPARE(cell(2, QStringLiteral("kind")).data().toString(), QStringLiteral("人工"));
        QCOMPARE(cell(1, QStringLiteral("price")).data().toString(), QStringLiteral("1.50"));
        QCOMPARE(cell(3, QStringLiteral("rq")).data().toString(), QStringLiteral("2026-12-31"));
        QCOMPARE(cell(3, QStringLiteral("c_amount")).data().toString(), QStringLiteral("9.75"));
        QCOMPARE(cell(1, QStringLiteral("flag")).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("是"));
        QCOMPARE(cell(1, QStringLiteral("flag")).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    // "where" names the click target: "header:<object>", "cell:<row>:<column>", "empty", and
    // anything else is read as "summary:<object>". Header, empty-area and summary clicks report
    // row 0.
    void clicks_report_row_and_object_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("dwo");
        QTest::newRow("header text") << "header:code_t" << 0 << "code_t";
        QTest::newRow("cell") << "cell:2:name" << 2 << "name";
        QTest::newRow("computed cell") << "cell:3:c_amount" << 3 << "c_amount";
        QTest::newRow("below the rows") << "empty" << 0 << "datawindow";
        QTest::newRow("summary text") << "summary:t_1" << 0 << "t_1";
        QTest::newRow("summary compute") << "summary:c_total" << 0 << "c_total";
    }
    // Each click must raise exactly one clicked_event with the expected row and object name.
    void clicks_report_row_and_object()
    {
        QFETCH(QString, where);
        QFETCH(int, row);
        QFETCH(QString, dwo);
        QVERIFY(make());
        QList<Event> clicks;
        connect(m_list.get(), &ListControl::clicked_event,
                [&](int, int, int r, const QString &name, int *) { clicks.append({r, name}); });
        // For example, "cell:3:c_amount" splits into {"cell", "3", "c_amount"}, so row 3 and
        // column c_amount are clicked.
        const QStringList w = where.split(QLatin1Char(':'));
        if (w[0] == QLatin1String("header")) {
            QTest::mouseClick(grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                              header_point(w[1]));
        } else if (w[0] == QLatin1String("cell")) {
            click_cell(w[1].toInt(), w[2]);
        } else if (w[0] == QLatin1String("empty")) {
            // Five pixels above the bottom of the viewport, below the three rows, where the data
            // row expects object "datawindow" and row 0.
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                              QPoint(20, grid()->viewport()->height() - 5));
        } else {
            // The summary band must be shown for its items to be clickable.
            ListBandBar *b = bar(ListBand::Summary);
            QVERIFY(b && b->isVisible());
            QPoint at;
            // If no summary item has that name, at stays at (0, 0) and the click lands on the
            // bar's corner.
            for (const ListItem &it : b->items())
                if (it.name == w[1])
                    at = item_rect(it, b->paint_at()).center().toPoint();
            QTest::mouseClick(b, Qt::LeftButton, {}, at);
        }
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks[0].row, row);
        QCOMPARE(clicks[0].dwo, dwo);
        // Only a click on a row makes it current.
        QCOMPARE(m_list->get_row(), row > 0 ? row : 1);
    }

    // A clicked_event handler that writes 1 into the result blocks the move. The row stays 1 and
    // rowfocuschanged_event never fires.
    void clicked_returning_1_keeps_the_current_row()
    {
        QVERIFY(make());
        QList<int> focus;
        connect(m_list.get(), &ListControl::rowfocuschanged_event, [&](int r) { focus << r; });
        connect(m_list.get(), &ListControl::clicked_event,
                [](int, int, int, const QString &, int *result) { *result = 1; });
        click_cell(3, QStringLiteral("name"));
        QCOMPARE(m_list->get_row(), 1);
        QVERIFY(focus.isEmpty());
    }

    // get_column counts "qty" as column 4. set_column returns 1 and keeps the row, but returns -1
    // for "id", which has no shown column. scroll_to_row returns 1 and keeps the current column.
    void row_and_column_follow_clicks_and_calls()
    {
        QVERIFY(make());
        QList<int> focus;
        QStringList items;
        connect(m_list.get(), &ListControl::rowfocuschanged_event, [&](int r) { focus << r; });
        connect(m_list.get(), &ListControl::itemfocuschanged_event,
                [&](int r, const QString &c) { items << QStringLiteral("%1:%2").arg(r).arg(c); });
        // One click raises rowfocuschanged_event once with the new row and itemfocuschanged_event
        // ending with "row:column".
        click_cell(2, QStringLiteral("qty"));
        QCOMPARE(m_list->get_row(), 2);
        QCOMPARE(m_list->get_column_name(), QStringLiteral("qty"));
        QCOMPARE(m_list->get_column(), 4);
        QCOMPARE(focus, QList<int>{2});
        QCOMPARE(items.last(), QStringLiteral("2:qty"));
        QCOMPARE(m_list->set_column(QStringLiteral("price")), 1);
        QCOMPARE(grid()->currentIndex(), cell(2, QStringLiteral("price")));
        QCOMPARE(m_list->set_column(QStringLiteral("id")), -1); // not shown
        // Moving from row 2 to 3 keeps "price" current, because set_column chose it above.
        QCOMPARE(m_list->scroll_to_row(3), 1);
        QCOMPARE(m_list->get_row(), 3);
        QCOMPARE(grid()->currentIndex(), cell(3, QStringLiteral("price")));
        QCOMPARE(focus.last(), 3);
        // Rows past the end go to the last one, as the windows expect of ScrollToRow.
        QCOMPARE(m_list->scroll_to_row(99), 1);
        QCOMPARE(m_list->get_row(), 3);
    }

    // modify() with a create statement returns an empty string on success. The bitmap then shows
    // inside the header near the right end of the code column, and destroying it by name removes
    // every pixel of it again.
    void foreground_bitmap_is_drawn_over_the_header()
    {
        QVERIFY(make());
        // Grabs the whole control and counts pixels of exactly this colour: zero before the bitmap
        // is created and after it is destroyed, more than ten while it exists.
        auto arrow_pixels = [&] {
            const QImage img = m_list->grab().toImage();
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixelColor(x, y) == QColor(58, 110, 190))
                        ++n;
            return n;
        };
        QCOMPARE(arrow_pixels(), 0);
        QCOMPARE(m_list->modify(QStringLiteral(
                     "create bitmap(band=foreground filename=\".\\sysbmp\\up.bmp\" x=\"340\" y=\"17\""
                     " height=\"65\" width=\"65\" border=\"0\" name=p_sort visible=\"1\")")),
                 QString());
        QVERIFY(arrow_pixels() > 10);
        // Drawn where x and y say: right end of the code column, inside the header.
        const QImage img = m_list->grab().toImage();
        QHeaderView *h = grid()->horizontalHeader();
        // The header's rectangle in the list's coordinates, the same space as the grabbed image.
        const QRect header(h->mapTo(m_list.get(), QPoint()), h->size());
        QPoint first(-1, -1);
        // Row-major scan that stops at the first match, so first is the topmost, then leftmost,
        // pixel of that colour.
        for (int y = 0; y < img.height() && first.x() < 0; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == QColor(58, 110, 190)) {
                    first = QPoint(x, y);
                    break;
                }
        QVERIFY(header.contains(first));
        // Viewport x of the code column's right edge; the bitmap's first pixel must lie between 20
        // pixels before it and 5 pixels after it.
        const int code_right = grid()->columnViewportPosition(0) + grid()->columnWidth(0);
        QVERIFY(first.x() > code_right - 20 && first.x() < code_right + 5);
        m_list->modify(QStringLiteral("destroy p_sort"));
        QCOMPARE(arrow_pixels(), 0);
    }

    // After Return in row 1, code: with enter as tab the next column of the same row ("name")
    // becomes current, while a plain Return moves down to row 2 in the same column.
    void enter_moves_like_tab_where_asked_data()
    {
        QTest::addColumn<bool>("as_tab");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("column");
        QTest::newRow("enter as tab") << true << 1 << "name";
        QTest::newRow("plain enter") << false << 2 << "code";
    }
    void enter_moves_like_tab_where_asked()
    {
        QFETCH(bool, as_tab);
        QFETCH(int, row);
        QFETCH(QString, column);
        QVERIFY(make());
        // Both cases must also store the typed "X1" and leave an editor open on the new cell.
        m_list->set_enter_as_tab(as_tab);
        type_into(1, QStringLiteral("code"), QStringLiteral("X1"));
        QTest::keyClick(line_editor(), Qt::Key_Return);
        QCOMPARE(m_list->get_item_string(1, QStringLiteral("code")), QStringLiteral("X1"));
        QCOMPARE(m_list->get_row(), row);
        QCOMPARE(m_list->get_column_name(), column);
        QVERIFY(line_editor()); // the next cell is being edited
    }

    // qty.taborder=0 takes qty out of the tab sequence, so Tab from name skips to price. Tab from
    // flag, the last tab stop, wraps to code on the next row, and Backtab goes back across the row
    // boundary to flag.
    void tab_follows_the_tab_order()
    {
        QVERIFY(make());
        m_list->modify(QStringLiteral("qty.taborder=0"));
        click_cell(1, QStringLiteral("name"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(m_list->get_column_name(), QStringLiteral("price")); // qty has no tab order
        click_cell(1, QStringLiteral("kind"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(m_list->get_column_name(), QStringLiteral("flag"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(m_list->get_row(), 2);
        QCOMPARE(m_list->get_column_name(), QStringLiteral("code"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(m_list->get_row(), 1);
        QCOMPARE(m_list->get_column_name(), QStringLiteral("flag"));
    }

    // An itemerror_event result of 0 leaves one message box to the list; 1 suppresses it.
    void refused_value_stays_in_the_cell_data()
    {
        QTest::addColumn<int>("itemerror");
        QTest::addColumn<int>("boxes");
        QTest::newRow("message") << 0 << 1;
        QTest::newRow("silent") << 1 << 0;
    }
    // The itemchanged handler refuses any value starting with a space by returning 1. Then
    // accept_text gives -1, the row keeps its old "乙", and the editor keeps the refused text so it
    // can be corrected.
    void refused_value_stays_in_the_cell()
    {
        QFETCH(int, itemerror);
        QFETCH(int, boxes);
        QVERIFY(make());
        // log.calls is compared with the number of message boxes the data row expects, and only
        // while log is alive.
        MessageLog log;
        QStringList seen;
        connect(m_list.get(), &ListControl::itemchanged_event,
                [&](int row, const QString &col, const QString &data, int *result) {
                    seen << QStringLiteral("%1:%2:%3").arg(row).arg(col, data);
                    if (data.startsWith(QLatin1Char(' ')))
                        *result = 1;
                });
        connect(m_list.get(), &ListControl::itemerror_event,
                [&](int, const QString &, const QString &, int *result) { *result = itemerror; });
        // The leading space in " 坏" is what makes the handler refuse it.
        type_into(2, QStringLiteral("name"), QStringLiteral(" 坏"));
        QCOMPARE(m_list->accept_text(), -1);
        QCOMPARE(log.calls.size(), boxes);
        QCOMPARE(m_list->get_item_string(2, QStringLiteral("name")), QStringLiteral("乙"));
        QCOMPARE(line_editor()->text(), QStringLiteral(" 坏"));
        // Tab and clicks elsewhere do not leave the cell either.
        QTest::keyClick(line_editor(), Qt::Key_Tab);
        QCOMPARE(m_list->get_column_name(), QStringLiteral("name"));
        // A click on another row does not move the row either, and the editor stays open with the
        // refused text.
        click_cell(3, QStringLiteral("code"));
        QCOMPARE(m_list->get_row(), 2);
        QVERIFY(line_editor());
        QCOMPARE(line_editor()->text(), QStringLiteral(" 坏"));
        // A good value is taken.
        line_editor()->setText(QStringLiteral("好"));
        QCOMPARE(m_list->accept_text(), 1);
        QCOMPARE(m_list->get_item_string(2, QStringLiteral("name")), QStringLiteral("好"));
        QCOMPARE(seen.last(), QStringLiteral("2:name:好"));
        // Only the accepted value marks the row, so exactly one row counts as modified.
        QCOMPARE(m_list->modified_count(), 1);
    }

    // Text that cannot be stored in the column: letters typed into the numeric qty, or 11
    // characters typed into code.
    void values_that_do_not_fit_go_to_itemerror_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("letters in a number") << "qty" << "abc";
        QTest::newRow("too long") << "code" << "ABCDEFGHIJK";
    }
    // Such values never reach itemchanged_event. itemerror_event fires once with row, column and
    // typed text, the default result shows one box titled "提示", and the stored value stays as it
    // was.
    void values_that_do_not_fit_go_to_itemerror()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QVERIFY(make());
        // Raising the editor limit lets all 11 characters reach accept_text, so the refusal comes
        // from the column itself and not from the editor cutting the text.
        m_list->modify(QStringLiteral("code.edit.limit=20")); // let the editor take it
        MessageLog log;
        int changed = 0;
        QStringList errors;
        connect(m_list.get(), &ListControl::itemchanged_event,
                [&](int, const QString &, const QString &, int *) { ++changed; });
        connect(m_list.get(), &ListControl::itemerror_event,
                [&](int row, const QString &col, const QString &data, int *) {
                    errors << QStringLiteral("%1:%2:%3").arg(row).arg(col, data);
                });
        const QString before = m_list->get_item_string(2, column);
        type_into(2, column, text);
        QCOMPARE(m_list->accept_text(), -1);
        QCOMPARE(changed, 0);
        QCOMPARE(errors, QStringList{QStringLiteral("2:%1:%2").arg(column, text)});
        QCOMPARE(log.calls.size(), 1);
        QCOMPARE(log.calls[0].title, QStringLiteral("提示"));
        QCOMPARE(m_list->get_item_string(2, column), before);
    }

    // Clicking a widget outside the list moves focus away and stores the pending edit without any
    // accept_text call.
    void leaving_the_list_takes_the_value()
    {
        QVERIFY(make());
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *other = new QLineEdit(&window);
        layout->addWidget(m_list.get());
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        type_into(2, QStringLiteral("name"), QStringLiteral("走"));
        QTest::mouseClick(other, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), other);
        QCOMPARE(m_list->get_item_string(2, QStringLiteral("name")), QStringLiteral("走"));
        // The window is a local that deletes its children; detaching the list first leaves m_list
        // its sole owner for cleanup.
        m_list->setParent(nullptr);
    }

    // A cell being edited when its rows are read again, when its window closes, or when the
    // user leaves a form field: the editor must go quietly (init() fails on the view's warning).
    void open_editor_goes_quietly_data()
    {
        QTest::addColumn<QString>("dataobject");
        QTest::addColumn<QString>("then");
        for (const QString &d : {QStringLiteral("d_view_item"), QStringLiteral("d_view_form")})
            for (const QString &t : {QStringLiteral("retrieve"), QStringLiteral("close"),
                                     QStringLiteral("leave"), QStringLiteral("tab")})
                QTest::addRow("%s %s", qPrintable(d), qPrintable(t)) << d << t;
    }
    // The window is on the heap because the "close" row deletes it together with the list while
    // the editor is still open.
    void open_editor_goes_quietly()
    {
        QFETCH(QString, dataobject);
        QFETCH(QString, then);
        auto *window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        auto *other = new QLineEdit(window);
        QVERIFY(make(dataobject));
        layout->addWidget(m_list.get());
        layout->addWidget(other);
        window->resize(900, 480);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        ListControl *list = m_list.get();
        // The stacked widget's current page is the grid or the form, depending on the data object,
        // and both are handled through QAbstractItemView.
        auto *v = qobject_cast<QAbstractItemView *>(list->findChild<QStackedWidget *>()->currentWidget());
        QVERIFY(v);
        const auto *m = qobject_cast<const ListModel *>(v->model());
        // Model row 1 is list row 2, whose name holds "乙".
        const QModelIndex i = m->index(1, m->section_of(QStringLiteral("name")));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
        QLineEdit *ed = line_editor();
        QVERIFY(ed);
        ed->selectAll();
        type_text(ed, QStringLiteral("改"));
        if (then == QLatin1String("retrieve")) {
            // Retrieving with an editor open still returns all 3 rows. Deferred deletes are
            // flushed here so the editor's removal happens while failOnWarning is still active.
            QCOMPARE(list->retrieve(), 3);
            QTest::mouseClick(other, Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else if (then == QLatin1String("close")) {
            (void)m_list.release();
            window->close();
            delete window;
            window = nullptr;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else if (then == QLatin1String("leave")) {
            QTest::mouseClick(other, Qt::LeftButton);
            // Leaving stores the typed value into row 2.
            QCOMPARE(list->get_item_string(2, QStringLiteral("name")), QStringLiteral("改"));
        } else {
            // Two Tabs move the editing on before focus leaves; the typed value must still be in
            // row 2.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::mouseClick(other, Qt::LeftButton);
            QCOMPARE(list->get_item_string(2, QStringLiteral("name")), QStringLiteral("改"));
        }
        // In every case except "close", the list is detached so that m_list, not the window,
        // deletes it.
        if (window) {
            m_list->setParent(nullptr);
            delete window;
        }
    }

    // An itemchanged handler may call accept_text itself and then already reads the new value.
    // Result 2 drops the value but still lets Tab move on to the next column.
    void itemchanged_may_take_the_value_early_or_drop_it()
    {
        QVERIFY(make());
        QString read_inside;
        // Read by the handler at each event, so changing it between edits changes how the next
        // edit is handled.
        int action = 0;
        connect(m_list.get(), &ListControl::itemchanged_event,
                [&](int row, const QString &, const QString &, int *result) {
                    m_list->accept_text();
                    read_inside = m_list->get_item_string(row, QStringLiteral("name"));
                    *result = action;
                });
        type_into(1, QStringLiteral("name"), QStringLiteral("新"));
        QCOMPARE(m_list->accept_text(), 1);
        QCOMPARE(read_inside, QStringLiteral("新"));
        QCOMPARE(m_list->get_item_string(1, QStringLiteral("name")), QStringLiteral("新"));
        // 2: the value is dropped and the user moves on.
        action = 2;
        type_into(2, QStringLiteral("name"), QStringLiteral("丢"));
        QTest::keyClick(line_editor(), Qt::Key_Tab);
        QCOMPARE(m_list->get_item_string(2, QStringLiteral("name")), QStringLiteral("乙"));
        QCOMPARE(m_list->get_column_name(), QStringLiteral("qty"));
    }

    // The drop-down lists display texts with no current entry. Picking index 1 passes and stores
    // the data value "02", while the cell still shows "人工".
    void drop_down_child_shows_and_picks_display_values()
    {
        QVERIFY(make());
        click_cell(3, QStringLiteral("kind"));
        auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("材料"));
        QCOMPARE(combo->itemText(1), QStringLiteral("人工"));
        QCOMPARE(combo->currentIndex(), -1);
        QString data;
        connect(m_list.get(), &ListControl::itemchanged_event,
                [&](int, const QString &, const QString &d, int *) { data = d; });
        combo->setCurrentIndex(1);
        QCOMPARE(m_list->accept_text(), 1);
        QCOMPARE(data, QStringLiteral("02"));
        QCOMPARE(m_list->get_item_string(3, QStringLiteral("kind")), QStringLiteral("02"));
        QCOMPARE(cell(3, QStringLiteral("kind")).data().toString(), QStringLiteral("人工"));
    }

    // A value that is none of the choices shows as its raw text in the combo, and tabbing through
    // does not overwrite it.
    void value_outside_the_choices_survives_passing_through()
    {
        QVERIFY(make());
        m_list->set_item(2, QStringLiteral("kind"), QStringLiteral("09"));
        click_cell(2, QStringLiteral("kind"));
        auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), QStringLiteral("09"));
        QTest::keyClick(combo, Qt::Key_Tab);
        QCOMPARE(m_list->get_column_name(), QStringLiteral("flag"));
        QCOMPARE(m_list->get_item_string(2, QStringLiteral("kind")), QStringLiteral("09"));
    }

    // Each click on a check box toggles it through itemchanged_event, carrying "1" and then "0".
    // After set_read_only(true) a click no longer changes it.
    void check_box_toggles_through_itemchanged()
    {
        QVERIFY(make());
        QStringList data;
        connect(m_list.get(), &ListControl::itemchanged_event,
                [&](int, const QString &, const QString &d, int *) { data << d; });
        click_cell(3, QStringLiteral("flag"));
        QCOMPARE(m_list->get_item_string(3, QStringLiteral("flag")), QStringLiteral("1"));
        click_cell(3, QStringLiteral("flag"));
        QCOMPARE(m_list->get_item_string(3, QStringLiteral("flag")), QStringLiteral("0"));
        QCOMPARE(data, (QStringList{"1", "0"}));
        m_list->set_read_only(true);
        click_cell(3, QStringLiteral("flag"));
        QCOMPARE(m_list->get_item_string(3, QStringLiteral("flag")), QStringLiteral("0"));
    }

    // Delete empties the masked editor, and typed digits fill the mask's places, so "20270102"
    // shows as 2027-01-02 and is stored as that date.
    void date_mask_reads_typed_digits()
    {
        QVERIFY(make());
        click_cell(1, QStringLiteral("rq"));
        QLineEdit *ed = line_editor();
        QVERIFY(ed);
        QVERIFY(!ed->inputMask().isEmpty());
        ed->selectAll();
        QTest::keyClick(ed, Qt::Key_Delete);
        ed->setCursorPosition(0);
        QTest::keyClicks(ed, QStringLiteral("20270102"));
        QCOMPARE(ed->text(), QStringLiteral("2027-01-02"));
        QCOMPARE(m_list->accept_text(), 1);
        QCOMPARE(m_list->get_item_date(1, QStringLiteral("rq")), QDate(2027, 1, 2));
        // A mask left blank is no date at all.
        ed->clear();
        QCOMPARE(m_list->accept_text(), 1);
        QVERIFY(m_list->get_item(1, QStringLiteral("rq")).isNull());
    }

    // select_row with row 0 applies to every row, which highlighted() reads as a BackgroundRole
    // value on the code cell. The pixel three to the right of row 2's name cell edge must be
    // painted in the palette's active highlight colour.
    void select_row_highlights_rows()
    {
        QVERIFY(make());
        auto highlighted = [&] {
            QList<int> rows;
            for (int r = 1; r <= 3; ++r)
                if (cell(r, QStringLiteral("code")).data(Qt::BackgroundRole).isValid())
                    rows << r;
            return rows;
        };
        m_list->select_row(0, false);
        m_list->select_row(0, true);
        QCOMPARE(highlighted(), (QList<int>{1, 2, 3}));
        m_list->select_row(0, false);
        m_list->select_row(2, true);
        QCOMPARE(highlighted(), QList<int>{2});
        QVERIFY(m_list->is_selected(2));
        const QImage img = grid()->viewport()->grab().toImage();
        const QRect r2 = grid()->visualRect(cell(2, QStringLiteral("name")));
        QCOMPARE(img.pixelColor(r2.left() + 3, r2.center().y()),
                 grid()->palette().color(QPalette::Active, QPalette::Highlight));
    }

    // While read-only, a click still makes row 2 current but opens no editor. Once read-only is
    // switched off, set_focus opens an editor on that current cell with its value "乙".
    void read_only_takes_no_typing()
    {
        QVERIFY(make());
        m_list->modify(QStringLiteral("DataWindow.ReadOnly=Yes"));
        QVERIFY(m_list->is_read_only());
        click_cell(2, QStringLiteral("name"));
        QVERIFY(!line_editor());
        QCOMPARE(m_list->get_row(), 2);
        m_list->modify(QStringLiteral("DataWindow.ReadOnly=No"));
        m_list->set_focus();
        QVERIFY(line_editor());
        QCOMPARE(line_editor()->text(), QStringLiteral("乙"));
    }

    void editors_can_be_adjusted_by_the_list()
    {
        QVERIFY(make(QStringLiteral("d_view_item"), 3, new SecretList));
        click_cell(1, QStringLiteral("name"));
        QCOMPARE(line_editor()->echoMode(), QLineEdit::Password);
        click_cell(1, QStringLiteral("qty"));
        QCOMPARE(line_editor()->echoMode(), QLineEdit::Normal);
    }

    // trigger_event returns true and runs the slot for an existing name, and false for an unknown
    // or empty name.
    void user_events_by_name()
    {
        auto *list = new SavingList;
        QVERIFY(make(QStringLiteral("d_view_item"), 3, list));
        QVERIFY(list->trigger_event(QStringLiteral("user_cunchu")));
        QCOMPARE(list->saved, 1);
        QVERIFY(!list->trigger_event(QStringLiteral("user_xiugai")));
        QVERIFY(!m_list->trigger_event(QStringLiteral("")));
        // SavingList converts to CommandTarget implicitly, and command_store() reached through
        // that base must give the list's own store().
        CommandTarget *target = list;
        QCOMPARE(target->command_store(), list->store());
    }

    // A dberror_event result of 0 leaves one message box; 1 suppresses it.
    void dberror_result_keeps_the_box_away_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("boxes");
        QTest::newRow("own box") << 0 << 1;
        QTest::newRow("suppressed") << 1 << 0;
    }
    void dberror_result_keeps_the_box_away()
    {
        QFETCH(int, result);
        QFETCH(int, boxes);
        QVERIFY(make());
        MessageLog log;
        int fired = 0;
        connect(m_list.get(), &ListControl::dberror_event,
                [&](long, const QString &, const QString &, ListBuffer, int, int *r) {
                    ++fired;
                    *r = result;
                });
        // The statement is taken by set_sqlselect, which returns 1, and fails only when retrieve
        // runs it, which returns -1 and raises dberror_event exactly once.
        QCOMPARE(m_list->set_sqlselect(QStringLiteral("SELECT nothing FROM nowhere")), 1);
        QCOMPARE(m_list->retrieve(), -1);
        QCOMPARE(fired, 1);
        QCOMPARE(log.calls.size(), boxes);
    }

    // retrieve raises a start event, one event per row with its one-based number, and an end event
    // with the row count.
    void retrieve_events_report_progress()
    {
        QVERIFY(make());
        QStringList events;
        int stop_at = 0;
        connect(m_list.get(), &ListControl::retrievestart_event, [&] { events << "start"; });
        connect(m_list.get(), &ListControl::retrieverow_event, [&](int row, int *result) {
            events << QString::number(row);
            // A retrieverow result of 1 stops retrieval after that row, so with stop_at 2 retrieve
            // returns 2 and the end event says 2.
            if (row == stop_at)
                *result = 1;
        });
        connect(m_list.get(), &ListControl::retrieveend_event,
                [&](int rows) { events << QStringLiteral("end %1").arg(rows); });
        QCOMPARE(m_list->retrieve(), 3);
        QCOMPARE(events, (QStringList{"start", "1", "2", "3", "end 3"}));
        events.clear();
        stop_at = 2;
        QCOMPARE(m_list->retrieve(), 2);
        QCOMPARE(events, (QStringList{"start", "1", "2", "end 2"}));
    }

    // The single typed character raises one editchanged_event. update() then writes the value
    // still in the editor, so the database row for A002, which is list row 2, holds it.
    void update_takes_the_pending_edit()
    {
        QVERIFY(make());
        QStringList typed;
        connect(m_list.get(), &ListControl::editchanged_event,
                [&](int row, const QString &col, const QString &data) {
                    typed << QStringLiteral("%1:%2:%3").arg(row).arg(col, data);
                });
        type_into(2, QStringLiteral("name"), QStringLiteral("改"));
        QCOMPARE(typed, QStringList{QStringLiteral("2:name:改")});
        QCOMPARE(m_list->update(), 1);
        QCOMPARE(m_db.value(QStringLiteral("SELECT name FROM item WHERE code = 'A002'")),
                 QStringLiteral("改"));
    }

    // The second list only gets the data object, with no transaction and no retrieve; share_data
    // gives it the first list's rows. A set_item or delete_row on the first list shows in the
    // second list's model at once.
    void shared_rows_show_in_both_lists()
    {
        QVERIFY(make());
        ListControl other;
        other.set_dataobject(QStringLiteral("d_view_item"));
        QCOMPARE(m_list->share_data(&other), 1);
        QCOMPARE(other.row_count(), 3);
        const auto *m = qobject_cast<const ListModel *>(other.findChild<QTableView *>()->model());
        const QModelIndex name2 = m->index(1, m->section_of(QStringLiteral("name")));
        QCOMPARE(name2.data().toString(), QStringLiteral("乙"));
        m_list->set_item(2, QStringLiteral("name"), QStringLiteral("共"));
        QCOMPARE(name2.data().toString(), QStringLiteral("共"));
        m_list->delete_row(1);
        QCOMPARE(m->rowCount(), 2);
    }

    // Checks one pixel two in from the viewport's left edge on row 2's centre line. It is not that
    // colour with the default indicator and is that colour after switching to Hand.
    void row_focus_indicator_marks_the_current_row()
    {
        QVERIFY(make());
        m_list->scroll_to_row(2);
        const QRect row2 = grid()->visualRect(cell(2, QStringLiteral("code")));
        auto marked = [&] {
            const QImage img = grid()->viewport()->grab().toImage();
            return img.pixelColor(2, row2.center().y()) == QColor(30, 70, 150);
        };
        QVERIFY(!marked());
        m_list->set_row_focus_indicator(ListControl::RowFocusIndicator::Hand);
        QVERIFY(marked());
    }

    // A free-form data object hides the grid and shows the form view instead, with one form per
    // row and a model of 3 columns.
    void free_form_lists_are_forms()
    {
        QVERIFY(make(QStringLiteral("d_view_form")));
        QVERIFY(!grid()->isVisible());
        auto *form = m_list->findChild<ListFormView *>();
        QVERIFY(form && form->isVisible());
        // Fields stand at their layout positions, one form per row.
        const QAbstractItemModel *m = form->model();
        QCOMPARE(m->columnCount(), 3);
        const QRect code = form->visualRect(m->index(0, 0));
        // Field positions are in list units and go through units to pixels, and each next row's
        // form starts 300 units lower.
        QCOMPARE(code.topLeft(), QPoint(units::x_to_px(300), units::y_to_px(20)));
        QCOMPARE(form->visualRect(m->index(1, 0)).top(), code.top() + units::y_to_px(300));
        // The tab order is not the visual order: name (10), code (20), qty (30).
        QList<Event> clicks;
        connect(m_list.get(), &ListControl::clicked_event,
                [&](int, int, int r, const QString &name, int *) { clicks.append({r, name}); });
        // Column 1 is the name field; clicking it makes "name" the current column.
        QTest::mouseClick(form->viewport(), Qt::LeftButton, {},
                          form->visualRect(m->index(0, 1)).center());
        QCOMPARE(m_list->get_column_name(), QStringLiteral("name"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(m_list->get_column_name(), QStringLiteral("code"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(m_list->get_column_name(), QStringLiteral("qty"));
        // A label reports itself with its row.
        const QPoint label(units::x_to_px(100), form->visualRect(m->index(1, 0)).center().y());
        QTest::mouseClick(form->viewport(), Qt::LeftButton, {}, label);
        QCOMPARE(clicks.last().row, 2);
        QCOMPARE(clicks.last().dwo, QStringLiteral("t_code"));
        // Editing writes through the same checks.
        type_into_form(form, m->index(1, 1), QStringLiteral("表"));
        QCOMPARE(m_list->accept_text(), 1);
        QCOMPARE(m_list->get_item_string(2, QStringLiteral("name")), QStringLiteral("表"));
    }

    // A header click sorts where the user stands: the list scrolled to the right stays there,
    // so the next click at the same place hits the same header.
    void header_sort_keeps_the_horizontal_position()
    {
        // Narrowed to 300 pixels so that a horizontal scroll bar appears, and QTRY_VERIFY waits
        // for the layout to give it a range.
        QVERIFY(make());
        m_list->resize(300, 320);
        QScrollBar *bar = grid()->horizontalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QStringList sorted;
        connect(m_list.get(), &ListControl::clicked_event,
                [&](int, int, int row, const QString &dwo, int *) {
                    // Only header clicks sort: row 0 and an object name ending in "_t". chopped(2)
                    // turns "price_t" into "price", with " D" on the first click and " A" after.
                    if (row != 0 || !dwo.endsWith(QLatin1String("_t")))
                        return;
                    sorted << dwo;
                    m_list->set_sort(dwo.chopped(2) + (sorted.size() == 1 ? QStringLiteral(" D")
                                                                          : QStringLiteral(" A")));
                    m_list->sort();
                });
        // Scrolled fully right, where price_t is still shown; that scroll position must survive
        // the sort, the second click, a retrieve and a filter.
        bar->setValue(bar->maximum());
        const int right = bar->value();
        const QPoint at = header_point(QStringLiteral("price_t"));
        QTest::mouseClick(grid()->horizontalHeader()->viewport(), Qt::LeftButton, {}, at);
        // Descending by price puts A003 first, ascending puts A001 first.
        QCOMPARE(m_list->get_item_string(1, QStringLiteral("code")), QStringLiteral("A003"));
        QCOMPARE(bar->value(), right);
        QCOMPARE(header_point(QStringLiteral("price_t")), at);
        QTest::mouseClick(grid()->horizontalHeader()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(sorted, (QStringList{"price_t", "price_t"}));
        QCOMPARE(m_list->get_item_string(1, QStringLiteral("code")), QStringLiteral("A001"));
        QCOMPARE(bar->value(), right);
        // So do a retrieve and a filter of the same list.
        QCOMPARE(m_list->retrieve(), 3);
        QCOMPARE(bar->value(), right);
        m_list->set_filter(QStringLiteral("qty > 1"));
        m_list->filter();
        QCOMPARE(bar->value(), right);
    }

    // A click on a cell only partly in view makes it current where it stands: the list does
    // not move sideways (which would push the names on its left out of sight).
    void clicked_cell_keeps_the_horizontal_position_data()
    {
        QTest::addColumn<bool>("left_edge");
        QTest::newRow("cut at the right edge") << false;
        QTest::newRow("cut at the left edge") << true;
    }
    // For the left-edge case the list is first scrolled by half of the name column, so that column
    // is cut at the viewport's left edge.
    void clicked_cell_keeps_the_horizontal_position()
    {
        QFETCH(bool, left_edge);
        QVERIFY(make());
        m_list->resize(300, 320);
        QScrollBar *bar = grid()->horizontalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        if (left_edge) {
            // The name column's left half out of view.
            const int name = cell(2, QStringLiteral("name")).column();
            bar->setValue(grid()->columnViewportPosition(name) + grid()->columnWidth(name) / 2);
        }
        const int x = bar->value();
        const int edge = left_edge ? 0 : grid()->viewport()->width();
        QModelIndex target;
        // Finds the cell of row 2 (model row 1) whose rectangle reaches across the chosen edge, so
        // it is only partly in view.
        for (int c = 0; c < grid()->model()->columnCount(); ++c) {
            const QModelIndex i = grid()->model()->index(1, c);
            const QRect r = grid()->visualRect(i);
            if (r.left() < edge && r.right() > edge)
                target = i;
        }
        QVERIFY2(target.isValid(), "a cell partly in view");
        // Clicks the centre of the visible part only, so the click cannot land outside the
        // viewport.
        const QRect shown = grid()->visualRect(target).intersected(grid()->viewport()->rect());
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, shown.center());
        QCOMPARE(m_list->get_row(), 2);
        QCOMPARE(grid()->currentIndex(), target);
        QCOMPARE(bar->value(), x);
        // Tab goes on to the next column and brings it into view.
        m_list->send_tab();
        QVERIFY(grid()->viewport()->rect().contains(grid()->visualRect(grid()->currentIndex())));
    }

    // A screen reader hears each column by the header the screen shows above it, also where
    // the header text is not named after its column; a column without a header has no name.
    void columns_are_announced_by_their_shown_headers_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("header");
        QTest::newRow("header named after the column") << "code" << "编码";
        QTest::newRow("header text over a computed field") << "compute_3" << "余额";
        QTest::newRow("header text over a column") << "ye" << "总价";
        QTest::newRow("no header") << "fqbz" << "";
    }
    // Uses a list with no database. insert_row(0) adds one empty row so that a cell exists. The
    // accessible cell in that column must have exactly one column header, and its name must be the
    // header text the model gives, empty where there is none.
    void columns_are_announced_by_their_shown_headers()
    {
        QFETCH(QString, column);
        QFETCH(QString, header);
        m_list.reset(new ListControl);
        QCOMPARE(m_list->set_dataobject(QStringLiteral("d_view_headers")), 1);
        m_list->insert_row(0);
        m_list->resize(600, 200);
        m_list->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
        const auto *m = qobject_cast<const ListModel *>(grid()->model());
        const int section = m->section_of(column);
        QVERIFY(section >= 0);
        QCOMPARE(m->headerData(section, Qt::Horizontal).toString(), header);
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid());
        QVERIFY(table && table->tableInterface());
        QAccessibleInterface *cell = table->tableInterface()->cellAt(0, section);
        QVERIFY(cell && cell->tableCellInterface());
        const QList<QAccessibleInterface *> heads = cell->tableCellInterface()->columnHeaderCells();
        QCOMPARE(heads.size(), 1);
        QCOMPARE(heads.first()->text(QAccessible::Name), header);
    }

    // The table a screen reader walks: each cell under its column's header, both found where
    // the list shows them, also scrolled sideways, by their place in the table and by a point
    // on them; rows read again are read as they are now.
    void screen_reader_finds_cells_and_headers_where_shown()
    {
        // Three rows with codes A1 to A3 and ye values 10, 20 and 30, in a list 60 pixels wide so
        // that the columns must scroll sideways.
        m_list.reset(new ListControl);
        QCOMPARE(m_list->set_dataobject(QStringLiteral("d_view_headers")), 1);
        for (int r = 1; r <= 3; ++r) {
            m_list->insert_row(0);
            m_list->set_item(r, QStringLiteral("code"), QStringLiteral("A%1").arg(r));
            m_list->set_item(r, QStringLiteral("ye"), r * 10);
        }
        m_list->resize(60, 200);
        m_list->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
        QTableView *v = grid();
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(v);
        QVERIFY(table && table->tableInterface());
        QAccessibleTableInterface *t = table->tableInterface();
        const int columns = t->columnCount();
        QCOMPARE(t->rowCount(), 3);
        // The accessible table has four rows of columns + 1 children: the header row and the three
        // data rows, each with one child before its cells.
        QCOMPARE(table->childCount(), 4 * (columns + 1));
        QScrollBar *bar = v->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        const QRect header_area(v->horizontalHeader()->viewport()->mapToGlobal(QPoint(0, 0)),
                                v->horizontalHeader()->viewport()->size());
        // Each check runs once scrolled fully left and once fully right.
        for (const int scroll : {0, bar->maximum()}) {
            bar->setValue(scroll);
            QCoreApplication::processEvents();
            for (int c = 0; c < columns; ++c) {
                QAccessibleInterface *cell = t->cellAt(1, c);
                QVERIFY(cell && cell->tableCellInterface());
                // Cell (1, c) is child 2 × (columns + 1) + c + 1: two full rows come before it and
                // one leading child within its own row. With 5 columns, cell (1, 0) is child 13.
                QCOMPARE(table->indexOfChild(cell), 2 * (columns + 1) + c + 1);
                QCOMPARE(table->child(2 * (columns + 1) + c + 1), cell);
                QCOMPARE(cell->tableCellInterface()->rowIndex(), 1);
                QCOMPARE(cell->tableCellInterface()->columnIndex(), c);
                const QRect shown = v->visualRect(v->model()->index(1, c));
                // The accessible rectangle is the cell's visual rectangle mapped to global
                // coordinates, so it follows the scroll position.
                QCOMPARE(cell->rect(), QRect(v->viewport()->mapToGlobal(shown.topLeft()), shown.size()));
                QCOMPARE(cell->text(QAccessible::Name), v->model()->index(1, c).data().toString());
                const QList<QAccessibleInterface *> heads = cell->tableCellInterface()->columnHeaderCells();
                QCOMPARE(heads.size(), 1);
                QAccessibleInterface *head = heads.first();
                QCOMPARE(head->role(), QAccessible::ColumnHeader);
                // Header c is child c + 1, after the one leading child of the header row.
                QCOMPARE(table->indexOfChild(head), c + 1);
                QCOMPARE(head->rect().left(), cell->rect().left());
                QCOMPARE(head->rect().top(), header_area.top());
                // A header is invisible exactly when its rectangle lies outside the header
                // viewport.
                QCOMPARE(head->state().invisible, !header_area.intersects(head->rect()));
                // Hit-testing is only checked for points that are really on screen in the header
                // or in the rows.
                if (header_area.contains(head->rect().center()))
                    QCOMPARE(table->childAt(head->rect().center().x(), head->rect().center().y()), head);
                const QRect rows(v->viewport()->mapToGlobal(QPoint(0, 0)), v->viewport()->size());
                if (rows.contains(cell->rect().center()))
                    QCOMPARE(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
            }
        }
        // The first column's header, scrolled out of sight, is told to be so.
        QAccessibleInterface *first = t->cellAt(0, 0)->tableCellInterface()->columnHeaderCells().first();
        QVERIFY(first->rect().right() < header_area.left());
        QVERIFY(first->state().invisible);

        // New rows: what is read is what is shown now.
        m_list->reset();
        m_list->insert_row(0);
        m_list->set_item(1, QStringLiteral("code"), QStringLiteral("B7"));
        QCOMPARE(t->rowCount(), 1);
        QCOMPARE(t->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("B7"));
        QVERIFY(!t->cellAt(1, 0));
    }

    // With 100000 rows, scroll_to_row must bring the last row's code cell fully into the viewport,
    // and it shows A100000.
    void many_rows_scroll_to_the_last()
    {
        QVERIFY(make(QStringLiteral("d_view_item"), 100000));
        QCOMPARE(m_list->row_count(), 100000);
        QCOMPARE(m_list->scroll_to_row(100000), 1);
        const QRect last = grid()->visualRect(cell(100000, QStringLiteral("code")));
        QVERIFY(grid()->viewport()->rect().contains(last));
        QCOMPARE(cell(100000, QStringLiteral("code")).data().toString(), QStringLiteral("A100000"));
    }

private:
    // Same as type_into, but for any item view and an index given directly, since forms are not
    // reached through cell().
    void type_into_form(QAbstractItemView *form, const QModelIndex &index, const QString &text)
    {
        QTest::mouseClick(form->viewport(), Qt::LeftButton, {}, form->visualRect(index).center());
        QLineEdit *ed = line_editor();
        QVERIFY(ed);
        ed->selectAll();
        type_text(ed, text);
    }
};

// The Q_OBJECT classes are declared in this .cpp file, so their meta-object code is generated into
// tst_list_control.moc, which is included below.
TUVO_TEST(TestListControl);
#include "tst_list_control.moc"
