/*
 * Checks how the conditions a user builds in a u_query are spliced into a list's SELECT. Each
 * splice case builds a grid list over the receivables fixture with target_def. It fills the
 * condition rows (fildname, opretor, value), calls setwhere with the base SELECT, then compares
 * the new SELECT and the ids it retrieves; no message box may appear. wrong_kind_refused expects
 * setwhere to return -1, show one error box and leave the SELECT as it was. values_in_their_forms
 * calls query_sql::condition_sql directly, with no list or session.
 */
#include "query_fixture.h"
#include "query_splice.h"
#include "test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// QTest data columns need their type known to the meta-type system, so QList<QStringList> is
// declared here for the rows column.
Q_DECLARE_METATYPE(QList<QStringList>)

namespace {

// Receivables of the fixture: id, project, description, due date (one a date-time), amount.
const QStringList fixture{
    QStringLiteral("INSERT INTO ystz (id, xmbh, xybh, sm, ysrq, ysje) VALUES (1, 'P1', 'C1', 'abc', '2026-03-01', 150)"),
    QStringLiteral("INSERT INTO ystz (id, xmbh, xybh, sm, ysrq, ysje) VALUES (2, 'P1', 'C1', 'it''s', '2026-03-02 10:00:00', 50)"),
    QStringLiteral("INSERT INTO ystz (id, xmbh, xybh, sm, ysrq, ysje) VALUES (3, 'P2', 'C2', 'abd', '2026-03-03', 200)"),
    QStringLiteral("INSERT INTO ystz (id, xmbh, xybh, sm, ysrq, ysje) VALUES (4, 'P2', 'C2', 'a~b', '2026-03-04', 0)"),
};

// A list over `select` whose columns are "name:type" with their database names.
ListDef target_def(const QString &select, const QStringList &columns)
{
    QJsonArray cols;
    // Each column is 300 wide and the next starts 310 further on, so the x values run 9, 319, 629,
    // 939 for the four id_sm columns.
    int x = 9;
    for (const QString &c : columns) {
        // "ysje:ystz.ysje:decimal(2)" splits into name ysje, database name ystz.ysje and type
        // decimal(2); the type has no colon, so three parts remain.
        const QStringList p = c.split(QLatin1Char(':'));
        cols.append(QJsonObject{{QStringLiteral("name"), p[0]},
                                {QStringLiteral("dbname"), p[1]},
                                {QStringLiteral("type"), p[2]},
                                {QStringLiteral("x"), x},
                                {QStringLiteral("width"), 300}});
        x += 310;
    }
    const QJsonObject o{{QStringLiteral("name"), QStringLiteral("d_target")},
                        {QStringLiteral("select"), select},
                        {QStringLiteral("layout"), QStringLiteral("grid")},
                        {QStringLiteral("columns"), cols}};
    ListDef def;
    QString error;
    // On a parse failure the error is only logged, and the default ListDef is returned for the
    // test to go on with.
    if (!ListDef::from_json(QJsonDocument(o).toJson(), &def, &error))
        qWarning() << error;
    return def;
}

// These database names are the only fields a condition may name; the case "a field the list does
// not offer" shows what happens to any other field.
const QStringList id_sm{QStringLiteral("id:ystz.id:long"), QStringLiteral("sm:ystz.sm:char(100)"),
                        QStringLiteral("ysje:ystz.ysje:decimal(2)"),
                        QStringLiteral("ysrq:ystz.ysrq:date")};

} // namespace

// The conditions the user builds become part of the list's SELECT: field and relation only
// from their lists, values as literals that cannot leave their quotes, at the statement's top
// level, a WHERE of the base kept whole.
class TestSplice : public QObject {
    Q_OBJECT

    QuerySession s;

private slots:
    void cleanup() { s.end(); }

    void splice_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QList<QStringList>>("rows");   // field, relation, value (NULL: "<null>")
        QTest::addColumn<QString>("select");
        QTest::addColumn<QStringList>("ids");

        const QString plain = QStringLiteral("SELECT ystz.id, ystz.sm, ystz.ysje, ystz.ysrq FROM ystz");
        const QString ordered = plain + QStringLiteral(" ORDER BY ystz.id");
        QTest::newRow("text and number before ORDER BY")
            << ordered
            << QList<QStringList>{{"ystz.sm", "=", "abc"}, {"ystz.ysje", ">", "100"}}
            << plain + QStringLiteral(" WHERE ystz.sm = 'abc' AND ystz.ysje > 100 ORDER BY ystz.id")
            << QStringList{"1"};
        // Both the kept WHERE and the new term get parentheses. date() makes the 10:00 row count
        // on its day, so ids 2 and 3 pass, and id 4 fails ysje > 0.
        QTest::newRow("date into an existing WHERE, date-time on its day")
            << plain + QStringLiteral(" WHERE ystz.ysje > 0")
            << QList<QStringList>{{"ystz.ysrq", ">=", "2026-03-02"}}
            << plain + QStringLiteral(" WHERE (ystz.ysje > 0) AND (date(ystz.ysrq) >= '2026-03-02')")
            << QStringList{"2", "3"};
        // The term goes before GROUP BY and the double quotes become single ones. Id 1 is dropped
        // by sm <> 'abc' and id 4 by ysje > 0, so one row per project remains, with ids 2 and 3.
        QTest::newRow("double-quoted text before GROUP BY")
            << QStringLiteral("SELECT ystz.id, ystz.sm, sum(ystz.ysje), max(ystz.ysrq) FROM ystz WHERE ystz.ysje > 0 "
                              "GROUP BY ystz.xmbh ORDER BY ystz.xmbh")
            << QList<QStringList>{{"ystz.sm", "<>", "\"abc\""}}
            << QStringLiteral("SELECT ystz.id, ystz.sm, sum(ystz.ysje), max(ystz.ysrq) FROM ystz WHERE (ystz.ysje > 0) "
                              "AND (ystz.sm <> 'abc') GROUP BY ystz.xmbh ORDER BY ystz.xmbh")
            << QStringList{"2", "3"};
        QTest::newRow("single-quoted text") << ordered << QList<QStringList>{{"ystz.sm", "=", "'abc'"}}
                                            << plain + QStringLiteral(" WHERE ystz.sm = 'abc' ORDER BY ystz.id")
                                            << QStringList{"1"};
        QTest::newRow("a quote inside") << ordered << QList<QStringList>{{"ystz.sm", "=", "it's"}}
                                        << plain + QStringLiteral(" WHERE ystz.sm = 'it''s' ORDER BY ystz.id")
                                        << QStringList{"2"};
        QTest::newRow("a tilde inside") << ordered << QList<QStringList>{{"ystz.sm", "=", "a~b"}}
                                        << plain + QStringLiteral(" WHERE ystz.sm = 'a~b' ORDER BY ystz.id")
                                        << QStringList{"4"};
        // Each inner quote is doubled, so the whole text stays one literal that no sm equals.
        QTest::newRow("text that tries to leave its quotes")
            << ordered << QList<QStringList>{{"ystz.sm", "=", "x' OR 'a'='a"}}
            << plain + QStringLiteral(" WHERE ystz.sm = 'x'' OR ''a''=''a' ORDER BY ystz.id") << QStringList{};
        // A value of blanks only adds no condition, so the SELECT stays the base.
        QTest::newRow("empty value: no condition")
            << ordered << QList<QStringList>{{"ystz.sm", "=", "  "}} << ordered
            << QStringList{"1", "2", "3", "4"};
        // The first row never gets a value, so only ysje < 100 applies: ids 2 (50) and 4 (0).
        QTest::newRow("NULL value: no condition")
            << ordered << QList<QStringList>{{"ystz.sm", "=", "<null>"}, {"ystz.ysje", "<", "100"}}
            << plain + QStringLiteral(" WHERE ystz.ysje < 100 ORDER BY ystz.id") << QStringList{"2", "4"};
        // A field outside the list's columns drops its row, and the SELECT is left unchanged.
        QTest::newRow("a field the list does not offer")
            << ordered << QList<QStringList>{{"1=1 OR ystz.sm", "=", "abc"}} << ordered
            << QStringList{"1", "2", "3", "4"};
        // The parentheses keep the new AND from binding to the second half of the OR; ysje >= 150
        // leaves ids 1 (150) and 3 (200).
        QTest::newRow("base WHERE with OR stays whole")
            << plain + QStringLiteral(" WHERE ystz.xmbh = 'P1' OR ystz.xmbh = 'P2'")
            << QList<QStringList>{{"ystz.ysje", ">=", "150"}}
            << plain + QStringLiteral(" WHERE (ystz.xmbh = 'P1' OR ystz.xmbh = 'P2') AND (ystz.ysje >= 150)")
            << QStringList{"1", "3"};
        // Lower-case clause words are still found, and the kept WHERE is written out again with an
        // upper-case WHERE.
        QTest::newRow("lower-case where and order by")
            << QStringLiteral("select ystz.id, ystz.sm, ystz.ysje, ystz.ysrq from ystz where ystz.ysje > 0 order by ystz.id")
            << QList<QStringList>{{"ystz.sm", "=", "abd"}}
            << QStringLiteral("select ystz.id, ystz.sm, ystz.ysje, ystz.ysrq from ystz WHERE (ystz.ysje > 0) "
                              "AND (ystz.sm = 'abd') order by ystz.id")
            << QStringList{"3"};
        // The alias order_no must not be taken for ORDER BY, so the WHERE goes before the real
        // clause.
        QTest::newRow("a column order_no before the ORDER BY")
            << QStringLiteral("SELECT ystz.id, ystz.sm order_no, ystz.ysje, ystz.ysrq FROM ystz ORDER BY ystz.id")
            << QList<QStringList>{{"ystz.ysje", "<", "100"}}
            << QStringLiteral("SELECT ystz.id, ystz.sm order_no, ystz.ysje, ystz.ysrq FROM ystz WHERE ystz.ysje < 100 "
                              "ORDER BY ystz.id")
            << QStringList{"2", "4"};
        // Clause words inside a quoted string or a parenthesised subquery are skipped, and the
        // WHERE lands at the top level before the last ORDER BY.
        QTest::newRow("clause words inside quotes and parentheses")
            << QStringLiteral("SELECT t.id, t.sm, t.ysje, t.ysrq FROM (SELECT * FROM ystz WHERE ystz.sm <> ' ORDER BY x' "
                              "ORDER BY ystz.id) t ORDER BY t.id")
            << QList<QStringList>{{"ystz.ysje", ">", "100"}}
            << QStringLiteral("SELECT t.id, t.sm, t.ysje, t.ysrq FROM (SELECT * FROM ystz WHERE ystz.sm <> ' ORDER BY x' "
                              "ORDER BY ystz.id) t WHERE t.ysje > 100 ORDER BY t.id")
            << QStringList{"1", "3"};
    }
    void splice()
    {
        QFETCH(QString, base);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, select);
        QFETCH(QStringList, ids);
        QVERIFY(s.start(fixture, false));

        // The window owns dw_1, so the list is deleted with the window when the test function
        // returns.
        QWidget window;
        auto *dw_1 = new QueryList(&window);
        QStringList columns = id_sm;
        // With the alias t, the database names and the condition fields are renamed from ystz. to
        // t. so that they match the outer SELECT.
        if (base.contains(QLatin1String(" t ")))
            for (QString &c : columns)
                c.replace(QLatin1String("ystz."), QLatin1String("t."));
        dw_1->set_definition(target_def(base, columns));
        dw_1->set_trans_object(&sqlca);
        u_query q;
        // init must succeed and leave exactly one empty condition row.
        QCOMPARE(q.init(dw_1), 0);
        QCOMPARE(q.dw_term->row_count(), 1);
        for (int i = 0; i < rows.size(); ++i) {
            // The first condition reuses the row made by init; each further one comes from addrow,
            // which must return the next row number.
            const int r = i == 0 ? 1 : q.addrow();
            QCOMPARE(r, i + 1);
            QString field = rows[i][0];
            if (base.contains(QLatin1String(" t ")))
                field.replace(QLatin1String("ystz."), QLatin1String("t."));
            q.dw_term->set_item(r, QStringLiteral("fildname"), field);
            q.dw_term->set_item(r, QStringLiteral("opretor"), rows[i][1]);
            // Leaving the value unset is how a row with no value is made.
            if (rows[i][2] != QLatin1String("<null>"))
                q.dw_term->set_item(r, QStringLiteral("value"), rows[i][2]);
        }
        QCOMPARE(q.setwhere(base), 0);
        QCOMPARE(dw_1->get_sqlselect(), select);
        // The spliced SELECT must also run, and its ids are compared in the order its own ORDER BY
        // or GROUP BY gives.
        QVERIFY(dw_1->retrieve() >= 0);
        QCOMPARE(QuerySession::column(dw_1, QStringLiteral("id")), ids);
        QVERIFY(s.box_texts().isEmpty());
    }

    // A value that is not of its field's kind is refused before anything reaches the list.
    void wrong_kind_refused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("number with SQL") << "ystz.ysje" << "100 or 1=1";
        QTest::newRow("number with a quote") << "ystz.ysje" << "10'0";
        QTest::newRow("number as words") << "ystz.ysje" << "abc";
        // Month 13 does not exist, so the value is not a date.
        QTest::newRow("date that is none") << "ystz.ysrq" << "2026-13-01";
        QTest::newRow("date with SQL") << "ystz.ysrq" << "2026-03-01' OR '1'='1";
    }
    void wrong_kind_refused()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QVERIFY(s.start(fixture, false));
        QWidget window;
        auto *dw_1 = new QueryList(&window);
        const QString base = QStringLiteral("SELECT ystz.id, ystz.sm, ystz.ysje, ystz.ysrq FROM ystz");
        dw_1->set_definition(target_def(base, id_sm));
        dw_1->set_trans_object(&sqlca);
        u_query q;
        q.init(dw_1);
        q.dw_term->set_item(1, QStringLiteral("fildname"), field);
        q.dw_term->set_item(1, QStringLiteral("opretor"), QStringLiteral("="));
        q.dw_term->set_item(1, QStringLiteral("value"), value);
        // A refused value leaves the list's SELECT exactly at base, and the refusal is reported
        // once, as an error box.
        QCOMPARE(q.setwhere(base), -1);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("错误提示|输入的数值类型不对！")});
        QCOMPARE(dw_1->get_sqlselect(), base);
    }

    // Dates and numbers in the forms users type.
    void values_in_their_forms_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("sql");
        QTest::newRow("date with slashes") << "date" << "2026/3/1" << "date(f) = '2026-03-01'";
        QTest::newRow("date in Chinese") << "datetime" << "2026年03月01日" << "date(f) = '2026-03-01'";
        QTest::newRow("date run together") << "date" << "20260301" << "date(f) = '2026-03-01'";
        QTest::newRow("date with a time") << "date" << "2026-03-01 08:30:00" << "date(f) = '2026-03-01'";
        QTest::newRow("decimal") << "decimal(2)" << " 12.50 " << "f = 12.5";
        QTest::newRow("negative whole") << "long" << "-3" << "f = -3";
        QTest::newRow("quoted number") << "number" << "'7'" << "f = 7";
        QTest::newRow("no type is a number") << "" << "1e3" << "f = 1000";
    }
    // A date in any of these forms becomes yyyy-MM-dd compared with date(f). A number is trimmed,
    // unquoted and normalised: " 12.50 " gives 12.5, "'7'" gives 7, and with no type "1e3" is read
    // as the number 1000.
    void values_in_their_forms()
    {
        QFETCH(QString, type);
        QFETCH(QString, value);
        QFETCH(QString, sql);
        QString out;
        QCOMPARE(query_sql::condition_sql(QStringLiteral("f"), QStringLiteral("="), value, type, &out),
                 query_sql::ConditionResult::Complete);
        QCOMPARE(out, sql);
    }
};

TUVO_TEST(TestSplice);
#include "tst_splice.moc"
