/*
 * Reads the schema's text lengths into a map keyed "table.column", then loads every list
 * definition in the :/dw resources and checks each saved column against it. A list with no update
 * table is skipped. A column is counted only when it is updatable, has a positive tab order and a
 * dbname found in the map. Every misfit is collected first and then reported in one failure.
 */
#include "app_testkit.h"
#include "dw/list_def.h"
#include "globals.h"
#include "test_registry.h"
#include "transaction.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Every cell the program saves into a text column takes no more than that column holds, as
// it is typed: a longer text would be refused by the database or dropped.
class TestTextLimits : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { testkit::end_session(); }

    void saved_cells_fit_their_columns()
    {
        QTemporaryDir dir;
        const QString file = testkit::make_database(dir.path());
        QVERIFY(testkit::start_session(file));   // registers every folder's lists
        // The schema's lengths, from its CHECK constraints.
        QHash<QString, int> length;
        QVector<QVariantList> tables;
        QVERIFY(sqlca.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table'"), {}, &tables));
        // For example, "CHECK (length(ykdh) <= 20)" in table bp_cgrk stores bp_cgrk.ykdh → 20; any
        // other spacing is not matched.
        const QRegularExpression check(QStringLiteral("CHECK \\(length\\((\\w+)\\) <= (\\d+)\\)"));
        for (const QVariantList &t : tables)
            for (auto m = check.globalMatch(t.value(1).toString()); m.hasNext();) {
                const auto hit = m.next();
                length.insert(t.value(0).toString() + QLatin1Char('.') + hit.captured(1), hit.captured(2).toInt());
            }
        // Without this guard, a pattern that matched nothing would leave every column skipped.
        QVERIFY(length.contains(QStringLiteral("bp_cgrk.ykdh")));

        int checked = 0;
        QStringList unfit;
        for (const QString &entry : QDir(QStringLiteral(":/dw")).entryList({QStringLiteral("*.json")})) {
            ListDef def;
            // chopped(5) drops ".json", so "x.json" loads as "x".
            QVERIFY2(ListDef::load(entry.chopped(5), &def), qPrintable(entry));
            if (def.update_table.isEmpty())
                continue;
            for (int c = 1; c <= def.column_count(); ++c) {
                const ListColumnInfo &info = def.column(c)->column;
                // A dbname not written as table.column finds 0 here and is skipped.
                const int most = length.value(info.dbname, 0);
                if (!info.updatable || info.tab_order <= 0 || most == 0)
                    continue;
                ++checked;
                // A positive edit_limit wins over limit. For example, edit_limit 0, limit 30 and
                // most 20 gives 30 > 20, so the column is unfit.
                const int limit = info.edit_limit > 0 ? info.edit_limit : info.limit;
                // A non-text column with a length check is reported too, as is one with no limit
                // at all.
                if (info.type != HostType::String || limit <= 0 || limit > most)
                    unfit << QStringLiteral("%1 %2: %3 > %4").arg(def.name, info.dbname).arg(limit).arg(most);
            }
        }
        QVERIFY(checked > 0);
        QVERIFY2(unfit.isEmpty(), qPrintable(unfit.join(QStringLiteral("; "))));
    }
};

TUVO_TEST(TestTextLimits);
#include "tst_text_limits.moc"
