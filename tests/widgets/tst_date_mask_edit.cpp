#include "date_mask_edit.h"
#include "dialog_service.h"
#include "fonts.h"
#include "test_registry.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QToolButton>

namespace {

const QString cn = QStringLiteral("yyyy年mm月dd日");
const QString iso = QStringLiteral("yyyy-mm-dd");

// Key presses carrying each character, as typing does.
void type_text(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// A field of a filter row, shown, with the spin control on.
struct Field {
    QWidget window;
    DateMaskEdit *edit;
    explicit Field(const QString &mask = cn)
    {
        edit = new DateMaskEdit(mask, &window);
        edit->setGeometry(10, 10, 160, 24);
        edit->set_spin(true);
        window.resize(200, 50);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        edit->setCursorPosition(0);
    }
};

} // namespace

// The date field of the filter rows: its arrows, what it reads as, the dates it refuses and
// what reaches it through the accessibility interface.
class TestDateMaskEdit : public QObject {
    Q_OBJECT

    QList<MessageBoxCall> m_boxes;

private slots:
    void initTestCase()
    {
        install_font_substitutions();
        set_message_box_responder([this](const MessageBoxCall &c) {
            m_boxes << c;
            return 1;
        });
    }
    void cleanupTestCase() { set_message_box_responder(nullptr); }
    void init() { m_boxes.clear(); }

    // The two arrows stand inside the field's right end, one above the other, and the text
    // keeps clear of them; each click moves the date by one day, across a month's end, as the
    // Up and Down keys do; an empty field starts from today.
    void arrows_step_the_date()
    {
        Field f;
        QToolButton *up = f.edit->spin_up();
        QToolButton *down = f.edit->spin_down();
        QVERIFY(up && down);
        QVERIFY(up->isVisible() && down->isVisible());
        QVERIFY(f.edit->rect().contains(up->geometry()));
        QVERIFY(f.edit->rect().contains(down->geometry()));
        QCOMPARE(up->geometry().right(), down->geometry().right());
        QVERIFY(up->geometry().bottom() < down->geometry().top());
        QVERIFY(up->geometry().right() > f.edit->width() - 6);
        QCOMPARE(f.edit->textMargins().right(), up->width());

        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(f.edit->date_value(), QDate::currentDate().addDays(1));

        f.edit->set_date(QDate(2026, 1, 31));
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(f.edit->text(), QStringLiteral("2026年02月01日"));
        QTest::mouseClick(down, Qt::LeftButton);
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(f.edit->date_value(), QDate(2026, 1, 30));
        QTest::keyClick(f.edit, Qt::Key_Up);
        QCOMPARE(f.edit->date_value(), QDate(2026, 1, 31));
        QTest::keyClick(f.edit, Qt::Key_Down);
        QCOMPARE(f.edit->date_value(), QDate(2026, 1, 30));
        // The arrows take no focus away from where the user types.
        QCOMPARE(QApplication::focusWidget(), f.edit);
    }

    // Without the spin control the field has no arrows and Up moves nothing.
    void no_arrows_without_spin()
    {
        Field f;
        f.edit->set_spin(false);
        QVERIFY(!f.edit->spin_up()->isVisible());
        QCOMPARE(f.edit->textMargins().right(), 0);
        f.edit->set_date(QDate(2026, 3, 1));
        QTest::keyClick(f.edit, Qt::Key_Up);
        QCOMPARE(f.edit->date_value(), QDate(2026, 3, 1));
    }

    // What a typed text reads as: empty is no date (1900-01-01) and not refused; a real day
    // is that day; a day that does not exist or a date typed halfway is refused.
    void typed_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("bad");
        QTest::addColumn<QDate>("value");
        const QDate none(1900, 1, 1);
        QTest::newRow("nothing") << cn << "" << true << false << none;
        QTest::newRow("leap day") << cn << "20240229" << false << false << QDate(2024, 2, 29);
        QTest::newRow("30 February") << cn << "20240230" << false << true << none;
        QTest::newRow("month 13") << iso << "20261345" << false << true << none;
        QTest::newRow("29 February 2026") << iso << "20260229" << false << true << none;
        QTest::newRow("year only") << cn << "2026" << false << true << none;
        QTest::newRow("year 0000") << iso << "00000101" << false << true << none;
        QTest::newRow("1900-01-01 typed") << iso << "19000101" << false << false << none;
    }
    void typed()
    {
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(bool, empty);
        QFETCH(bool, bad);
        QFETCH(QDate, value);
        Field f(mask);
        type_text(f.edit, typed);
        QCOMPARE(f.edit->is_empty(), empty);
        QCOMPARE(f.edit->is_bad(), bad);
        QCOMPARE(f.edit->date_value(), value);
    }

    // An impossible day is refused with a message naming it, the focus goes to its field with
    // the text selected; a field left empty passes.
    void impossible_day_refused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("30 February") << "20240230" << "日期“2024年02月30日”不存在，请重新输入。";
        QTest::newRow("month 13") << "20261345" << "日期“2026年13月45日”不存在，请重新输入。";
        QTest::newRow("halfway") << "202603" << "日期“2026年03月  日”没有输完整，请重新输入。";
    }
    void impossible_day_refused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QWidget window;
        auto *first = new DateMaskEdit(cn, &window);
        auto *last = new DateMaskEdit(cn, &window);
        last->move(0, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(check_date_fields({first, last}));
        QVERIFY(m_boxes.isEmpty());

        last->setFocus();
        last->setCursorPosition(0);
        type_text(last, typed);
        first->setFocus();
        QVERIFY(!check_date_fields({first, last}));
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.at(0).title, QStringLiteral("提示"));
        QCOMPARE(m_boxes.at(0).text, message);
        QCOMPARE(QApplication::focusWidget(), last);
        QCOMPARE(last->selectedText(), last->displayText());
    }

    // A date written into the field through its accessible text, editable text or value is
    // shown under the mask and is the field's value; a day that does not exist shows and is
    // refused as a typed one is.
    void accessible_entry_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("way");   // 0 text, 1 replace all, 2 insert, 3 value
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QDate>("value");
        const QDate day(2026, 3, 1);
        for (int way = 0; way < 4; ++way) {
            const QByteArray w = QByteArray::number(way);
            QTest::newRow(w + " iso") << cn << way << "2026-03-01" << "2026年03月01日" << day;
            QTest::newRow(w + " short") << cn << way << "2026/3/1" << "2026年03月01日" << day;
            QTest::newRow(w + " chinese") << iso << way << "2026年3月1日" << "2026-03-01" << day;
            QTest::newRow(w + " packed") << iso << way << "20260301" << "2026-03-01" << day;
            QTest::newRow(w + " with time") << cn << way << "2026-03-01 00:00:00" << "2026年03月01日"
                                            << day;
            QTest::newRow(w + " no such day") << cn << way << "2024-02-30" << "2024年02月30日"
                                              << QDate(1900, 1, 1);
        }
    }
    void accessible_entry()
    {
        QFETCH(QString, mask);
        QFETCH(int, way);
        QFETCH(QString, given);
        QFETCH(QString, shown);
        QFETCH(QDate, value);
        Field f(mask);
        f.edit->set_date(QDate(2025, 12, 31));
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(f.edit);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::EditableText);
        QVERIFY(a->textInterface() && a->editableTextInterface() && a->valueInterface());
        switch (way) {
        case 0:
            a->setText(QAccessible::Value, given);
            break;
        case 1:
            a->editableTextInterface()->replaceText(0, a->textInterface()->characterCount(), given);
            break;
        case 2:
            f.edit->clear();
            a->editableTextInterface()->insertText(0, given);
            break;
        default:
            a->valueInterface()->setCurrentValue(given);
        }
        QCOMPARE(f.edit->displayText(), shown);
        QCOMPARE(f.edit->date_value(), value);
        QCOMPARE(f.edit->is_bad(), !value.isValid() || value == QDate(1900, 1, 1));
        QCOMPARE(a->text(QAccessible::Value), shown);
        QCOMPARE(a->textInterface()->text(0, a->textInterface()->characterCount()), shown);
    }

    // The value interface gives and takes the date itself; emptying the text empties the field.
    void accessible_value_is_the_date()
    {
        Field f;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(f.edit);
        QCOMPARE(a->valueInterface()->currentValue(), QVariant());
        QCOMPARE(a->text(QAccessible::Value), QString());
        a->valueInterface()->setCurrentValue(QDate(2026, 12, 31));
        QCOMPARE(f.edit->text(), QStringLiteral("2026年12月31日"));
        QCOMPARE(a->valueInterface()->currentValue().toDate(), QDate(2026, 12, 31));
        a->editableTextInterface()->deleteText(0, a->textInterface()->characterCount());
        QVERIFY(f.edit->is_empty());
        QCOMPARE(f.edit->date_value(), QDate(1900, 1, 1));
    }
};

TUVO_TEST(TestDateMaskEdit);
#include "tst_date_mask_edit.moc"
