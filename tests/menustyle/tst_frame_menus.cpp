/*
 * Tests how the frame's drop-down menus look after a real log-in. The painter inv_supermenu takes
 * over the visible items of the bar's drop-downs, paints normal and selected items in its styles,
 * and keeps each drop-down's frame and width. It leaves sys's rights menu and the help menu's
 * second separator in the plain style. log_in makes a fresh database, runs any seed SQL, logs in
 * and resizes the frame to 1000x600, so the menus open at fixed places. Most checks grab an opened
 * menu into an image and compare pixel colours or regions.
 */
#include "app_testkit.h"
#include "session_fixture.h"
#include "globals.h"
#include "menu_item.h"
#include "menu_view.h"
#include "nvo_supermenu_class.h"
#include "test_registry.h"
#include "transaction.h"
#include "w_main.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

// The frame's drop-downs after a log-in through the real log-in window.
class TestFrameMenus : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_count = 0;

    w_main *log_in(const QString &zybh, const QString &pass, const QStringList &seed = {})
    {
        // An empty database path, or a failing seed statement, returns null before any log-in.
        if (testkit::start_new_database(m_dir, m_count).isEmpty() || !testkit::exec_all(seed))
            return nullptr;
        auto *frame = qobject_cast<w_main *>(testkit::log_in(zybh, pass));
        if (frame)
            frame->resize(1000, 600);
        return frame;
    }

    // Matches a bar entry by comparing its text with the caption of the model item named name in
    // m_main. The entry must be visible and have a menu; otherwise the result is null.
    static QMenu *drop_down(w_main *frame, const char *name)
    {
        for (QAction *a : frame->menuBar()->actions())
            if (a->menu() && m_main && m_main->find(QString::fromLatin1(name))
                && a->text() == m_main->find(QString::fromLatin1(name))->text() && a->isVisible())
                return a->menu();
        return nullptr;
    }

    // The drop-down opened at `at` in the frame; null when there is none.
    static QMenu *open_drop_down(w_main *frame, const char *name, QPoint at)
    {
        QMenu *menu = drop_down(frame, name);
        if (!menu)
            return nullptr;
        // at is in frame coordinates and is mapped to the screen. The result is null if the menu
        // never gets exposed, so callers' QVERIFY fails rather than grabbing an unshown menu.
        menu->popup(frame->mapToGlobal(at));
        return QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
    }

    // Hidden actions are skipped even when their text matches.
    static QAction *entry_of(QMenu *menu, const QString &text)
    {
        for (QAction *a : menu->actions())
            if (a->isVisible() && a->text() == text)
                return a;
        return nullptr;
    }

    // Every visible item of the drop-downs is drawn by the painter, with its picture's icon.
    static void check_every_shown_item_taken_over(w_main *frame)
    {
        nvo_supermenu_class *painter = frame->inv_supermenu;
        QVERIFY(painter);
        // The frame must have set menustyle 9 and menubkstyle 4 at log-in.
        QCOMPARE(painter->menustyle, 9);
        QCOMPARE(painter->menubkstyle, 4);
        int shown = 0;
        for (QAction *bar_entry : frame->menuBar()->actions()) {
            if (!bar_entry->isVisible() || !bar_entry->menu())
                continue;
            // Each visible drop-down must use the painter's QStyle.
            QCOMPARE(bar_entry->menu()->style(), painter->style());
            for (QAction *a : bar_entry->menu()->actions()) {
                if (!a->isVisible())
                    continue;
                ++shown;
                // The failure message names the action, so a failing assertion shows which item
                // the painter did not take over.
                QVERIFY2(nvo_supermenu_class::owns(a), qPrintable(a->text()));
            }
        }
        // One painter row per visible drop-down action, separators included; bar entries
        // themselves are not rows.
        QCOMPARE(painter->rows().size(), shown);
        for (const auto &row : painter->rows()) {
            QVERIFY(row.menupt);
            // Items with a toolbar picture name need a 16x16 icon; items without one are not
            // checked.
            if (!row.menupt->toolbaritemname().isEmpty())
                QVERIFY2(!row.hicon.isNull() && row.hicon.size() == QSize(16, 16),
                         qPrintable(row.itemname));
        }
    }

private slots:
    void cleanup() { testkit::end_session(); }

    void ordinary_user_sees_the_drawn_menus()
    {
        w_main *frame = log_in(QStringLiteral("0007"), QStringLiteral("1"), {
            QStringLiteral("INSERT INTO xt_zymd (zybh, zyxm, czqx, pass) VALUES ('0007', '李工', 1, '1')"),
            QStringLiteral("INSERT INTO user_menu (userid, menu_name, item_class, item_name, useable) VALUES "
                           "('0007', 'm_main', 'm_1', '物料管理', 'yes'), "
                           "('0007', 'm_main', 'm_4', '入库', 'yes'), "
                           "('0007', 'm_main', 'm_5', '出库', 'yes'), "
                           "('0007', 'm_main', 'm_cx', '查询', 'yes'), "
                           "('0007', 'm_main', 'm_htcx', '协议查询', 'yes')")});
        QVERIFY(frame);
        check_every_shown_item_taken_over(frame);
        QStringList names;
        for (const auto &row : frame->inv_supermenu->rows())
            names << row.itemname;
        // The rows cover the granted drop-down items, then the help items; the top-level menus m_1
        // and m_cx are not rows.
        QCOMPARE(names, QStringList({u"入库"_qs, u"出库"_qs, u"协议查询"_qs, u"帮助"_qs, u"-"_qs, u"关于"_qs}));

        // The material menu open with 出库 under the pointer: style 9 over style 4.
        QMenu *menu = open_drop_down(frame, "m_1", QPoint(20, 40));
        QVERIFY(menu);
        QAction *rk = entry_of(menu, u"入库"_qs);
        QAction *ck = entry_of(menu, u"出库"_qs);
        // Making 出库 active paints it as selected while 入库 paints as normal.
        menu->setActiveAction(ck);
        const QImage img = menu->grab().toImage();
        const QRect normal = menu->actionGeometry(rk);
        const QRect selected = menu->actionGeometry(ck);
        QCOMPARE(normal.height(), 23);
        const QColor face = menu->palette().color(QPalette::Active, QPalette::Button);
        // Logical geometry is scaled by dpr to reach the grabbed image's pixels.
        const qreal dpr = img.devicePixelRatio();
        auto at = [&](int x, int y) { return img.pixelColor(int(x * dpr), int(y * dpr)); };
        // In the 23-pixel normal row, columns up to offset 21 are the button face and the rest is
        // white.
        QCOMPARE(at(normal.left() + 1, normal.top() + 1), face);
        QCOMPARE(at(normal.left() + 21, normal.bottom()), face);
        QCOMPARE(at(normal.left() + 22, normal.top() + 1), QColor(Qt::white));
        QCOMPARE(at(normal.right(), normal.bottom()), QColor(Qt::white));
        // The selected row has a (255,131,6) border on its left, right and top, and a
        // (255,196,136) fill one pixel inside.
        QCOMPARE(at(selected.left(), selected.center().y()), QColor(255, 131, 6));
        QCOMPARE(at(selected.right(), selected.center().y()), QColor(255, 131, 6));
        QCOMPARE(at(selected.center().x(), selected.top()), QColor(255, 131, 6));
        QCOMPARE(at(selected.right() - 1, selected.center().y()), QColor(255, 196, 136));
        menu->hide();
    }

    // A selected item is laid over its normal look: in the edge styles the icon box
    // inside the raised edge stays as the normal painting left it, icon included; the
    // info-box style leaves the icon box and the margins around its box as they were,
    // with the icon drawn once more one pixel up and left.
    void selection_keeps_the_icon_box_data()
    {
        QTest::addColumn<int>("style");
        for (int style : {2, 3, 4, 5, 6, 7, 11})
            QTest::newRow(qPrintable(QStringLiteral("style %1").arg(style))) << style;
    }

    void selection_keeps_the_icon_box()
    {
        QFETCH(int, style);
        w_main *frame = log_in(QStringLiteral("sys"), QStringLiteral("qoruv"));
        QVERIFY(frame);
        nvo_supermenu_class *painter = frame->inv_supermenu;
        // The style is changed after log-in but before the menu opens, so the painting uses it.
        painter->menustyle = style;
        QMenu *help = open_drop_down(frame, "m_about", QPoint(300, 40));
        QVERIFY(help);
        QAction *bz = entry_of(help, u"帮助"_qs);
        QAction *about = entry_of(help, u"关于"_qs);
        QVERIFY(bz && about);
        // In the first grab 关于 is active, so 帮助 paints normal; in the second grab 帮助 is active.
        help->setActiveAction(about);
        const QImage normal = help->grab().toImage().convertToFormat(QImage::Format_RGB32);
        help->setActiveAction(bz);
        const QImage selected = help->grab().toImage().convertToFormat(QImage::Format_RGB32);
        help->hide();
        QCOMPARE(normal.devicePixelRatio(), 1.0);
        const QRect r = help->actionGeometry(bz);
        // R and B are one past the last column and row of 帮助's rectangle.
        const int L = r.left(), T = r.top(), R = r.left() + r.width(), B = r.top() + r.height();

        // The selection shows, and the normal painting has the icon in its box.
        QVERIFY(normal.copy(L + 24, T, R - L - 24, B - T) != selected.copy(L + 24, T, R - L - 24, B - T));
        const QColor face = help->palette().color(QPalette::Active, QPalette::Button);
        QImage plain_box(16, 16, QImage::Format_RGB32);
        plain_box.fill(face);
        QVERIFY(normal.copy(L + 3, T + 3, 16, 16) != plain_box);

        // In the edge styles, the 18-pixel-wide column from (L+2, T+1) down to B-2 is unchanged by
        // selection.
        if (style != nvo_supermenu_class::style_color_infobk) {
            const QRect inside(L + 2, T + 1, 18, B - T - 2);
            QCOMPARE(selected.copy(inside), normal.copy(inside));
            return;
        }
        // For the info-box style, the expected image is the normal grab with 帮助's icon drawn again
        // at (L+2, T+2). of_find_byname counts rows from 1, hence row - 1.
        QImage expected = normal;
        {
            QPainter p(&expected);
            const int row = painter->of_find_byname(u"帮助"_qs);
            QVERIFY(row > 0);
            p.drawPixmap(L + 2, T + 2, 16, 16, painter->rows().at(row - 1).hicon);
        }
        // The kept regions are the left 22 columns, the top and bottom pixel rows, and the two
        // rightmost columns.
        for (const QRect &kept : {QRect(L, T, 22, B - T), QRect(L, T, R - L, 1), QRect(L, B - 1, R - L, 1),
                                  QRect(R - 2, T, 2, B - T)})
            QCOMPARE(selected.copy(kept), expected.copy(kept));
    }

    // An opened drop-down keeps its frame all round, as a plain menu has it, and its items
    // stand inside it.
    void drop_down_keeps_its_frame()
    {
        w_main *frame = log_in(QStringLiteral("sys"), QStringLiteral("qoruv"));
        QVERIFY(frame);
        // A plain QMenu supplies the style's edge colour, read from its bottom-right pixel.
        QMenu plain;
        plain.addAction(u"账户"_qs);
        plain.popup(QPoint(500, 300));
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        const QColor edge = plain.grab().toImage().pixelColor(plain.width() - 1, plain.height() - 1);
        plain.hide();

        QMenu *help = open_drop_down(frame, "m_about", QPoint(300, 40));
        QVERIFY(help);
        help->setActiveAction(entry_of(help, u"关于"_qs));
        const QImage img = help->grab().toImage();
        QCOMPARE(img.devicePixelRatio(), 1.0);
        const int w = img.width(), h = img.height();
        // The edge colour must not be white, so a white item background cannot pass as frame.
        QVERIFY(edge != QColor(Qt::white));
        for (int y = 0; y < h; ++y) {
            QCOMPARE(img.pixelColor(0, y), edge);
            QCOMPARE(img.pixelColor(w - 1, y), edge);
        }
        for (int x = 0; x < w; ++x) {
            QCOMPARE(img.pixelColor(x, 0), edge);
            QCOMPARE(img.pixelColor(x, h - 1), edge);
        }
        // Every visible item must lie inside the one-pixel frame.
        for (QAction *a : help->actions())
            if (a->isVisible())
                QVERIFY(QRect(1, 1, w - 2, h - 2).contains(help->actionGeometry(a)));
        help->hide();
    }

    // The help menu is as wide for the built-in user, whose second separator is plain, as
    // for anyone else: the frame and its widest drawn item.
    void help_menu_width_data()
    {
        QTest::addColumn<QString>("zybh");
        QTest::newRow("sys") << QStringLiteral("sys");
        QTest::newRow("another user") << QStringLiteral("0007");
    }

    void help_menu_width()
    {
        QFETCH(QString, zybh);
        // sys logs in with its own password; user 0007 is seeded with password '1'.
        w_main *frame = zybh == QLatin1String("sys")
            ? log_in(zybh, QStringLiteral("qoruv"))
            : log_in(zybh, QStringLiteral("1"), {QStringLiteral(
                  "INSERT INTO xt_zymd (zybh, zyxm, czqx, pass) VALUES ('0007', '李工', 1, '1')")});
        QVERIFY(frame);
        QMenu *help = open_drop_down(frame, "m_about", QPoint(300, 40));
        QVERIFY(help);
        const QFontMetrics fm(help->font());
        // The expected row width is the wider caption plus 36, and the menu adds 2 for its frame.
        // For example, captions 24 pixels wide give rows of 60 and a menu of 62.
        const int widest = qMax(fm.horizontalAdvance(u"帮助"_qs), fm.horizontalAdvance(u"关于"_qs)) + 36;
        QCOMPARE(help->width(), widest + 2);
        QCOMPARE(help->actionGeometry(entry_of(help, u"帮助"_qs)).width(), widest);
        help->hide();
    }

    // The built-in user's rights menu is shown after the take-over: plain, like the help
    // menu's second separator, while the help items carry their icons.
    void rights_menu_of_sys_stays_plain()
    {
        w_main *frame = log_in(QStringLiteral("sys"), QStringLiteral("qoruv"));
        QVERIFY(frame);
        nvo_supermenu_class *painter = frame->inv_supermenu;
        QStringList names;
        for (const auto &row : painter->rows())
            names << row.itemname;
        // sys has no business rows, so the only painter rows are the help items; the rights items
        // are not rows.
        QCOMPARE(names, QStringList({u"帮助"_qs, u"-"_qs, u"关于"_qs}));
        for (const auto &row : painter->rows())
            QCOMPARE(row.hicon.isNull(), row.itemname == QLatin1String("-"));

        QMenu *rights = drop_down(frame, "m_xtwh");
        QVERIFY(rights);
        // The rights drop-down keeps a style other than the painter's, and the painter owns none
        // of its items.
        QVERIFY(rights->style() != painter->style());
        QAction *zhgl = entry_of(rights, u"账户管理"_qs);
        QVERIFY(zhgl);
        QVERIFY(!nvo_supermenu_class::owns(zhgl));
        QVERIFY(!nvo_supermenu_class::owns(entry_of(rights, u"权限管理"_qs)));

        QMenu *help = drop_down(frame, "m_about");
        QVERIFY(help);
        QList<QAction *> seps;
        for (QAction *a : help->actions())
            if (a->isVisible() && a->isSeparator())
                seps << a;
        // sys sees two help separators: the painter owns the first but not the second.
        QCOMPARE(seps.size(), 2);
        QVERIFY(nvo_supermenu_class::owns(seps.first()));
        QVERIFY(!nvo_supermenu_class::owns(seps.last()));

        // Open and under the pointer, the rights menu shows none of the drawn look.
        rights->popup(frame->mapToGlobal(QPoint(300, 40)));
        QVERIFY(QTest::qWaitForWindowExposed(rights));
        rights->setActiveAction(zhgl);
        const QImage img = rights->grab().toImage();
        // Every pixel is checked against the drawn selection's border and fill colours.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                QVERIFY(c != QColor(255, 131, 6) && c != QColor(255, 196, 136));
            }
        rights->hide();
    }
};

TUVO_TEST(TestFrameMenus);
#include "tst_frame_menus.moc"
