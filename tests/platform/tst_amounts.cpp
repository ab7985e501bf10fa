#include "amounts.h"
#include "dw/list_def.h"
#include "dw/list_store.h"
#include "test_registry.h"

#include <QTest>

#include <limits>

// Rounding from the decimal value, the bounds of the number columns, and the check of a
// list's changed amounts.
class TestAmounts : public QObject {
    Q_OBJECT

    static constexpr double inf = std::numeric_limits<double>::infinity();

private slots:
    void round_decimal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<double>("rounded");
        // Halves held a little below themselves as doubles still go up.
        QTest::newRow("2.675") << 2.675 << 2 << 2.68;
        QTest::newRow("1.025") << 1.025 << 2 << 1.03;
        QTest::newRow("0.125") << 0.125 << 2 << 0.13;
        QTest::newRow("1.005") << 1.005 << 2 << 1.01;
        QTest::newRow("-2.675") << -2.675 << 2 << -2.68;
        QTest::newRow("below a half") << 2.674999 << 2 << 2.67;
        QTest::newRow("205 / 102") << 205.0 / 102 << 6 << 2.009804;
        QTest::newRow("202.5 / 101") << 202.5 / 101 << 6 << 2.00495;
        QTest::newRow("7th place half") << 0.0000015 << 6 << 0.000002;
        QTest::newRow("noise of a sum") << 0.1 + 0.2 << 2 << 0.3;
        QTest::newRow("carries over") << 9.9999995 << 6 << 10.0;
        QTest::newRow("to nothing") << 0.0000004 << 6 << 0.0;
        QTest::newRow("to the first place") << 0.0000005 << 6 << 0.000001;
        QTest::newRow("fewer places than asked") << 2.5 << 6 << 2.5;
        // At the bounds the rounding still reaches the last place.
        QTest::newRow("largest stock price") << 99999999.9999994 << 6 << 99999999.999999;
        QTest::newRow("largest amount") << 999999999999.994 << 2 << 999999999999.99;
        QTest::newRow("large amount, half") << 999999999999.985 << 2 << 999999999999.99;
        QTest::newRow("zero") << 0.0 << 2 << 0.0;
    }
    void round_decimal()
    {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(double, rounded);
        QCOMPARE(::round_decimal(value, places), rounded);
    }

    void non_finite_stays()
    {
        QCOMPARE(::round_decimal(inf, 2), inf);
        QVERIFY(std::isnan(::round_decimal(std::nan(""), 6)));
    }

    void bounds_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("amount inside") << 999999999999.99 << 2 << "";
        QTest::newRow("negative amount inside") << -999999999999.99 << 2 << "";
        QTest::newRow("amount at the bound") << 1e12 << 2 << "金额超出范围：绝对值须小于 1,000,000,000,000。";
        // The column keeps the amount rounded to its places: the rounded amount must fit.
        QTest::newRow("rounds below the bound") << 999999999999.994 << 2 << "";
        QTest::newRow("rounds to the bound") << 999999999999.995 << 2 << "金额超出范围：绝对值须小于 1,000,000,000,000。";
        QTest::newRow("negative, rounds to the bound") << -999999999999.995 << 2
                                                       << "金额超出范围：绝对值须小于 1,000,000,000,000。";
        QTest::newRow("stock price rounds to the bound") << 99999999.9999995 << 6 << "金额超出范围：绝对值须小于 100,000,000。";
        QTest::newRow("stock price rounds below the bound") << 99999999.9999994 << 6 << "";
        QTest::newRow("1e308") << 1e308 << 2 << "金额超出范围：绝对值须小于 1,000,000,000,000。";
        QTest::newRow("1e308 × 10") << 1e308 * 10 << 2 << "金额超出范围：绝对值须小于 1,000,000,000,000。";
        QTest::newRow("minus inf") << -inf << 2 << "金额超出范围：绝对值须小于 1,000,000,000,000。";
        QTest::newRow("nan") << std::nan("") << 2 << "金额超出范围：绝对值须小于 1,000,000,000,000。";
        QTest::newRow("stock price inside") << 99999999.999999 << 6 << "";
        QTest::newRow("stock price at the bound") << 1e8 << 6 << "金额超出范围：绝对值须小于 100,000,000。";
    }
    void bounds()
    {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(QString, refusal);
        QCOMPARE(amount_refusal(QStringLiteral("金额"), value, places), refusal);
        QCOMPARE(fits_column(value, places), refusal.isEmpty());
    }

    void null_fits() { QCOMPARE(amount_refusal(QStringLiteral("金额"), QVariant()), QString()); }

    // New and changed values are checked with their column's places and named by their
    // header; a value as it was read is the file's own and is left alone.
    void list_check()
    {
        ListDef def;
        QString error;
        QVERIFY2(ListDef::from_json(R"J({"name": "t", "columns": [
            {"name": "n", "type": "long", "header": "数量"},
            {"name": "dj", "type": "decimal(6)", "header": "单价"},
            {"name": "je", "type": "decimal(2)", "header": "金额"}]})J",
                                    &def, &error),
                 qPrintable(error));
        ListStore list;
        list.set_definition(def);
        QCOMPARE(list.insert_row(0), 1);
        QCOMPARE(list.insert_row(0), 2);
        list.set_item(1, QStringLiteral("dj"), 99999999.999999);
        list.set_item(1, QStringLiteral("je"), 1.5);
        list.set_item(2, QStringLiteral("n"), 3);
        QCOMPARE(list_amount_refusal(&list), QString());
        list.set_item(2, QStringLiteral("dj"), 1e8);
        QCOMPARE(list_amount_refusal(&list), QStringLiteral("第2行：单价超出范围：绝对值须小于 100,000,000。"));
        list.set_item(2, QStringLiteral("dj"), 2.5);
        list.set_item(1, QStringLiteral("je"), 1e308);
        QCOMPARE(list_amount_refusal(&list), QStringLiteral("第1行：金额超出范围：绝对值须小于 1,000,000,000,000。"));
        // As read from the file (the row not modified): another column changed does not
        // refuse the row for the value it already held.
        list.set_item_status(1, 0, ListBuffer::Primary, ItemStatus::NotModified);
        QCOMPARE(list_amount_refusal(&list), QString());
        list.set_item(1, QStringLiteral("n"), 4);
        QCOMPARE(list_amount_refusal(&list), QString());
        list.set_item(1, QStringLiteral("je"), -inf);
        QCOMPARE(list_amount_refusal(&list), QStringLiteral("第1行：金额超出范围：绝对值须小于 1,000,000,000,000。"));
        // Set unrounded, kept rounded: .995 reaches the bound, .994 stays below it.
        list.set_item(1, QStringLiteral("je"), 999999999999.995);
        QCOMPARE(list_amount_refusal(&list), QStringLiteral("第1行：金额超出范围：绝对值须小于 1,000,000,000,000。"));
        list.set_item(1, QStringLiteral("je"), 999999999999.994);
        QCOMPARE(list_amount_refusal(&list), QString());
        QCOMPARE(list.get_item(1, QStringLiteral("je")).toDouble(), 999999999999.99);
        // A single value against its column, as a cell asks before it takes a typed value.
        const int je = def.column_number(QStringLiteral("je"));
        QCOMPARE(column_amount_refusal(def, je, 999999999999.995),
                 QStringLiteral("金额超出范围：绝对值须小于 1,000,000,000,000。"));
        QCOMPARE(column_amount_refusal(def, je, QVariant()), QString());
        QCOMPARE(column_amount_refusal(def, def.column_number(QStringLiteral("n")), 1e308), QString());
    }
};

TUVO_TEST(TestAmounts);
#include "tst_amounts.moc"
