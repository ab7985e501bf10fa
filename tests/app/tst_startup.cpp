#include "app_testkit.h"
#include "app_windows.h"
#include "db_failure.h"
#include "file_layer.h"
#include "globals.h"
#include "printer_stand_in.h"
#include "schema_check.h"
#include "schema_forms.h"
#include "schema_upgrade.h"
#include "session_fixture.h"
#include "tables.h"
#include "test_registry.h"
#include "tuvo.h"
#include "uo_button_xp.h"
#include "w_public_print.h"
#include "w_zc.h"
#include "window_registry.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <memory>

#include <sqlite3.h>

class TestStartup : public QObject {
    Q_OBJECT

    QString m_home;

    // Every file beside the database with its sha256: the same map before and after means that
    // no byte changed and nothing was made or removed there.
    static QMap<QString, QByteArray> sums(const QString &folder)
    {
        QMap<QString, QByteArray> out;
        for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files)) {
            QFile file(f.filePath());
            if (file.open(QIODevice::ReadOnly))
                out.insert(f.fileName(), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        }
        return out;
    }

    // Runs `statements` in one transaction on a new file through SQLite's own call. With
    // `log_only` the work stays committed in the file's log, as a power cut right after the
    // commit leaves it; with `cut_off` a journalled write is cut off halfway instead: the file
    // and its journal are copied to `path` while the write is still open.
    static bool sqlite_file(const QString &path, const QStringList &statements, bool log_only, bool cut_off = false)
    {
        const QString target = path;
        const QString at = cut_off ? path + QStringLiteral(".writing") : path;
        sqlite3 *db = nullptr;
        bool ok = sqlite3_open(at.toUtf8().constData(), &db) == SQLITE_OK;
        QStringList all;
        if (log_only) {
            ok = ok && sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int *>(nullptr)) == SQLITE_OK;
            all << QStringLiteral("PRAGMA journal_mode=WAL") << QStringLiteral("PRAGMA wal_autocheckpoint=0");
        }
        if (cut_off)
            all << QStringLiteral("PRAGMA journal_mode=DELETE") << QStringLiteral("PRAGMA cache_size=1");
        all << QStringLiteral("BEGIN") << statements;
        if (!cut_off)
            all << QStringLiteral("COMMIT");
        for (const QString &sql : all)
            ok = ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        if (cut_off) {
            ok = ok && QFile::copy(at, target) && QFile::copy(at + QStringLiteral("-journal"), target + QStringLiteral("-journal"));
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
        if (cut_off)
            QFile::remove(at);
        return ok;
    }

    // A journal beside `file` whose header SQLite zeroed when its write ended: not to be
    // rolled back.
    static bool spent_journal(const QString &file)
    {
        QFile journal(file + QStringLiteral("-journal"));
        return journal.open(QIODevice::WriteOnly) && journal.write(QByteArray(512, '\0')) == 512;
    }

    // This program's tables, as a new file has them.
    static QStringList our_schema()
    {
        QStringList out;
        for (const TableDef &def : all_tables())
            out << def.create_sql() << def.indexes;
        return out << QStringLiteral("PRAGMA application_id = 1416984175") << QStringLiteral("PRAGMA user_version = 1");
    }

    // db/tuvo.db below `workdir` as the row of start_up() names it.
    static bool make_file(const QString &kind, const QString &workdir)
    {
        const QString file = QDir(workdir).filePath(QStringLiteral("db/tuvo.db"));
        if (kind == QLatin1String("missing"))
            return true;
        if (!QDir(workdir).mkpath(QStringLiteral("db")))
            return false;
        if (kind == QLatin1String("zero") || kind == QLatin1String("text")) {
            QFile f(file);
            if (!f.open(QIODevice::WriteOnly))
                return false;
            if (kind == QLatin1String("text"))
                f.write("账目\nnot a database\n");
            return true;
        }
        const QStringList notes{QStringLiteral("CREATE TABLE notes (t TEXT)"),
                                QStringLiteral("INSERT INTO notes VALUES ('买菜')")};
        if (kind == QLatin1String("foreign"))
            return sqlite_file(file, notes, false);
        if (kind == QLatin1String("foreign xt_zymd"))
            return sqlite_file(file,
                               notes + QStringList{QStringLiteral("CREATE TABLE xt_zymd (id INTEGER PRIMARY KEY, title TEXT, body TEXT)"),
                                                   QStringLiteral("INSERT INTO xt_zymd (title, body) VALUES ('周一', '开会')")},
                               false);
        if (kind == QLatin1String("foreign spent journal")) {
            // In WAL mode, with a journal whose header was zeroed when its write ended.
            sqlite3 *db = nullptr;
            bool ok = sqlite_file(file, notes, false) && sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK
                      && sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_close(db);
            return ok && spent_journal(file);
        }
        if (kind == QLatin1String("foreign log"))
            return sqlite_file(file, notes, true) && QFile::remove(file + QStringLiteral("-shm"));
        if (kind == QLatin1String("log") || kind == QLatin1String("log no index"))
            return sqlite_file(file, our_schema(), true)
                   && (kind == QLatin1String("log") || QFile::remove(file + QStringLiteral("-shm")));
        if (kind == QLatin1String("log link")) {
            const QString real = QDir(workdir).filePath(QStringLiteral("elsewhere/tuvo.db"));
            return QDir(workdir).mkpath(QStringLiteral("elsewhere")) && sqlite_file(real, our_schema(), true)
                   && QFile::link(real, file);
        }
        if (kind == QLatin1String("cut-off write"))
            return sqlite_file(file,
                               our_schema() + QStringList{QStringLiteral("COMMIT"), QStringLiteral("BEGIN"),
                                                          QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                                                         "FROM n WHERE i < 2000) INSERT INTO lsz (zy, sr) "
                                                                         "SELECT '半截的写入' || i, i FROM n")},
                               false, true);

        if (testkit::make_database(workdir).isEmpty())
            return false;
        const QStringList unmark{QStringLiteral("PRAGMA application_id = 0"), QStringLiteral("PRAGMA user_version = 0")};
        QStringList statements;
        if (kind == QLatin1String("other mark"))
            statements << QStringLiteral("PRAGMA application_id = 305419896");
        else if (kind == QLatin1String("newer"))
            statements << QStringLiteral("PRAGMA user_version = 2");
        else if (kind == QLatin1String("newer unmarked"))
            statements << unmark << QStringLiteral("PRAGMA user_version = 2");
        else if (kind == QLatin1String("unknown table"))
            statements << unmark << QStringLiteral("CREATE TABLE xmjd (id INTEGER, jd TEXT)");
        else if (kind == QLatin1String("unknown index"))
            statements << unmark << QStringLiteral("DROP INDEX lsz_xmbh_xybh")
                       << QStringLiteral("CREATE INDEX lsz_xmbh_xybh ON lsz (xmbh, xybh, rq)");
        else if (kind == QLatin1String("unknown project number index"))
            statements << unmark << QStringLiteral("DROP INDEX xmxx_xmbh")
                       << QStringLiteral("CREATE UNIQUE INDEX xmxx_xmbh ON xmxx (xmbh, xmmc)");
        else if (kind == QLatin1String("unknown column"))
            statements << unmark << QStringLiteral("ALTER TABLE xmxx ADD COLUMN fzr TEXT");
        else if (kind == QLatin1String("no constraints"))
            statements << unmark << QStringLiteral("DROP TABLE xt_zymd")
                       << QStringLiteral("CREATE TABLE xt_zymd (zybh TEXT, zyxm TEXT, gzzbh TEXT, csrq TEXT, zyxb INTEGER, "
                                         "czqx INTEGER, pass TEXT)");
        else if (kind == QLatin1String("lacking tables"))
            statements << unmark << QStringLiteral("DROP TABLE bp_store_info");
        else if (kind == QLatin1String("older"))
            statements << testkit::older_build_statements()
                       << QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('2026120101', '办公楼')");
        else if (kind.startsWith(QLatin1String("cut")) || kind == QLatin1String("page"))
            statements << QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                         "INSERT INTO lsz (zy, sr, xmbh, xybh) SELECT '流水' || i || '……', i, 'P', 'X' FROM n");
        if (!statements.isEmpty() && !testkit::exec_on(file, statements))
            return false;
        if (kind == QLatin1String("spent journal"))
            return spent_journal(file);
        QFile f(file);
        const qint64 size = f.size();
        if (kind == QLatin1String("cut 2k"))
            return f.resize(2048);
        if (kind == QLatin1String("cut half"))
            return f.resize(size / 2 / 4096 * 4096);
        bool counted = false;
        const int cut = kind.mid(4).toInt(&counted);   // "cut 1000": the last 1000 bytes gone
        if (kind.startsWith(QLatin1String("cut ")) && counted)
            return f.resize(size - cut);
        if (kind == QLatin1String("page")) {
            // A page in the middle of the journal's rows, filled with rubbish.
            if (!f.open(QIODevice::ReadWrite) || !f.seek(size / 2 / 4096 * 4096))
                return false;
            return f.write(QByteArray(4096, char(0xA5))) == 4096;
        }
        return true;
    }

    // The program's windows on the screen.
    static QWidgetList shown_windows()
    {
        QWidgetList out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                out << w;
        return out;
    }

    // What the upgrade ran during a start: the statements, counted.
    int m_upgrade_steps = 0;
    // The program of the last start; it holds the connection till the next start or cleanup.
    std::unique_ptr<tuvo> m_app;

    // A current file in `workdir` holding the built-in account and `rows` rows of the company
    // journal, some 160 bytes each; empty when it could not be made.
    static QString journal_file(const QString &workdir, int rows)
    {
        const QString file = testkit::make_database(workdir);
        const bool filled = !file.isEmpty()
                            && testkit::exec_on(file, {testkit::built_in_account_row(),
                                                       QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ")
                                                           + QString::number(rows)
                                                           + QStringLiteral(") INSERT INTO lsz (zy, rq, sr, zc, bz, xmbh, xybh, lx) "
                                                                      "SELECT printf('第%d笔 工程款收支 材料费 人工费', i), '2026-12-12', i * 1.25, "
                                                                      "i * 0.5, printf('备注%d', i), printf('202612%04d', i % 500), "
                                                                      "printf('XY%05d', i % 3000), '现金' FROM n")});
        return filled ? file : QString();
    }

    // Starts the program in `workdir` as its main does, counting the upgrade's statements.
    bool start_in(const QString &workdir)
    {
        m_app.reset();
        reset_globals();
        if (!QDir::setCurrent(workdir))
            return false;
        m_upgrade_steps = 0;
        set_upgrade_step_hook([this](int, int) { ++m_upgrade_steps; });
        m_app = std::make_unique<tuvo>();
        const bool started = m_app->open();
        set_upgrade_step_hook(nullptr);
        return started;
    }

    // The earlier build's file after its first start: the present schema, the mark, its rows;
    // a second start finds nothing to bring forward.
    void started_older_file_again(const QString &workdir, const QString &file)
    {
        testkit::end_session();
        const QString schema = QStringLiteral(
            "SELECT (SELECT count(*) FROM sqlite_master WHERE name = 'xt_dysz'), "
            "(SELECT sql FROM sqlite_master WHERE name = 'xmxx_xmbh'), "
            "(SELECT application_id FROM pragma_application_id), (SELECT user_version FROM pragma_user_version), "
            "(SELECT group_concat(xmbh || ' ' || xmmc) FROM xmxx), "
            "(SELECT group_concat(name || sql) FROM sqlite_master)");
        const QVariantList upgraded = testkit::read_row(file, schema);
        QCOMPARE(upgraded.mid(0, 5), (QVariantList{1, QStringLiteral("CREATE UNIQUE INDEX xmxx_xmbh ON xmxx (xmbh)"),
                                                   1416984175, 1, QStringLiteral("2026120101 办公楼")}));
        testkit::BoxRecorder boxes;
        QVERIFY(start_in(workdir));
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(m_upgrade_steps, 0);
        QVERIFY(testkit::log_in(QStringLiteral("sys"), QStringLiteral("qoruv")));
        testkit::end_session();
        QCOMPARE(testkit::read_row(file, schema), upgraded);
    }

private slots:
    void initTestCase()
    {
        m_home = QDir::currentPath();
        register_all_windows();   // as the program's main does before the start-up
    }
    void cleanup()
    {
        testkit::end_session();
        m_app.reset();
        QDir::setCurrent(m_home);
    }

    // One table of start-up cases. A file that is not this program's own, whole and of a
    // version it knows gets the box "无法连接到数据库" naming why, the program stops, and the
    // file and everything beside it stay byte for byte as they were. A file that is gets the
    // log-in window, and the log-in works.
    void start_up_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("said");      // the box's first line; %1 the file
        QTest::addColumn<QString>("sqlite");    // what its second line, SQLite's words, holds
        const QString damaged = QStringLiteral("%1 已损坏，为免损坏扩大，本程序不打开它。请用备份恢复。");
        const QString unknown = QStringLiteral("%1 无法认定为本系统的数据库文件：其中有本程序不认识的%2。"
                                               "它可能属于另一个程序，也可能由更新版本的本程序建立。本程序不改动它。");
        QTest::newRow("no database file") << "missing" << false << "无法打开数据库文件。" << "unable to open database file";
        QTest::newRow("zero bytes") << "zero" << false << "%1 是空文件（0 字节），不是本系统的数据库文件。" << "";
        QTest::newRow("a text file named tuvo.db")
            << "text" << false << "%1 不是数据库文件（或者文件头已损坏）。" << "file is not a database";
        QTest::newRow("another program's database")
            << "foreign" << false << "%1 不是本系统的数据库文件：其中没有本系统的表。" << "";
        QTest::newRow("another program's database with a table xt_zymd")
            << "foreign xt_zymd" << false
            << "%1 不是本系统的数据库文件：其中的表 xt_zymd 不是本系统的结构（没有字段 csrq、czqx、gzzbh、pass、zybh、zyxb、zyxm）。" << "";
        QTest::newRow("another program's database in WAL mode, a spent journal beside it")
            << "foreign spent journal" << false << "%1 不是本系统的数据库文件：其中没有本系统的表。" << "";
        QTest::newRow("another program's database, its tables only in its log")
            << "foreign log" << false << "%1 不是本系统的数据库文件：其中没有本系统的表。" << "";
        QTest::newRow("our tables under another program's mark")
            << "other mark" << false
            << "%1 是另一个程序的数据库文件（文件头的程序标识是 0x12345678），不是本系统的数据库文件。" << "";
        QTest::newRow("cut to 2 KB") << "cut 2k" << false << damaged << "malformed";
        QTest::newRow("cut in half") << "cut half" << false << damaged << "malformed";
        QTest::newRow("last 1000 bytes cut, first pages readable") << "cut 1000" << false << damaged << "page";
        // Cuts within the last page that the integrity check reads past: only the length tells.
        QTest::newRow("last byte cut") << "cut 1" << false << damaged << "字节，不是整页（每页 4096 字节）";
        QTest::newRow("last 20 bytes cut") << "cut 20" << false << damaged << "字节，不是整页（每页 4096 字节）";
        QTest::newRow("a page overwritten") << "page" << false << damaged << "page";
        QTest::newRow("a journal of a cut-off write beside it")
            << "cut-off write" << false
            << "%1 有一次没有完成的写入（tuvo.db-journal），本程序不改动它。请先用写入它的程序打开它一次。"
            << "readonly database";
        QTest::newRow("a newer version, by its header")
            << "newer" << false
            << "%1 由更新版本的本程序建立（数据库版本 2，本程序只认识到版本 1），本程序不改动它。请使用新版本的程序。" << "";
        QTest::newRow("a newer version, by its header's version alone")
            << "newer unmarked" << false
            << "%1 由更新版本的本程序建立（数据库版本 2，本程序只认识到版本 1），本程序不改动它。请使用新版本的程序。" << "";
        // Without the mark, what no build made says only that the file is not known for ours.
        QTest::newRow("unmarked, a table no build made")
            << "unknown table" << false << unknown.arg(QStringLiteral("%1"), QStringLiteral("表 xmjd")) << "";
        QTest::newRow("unmarked, an index of ours defined otherwise")
            << "unknown index" << false << unknown.arg(QStringLiteral("%1"), QStringLiteral("表 lsz 的索引 lsz_xmbh_xybh 的定义"))
            << "";
        QTest::newRow("unmarked, the project number index in a form no build made")
            << "unknown project number index" << false
            << unknown.arg(QStringLiteral("%1"), QStringLiteral("表 xmxx 的索引 xmxx_xmbh 的定义")) << "";
        QTest::newRow("unmarked, a column no build made")
            << "unknown column" << false << unknown.arg(QStringLiteral("%1"), QStringLiteral("表 xmxx 的字段 fzr")) << "";
        QTest::newRow("unmarked, a table of ours without its constraints")
            << "no constraints" << false << unknown.arg(QStringLiteral("%1"), QStringLiteral("表 xt_zymd 的定义")) << "";
        QTest::newRow("unmarked, lacking tables as no build left them out")
            << "lacking tables" << false
            << "%1 不是本系统的数据库文件：它的表不是本系统任何版本建立的样子（缺少表 bp_store_info）。" << "";
        QTest::newRow("a database of this system") << "current" << true << "" << "";
        QTest::newRow("an earlier build's database") << "older" << true << "" << "";
        QTest::newRow("a database of this system, a spent journal beside it") << "spent journal" << true << "" << "";
        QTest::newRow("our tables only in the log") << "log" << true << "" << "";
        QTest::newRow("our tables only in the log, its index file gone") << "log no index" << true << "" << "";
        QTest::newRow("our tables only in the log, the file reached through a link") << "log link" << true << "" << "";
    }
    void start_up()
    {
        QFETCH(QString, kind);
        QFETCH(bool, starts);
        QFETCH(QString, said);
        QFETCH(QString, sqlite);
        QTemporaryDir dir;
        QVERIFY(make_file(kind, dir.path()));
        const QString folder = dir.filePath(QStringLiteral("db"));
        const QString file = QFileInfo(dir.filePath(QStringLiteral("db/tuvo.db"))).absoluteFilePath();
        const QMap<QString, QByteArray> before = sums(folder);
        if (kind.startsWith(QLatin1String("log")) || kind == QLatin1String("foreign log")) {
            const QString real = QFileInfo(file).canonicalFilePath();
            QVERIFY(QFileInfo(real + QStringLiteral("-wal")).size() > QFileInfo(real).size());
        }

        testkit::BoxRecorder boxes;
        QCOMPARE(start_in(dir.path()), starts);

        QWidget *login = window_ref(QStringLiteral("w_zc"));
        if (starts) {
            QVERIFY2(boxes.calls.isEmpty(), qPrintable(boxes.calls.value(0).text));
            // The log-in window is all the user sees, and the file holds the built-in account
            // it added.
            QVERIFY(login);
            QCOMPARE(shown_windows(), QWidgetList{login});
            QCOMPARE(testkit::read_row(file, QStringLiteral("SELECT zyxm, pass, czqx IS NULL FROM xt_zymd WHERE zybh = 'sys'")),
                     (QVariantList{QStringLiteral("系统管理员"), QStringLiteral("qoruv"), 1}));
            // An earlier build's file is brought forward once; any other is left as it is.
            QCOMPARE(m_upgrade_steps > 0, kind == QLatin1String("older"));
            QVERIFY(testkit::log_in(QStringLiteral("sys"), QStringLiteral("qoruv")));
            if (kind == QLatin1String("older"))
                started_older_file_again(dir.path(), file);
            return;
        }
        // The box is all the user sees.
        QVERIFY(!login);
        QVERIFY(shown_windows().isEmpty());
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls.first().title, QStringLiteral("无法连接到数据库"));
        QCOMPARE(boxes.calls.first().buttons, MsgButtons::OK);
        const QStringList lines = boxes.calls.first().text.split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), said.contains(QLatin1String("%1")) ? said.arg(file) : said);
        QCOMPARE(lines.size(), sqlite.isEmpty() ? 1 : 2);
        if (!sqlite.isEmpty())
            QVERIFY2(lines.last().contains(sqlite, Qt::CaseInsensitive), qPrintable(lines.last()));
        QCOMPARE(m_upgrade_steps, 0);
        QVERIFY(!sqlca.connected());
        QCOMPARE(sums(folder), before);
    }

    // Our own file that has lost one of our tables or indexes gets it back at the start, as a
    // new file has it, and keeps its rows and its mark (a table lost takes its rows with it).
    void lost_part_comes_back_data()
    {
        QTest::addColumn<QString>("drop");
        for (const TableDef &def : all_tables()) {
            QTest::newRow(qPrintable(QStringLiteral("table ") + def.name)) << QStringLiteral("DROP TABLE ") + def.name;
            for (const QString &sql : def.indexes) {
                const QString name = parse_index(sql).name;
                QTest::newRow(qPrintable(QStringLiteral("index ") + name)) << QStringLiteral("DROP INDEX ") + name;
            }
        }
    }
    void lost_part_comes_back()
    {
        QFETCH(QString, drop);
        QTemporaryDir dir;
        const QString file = testkit::make_database(dir.path());
        QVERIFY(!file.isEmpty());
        const QString schema = QStringLiteral("SELECT (SELECT group_concat(name || ': ' || sql, char(10)) "
                                              "FROM (SELECT name, sql FROM sqlite_master ORDER BY name)), "
                                              "(SELECT application_id FROM pragma_application_id), "
                                              "(SELECT user_version FROM pragma_user_version)");
        const QVariantList whole = testkit::read_row(file, schema);
        QVERIFY(testkit::exec_on(file, {QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('2026120101', '办公楼'), "
                                                       "('2026120102', '仓库')"),
                                        QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥')"), drop}));
        QVERIFY(testkit::read_row(file, schema) != whole);

        testkit::BoxRecorder boxes;
        QVERIFY(start_in(dir.path()));
        QVERIFY2(boxes.calls.isEmpty(), qPrintable(boxes.calls.value(0).text));
        QVERIFY(m_upgrade_steps > 0);
        QVERIFY(testkit::log_in(QStringLiteral("sys"), QStringLiteral("qoruv")));
        testkit::end_session();
        QCOMPARE(testkit::read_row(file, schema), whole);
        const QVariantList kept = testkit::read_row(
            file, QStringLiteral("SELECT (SELECT group_concat(xmbh || ' ' || xmmc) FROM xmxx), "
                                 "(SELECT group_concat(dev_name) FROM bp_dev_info)"));
        QCOMPARE(kept.value(0).toString(),
                 drop == QLatin1String("DROP TABLE xmxx") ? QString() : QStringLiteral("2026120101 办公楼,2026120102 仓库"));
        QCOMPARE(kept.value(1).toString(), drop == QLatin1String("DROP TABLE bp_dev_info") ? QString() : QStringLiteral("水泥"));
    }

    // Project numbers held twice keep the rule that numbers are unique from being made: the
    // start says which numbers, before the log-in, loses no row and makes nothing in the
    // rule's place. Our own file that lost the rule is left byte for byte as it was; an
    // earlier build's file still gets the rest of the present schema, and its old index.
    void repeated_project_numbers_are_named_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("older");
        QTest::newRow("our own file that lost the rule") << QStringList{QStringLiteral("DROP INDEX xmxx_xmbh")} << false;
        QTest::newRow("an earlier build's file") << testkit::older_build_statements() << true;
    }
    void repeated_project_numbers_are_named()
    {
        QFETCH(QStringList, statements);
        QFETCH(bool, older);
        QTemporaryDir dir;
        const QString file = testkit::make_database(dir.path());
        QVERIFY(!file.isEmpty());
        const QString projects = QStringLiteral("SELECT group_concat(xmbh || ' ' || xmmc, '，') FROM xmxx");
        QVERIFY(testkit::exec_on(file, statements + QStringList{
            QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('20261201', '办公楼'), ('202612', '仓库'), "
                           "('20261201', '食堂'), ('20261202', '宿舍'), ('202612', '门卫'), (NULL, '围墙'), (NULL, '车棚')"),
            testkit::built_in_account_row()}));
        const QVariantList rows = testkit::read_row(file, projects);
        const QString folder = dir.filePath(QStringLiteral("db"));
        const QMap<QString, QByteArray> before = sums(folder);

        testkit::BoxRecorder boxes;
        QVERIFY(start_in(dir.path()));
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls.first().title, QStringLiteral("警告"));
        QCOMPARE(boxes.calls.first().text,
                 QStringLiteral("项目编号 202612、20261201 各被不止一个项目使用，所以本程序不能保证以后的项目编号不重复"
                                "（两台电脑同时添加项目时可能存入同一个编号）。本程序没有删除或改动任何数据；"
                                "请在“项目管理”中改正这些编号，再启动本程序。"));
        QCOMPARE(shown_windows(), QWidgetList{window_ref(QStringLiteral("w_zc"))});
        QVERIFY(testkit::log_in(QStringLiteral("sys"), QStringLiteral("qoruv")));
        testkit::end_session();

        QCOMPARE(testkit::read_row(file, projects), rows);
        const QVariantList schema = testkit::read_row(
            file, QStringLiteral("SELECT (SELECT sql FROM sqlite_master WHERE name = 'xmxx_xmbh'), "
                                 "(SELECT count(*) FROM sqlite_master WHERE name = 'xt_dysz'), "
                                 "(SELECT application_id FROM pragma_application_id)"));
        if (older)
            QCOMPARE(schema, (QVariantList{QStringLiteral("CREATE INDEX xmxx_xmbh ON xmxx (xmbh)"), 1, 1416984175}));
        else
            QCOMPARE(sums(folder), before);
    }

    // Another program opens the file, saves into it and closes it again and again while the
    // program starts, so that its saves land in the file in the middle of the start-up's look:
    // a healthy file is never refused, and the file stays whole with every save.
    void healthy_file_is_never_refused_while_another_program_saves()
    {
        QTemporaryDir dir;
        // Some 40 MB, so that the look reads for a while.
        const QString file = journal_file(dir.path(), 250000);
        QVERIFY(!file.isEmpty());
        // Each save moves rows all over the file: changed, deleted and added.
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QStringLiteral(FILE_WRITER),
                     {file,
                      QStringLiteral("UPDATE lsz SET bz = '第%n次保存' WHERE id % 500 = %n % 500;"
                                     "DELETE FROM lsz WHERE id % 499 = %n % 499;"
                                     "INSERT INTO lsz (zy, sr, xmbh, xybh) SELECT '另一个程序的第%n次保存', i, 'P', 'X' FROM "
                                     "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) SELECT i FROM n)"),
                      QStringLiteral("loop"), QStringLiteral("2")});
        QVERIFY(writer.waitForStarted());
        QVERIFY(writer.waitForReadyRead(60000));
        QCOMPARE(writer.readLine().trimmed(), QByteArray("saved"));

        QStringList refused;
        for (int i = 0; i < 80; ++i) {
            // Each start begins as the other program has just closed the file: the look finds
            // no log, and the program's next save lands in the file while it reads.
            QDeadlineTimer closed(10000);
            while (QFile::exists(file + QStringLiteral("-wal")) && !closed.hasExpired())
                QThread::msleep(1);
            testkit::BoxRecorder boxes;
            if (!start_in(dir.path()) || !boxes.calls.isEmpty())
                refused << boxes.calls.value(0).title + QLatin1Char('|') + boxes.calls.value(0).text;
            testkit::end_session();   // the other program's saves reach the file only once none has it open
            m_app.reset();
        }
        writer.kill();
        QVERIFY(writer.waitForFinished());
        QVERIFY2(refused.isEmpty(), qPrintable(QStringLiteral("%1 of 80 starts gave a box:\n").arg(refused.size())
                                               + refused.join(QLatin1Char('\n'))));
        QCOMPARE(testkit::read_row(file, QStringLiteral("SELECT (SELECT quick_check FROM pragma_quick_check), "
                                                        "(SELECT count(*) > 0 FROM lsz WHERE zy LIKE '另一个程序的%')")),
                 (QVariantList{QStringLiteral("ok"), 1}));
    }

    // Another program saves one row and closes the file in the middle of the look (the file
    // layer runs it when the look reads past the first pages): the look holds the file's shared
    // lock, so that program cannot copy its log into the file and remove it as it closes. Its
    // log is still beside the file when the look ends, and the file is taken for what it is.
    void look_keeps_another_programs_log_beside_the_file()
    {
        QTemporaryDir dir;
        const QString file = journal_file(dir.path(), 10000);
        QVERIFY(!file.isEmpty());
        QVERIFY(!QFile::exists(file + QStringLiteral("-wal")));
        QVERIFY(QFileInfo(file).size() > 1024 * 1024);
        int saved = -1;
        file_layer::install([&](long long offset) {
            if (offset < 512 * 1024)
                return false;
            saved = QProcess::execute(QStringLiteral(FILE_WRITER),
                                      {file, QStringLiteral("INSERT INTO lsz (zy, xmbh, xybh) VALUES ('另一个程序的一笔', 'P', 'X')")});
            return true;
        });
        const FileCheck check = check_database_file(file);
        file_layer::remove();
        QCOMPARE(saved, 0);
        QVERIFY2(QFile::exists(file + QStringLiteral("-wal")), "the other program's log left the file during the look");
        QCOMPARE(check.why, QString());
        QCOMPARE(int(check.verdict), int(FileVerdict::Current));
        QCOMPARE(testkit::read_row(file, QStringLiteral("SELECT (SELECT quick_check FROM pragma_quick_check), "
                                                        "(SELECT count(*) FROM lsz WHERE zy = '另一个程序的一笔')")),
                 (QVariantList{QStringLiteral("ok"), 1}));
    }

    // A start that ends at the log-in window, closed there or given up at the box that another
    // program holds the file, leaves our current file, which holds its built-in account
    // already, byte for byte as it was, with nothing made beside it.
    void start_left_at_log_in_changes_nothing_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("closed with 返回") << "back";
        QTest::newRow("closed with Esc") << "escape";
        QTest::newRow("given up while another program holds the file") << "cancel";
    }
    void start_left_at_log_in_changes_nothing()
    {
        QFETCH(QString, end);
        QTemporaryDir dir;
        const QString file = testkit::make_database(dir.path());
        QVERIFY(!file.isEmpty());
        QVERIFY(testkit::exec_on(file, {testkit::built_in_account_row(),
                                        QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('2026120101', '办公楼')")}));
        const QString folder = dir.filePath(QStringLiteral("db"));
        const QMap<QString, QByteArray> before = sums(folder);
        QCOMPARE(before.keys(), QStringList{QStringLiteral("tuvo.db")});

        const QString other = QStringLiteral("other-program");
        if (end == QLatin1String("cancel")) {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
            d.setDatabaseName(file);
            QVERIFY(d.open());
            QVERIFY(QSqlQuery(d).exec(QStringLiteral("BEGIN IMMEDIATE")));
        }
        testkit::BoxRecorder boxes;
        boxes.answers = {2};   // 取消
        const bool started = start_in(dir.path());
        QCOMPARE(started, end != QLatin1String("cancel"));
        if (started) {
            QVERIFY(boxes.calls.isEmpty());
            auto *login = window_ref_as<w_zc>(QStringLiteral("w_zc"));
            QVERIFY(login && login->isVisible());
            if (end == QLatin1String("back"))
                testkit::SessionFixture::click(login->cb_2);
            else
                QTest::keyClick(login->sle_1, Qt::Key_Escape);
            testkit::settle();
            QVERIFY(!window_ref(QStringLiteral("w_zc")));
        } else {
            QCOMPARE(boxes.calls.size(), 1);
            QCOMPARE(boxes.calls.first().title, QStringLiteral("数据库正被使用"));
            {
                QSqlDatabase d = QSqlDatabase::database(other, false);
                QSqlQuery(d).exec(QStringLiteral("ROLLBACK"));
                d.close();
            }
            QSqlDatabase::removeDatabase(other);
        }
        m_app.reset();   // the program ends
        QCOMPARE(sums(folder), before);
    }

    // A file the program may read but not write: said once, before the log-in, with the
    // database's reason; the program still starts, for looking things up.
    void unwritable_file_is_said_at_start()
    {
        QTemporaryDir dir;
        const QString file = testkit::make_database(dir.path());
        QVERIFY(!file.isEmpty());
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        bool immutable = false;
        if (QFile(file).open(QIODevice::Append)) {
            // The administrator writes any file regardless of its permissions.
            immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), file}) == 0;
            if (!immutable || QFile(file).open(QIODevice::Append)) {
                if (immutable)
                    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), file});
                QSKIP("no way to make a file unwritable here");
            }
        }
        const QString folder = QFileInfo(file).absolutePath();
        const QMap<QString, QByteArray> before = sums(folder);
        reset_globals();
        testkit::BoxRecorder boxes;
        QVERIFY(QDir::setCurrent(dir.path()));
        bool started = false, log_in_shown = false;
        {
            tuvo app;
            started = app.open();
            log_in_shown = window_ref(QStringLiteral("w_zc"));
            testkit::end_session();
        }
        if (immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), file});
        QVERIFY(started);
        // Read, never written: nothing is left beside the file either.
        QCOMPARE(sums(folder), before);
        QVERIFY(!boxes.calls.isEmpty());
        QCOMPARE(boxes.calls.first().title, QStringLiteral("警告"));
        QVERIFY2(boxes.calls.first().text.startsWith(
                     QStringLiteral("数据库文件现在不能写入，所做的修改将无法保存。\n")),
                 qPrintable(boxes.calls.first().text));
        QVERIFY(boxes.calls.first().text.contains(QLatin1String("readonly")));
        QVERIFY(log_in_shown);
    }

    // A folder that takes no new file (a read-only folder or disk), where SQLite cannot make
    // its log beside the file: the file is still read, the start says once that nothing can
    // be saved and that the folder is why, the log-in works, and neither the file nor the
    // folder changes (an earlier build's file is neither brought forward nor marked). A file
    // whose log lies there without its index cannot be read so; the folder is named as why.
    void unwritable_folder_is_said_at_start_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("said");   // the box's title and its first lines
        const QString folder = QStringLiteral("数据库文件所在的文件夹是只读的，不能写入。");
        const QStringList warned{QStringLiteral("警告"), QStringLiteral("数据库文件现在不能写入，所做的修改将无法保存。"), folder};
        QTest::newRow("a database of this system") << "current" << warned;
        QTest::newRow("an earlier build's database") << "older" << warned;
        QTest::newRow("our tables only in the log, its index file gone")
            << "log no index" << QStringList{QStringLiteral("无法连接到数据库"), folder};
    }
    void unwritable_folder_is_said_at_start()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, said);
        const bool starts = said.first() == QStringLiteral("警告");
        QTemporaryDir dir;
        QVERIFY(make_file(kind, dir.path()));
        const QString folder = dir.filePath(QStringLiteral("db"));
        if (starts)
            QVERIFY(testkit::exec_on(QDir(folder).filePath(QStringLiteral("tuvo.db")),
                                     {testkit::built_in_account_row()}));
        const QMap<QString, QByteArray> before = sums(folder);
        // The administrator makes files in any folder regardless of its permissions.
        struct Frozen {
            QString folder;
            bool on = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0;
            ~Frozen()
            {
                if (on)
                    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
            }
        } frozen{folder};
        QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
        if (!frozen.on || probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("no way to make a folder unwritable here");
        }

        testkit::BoxRecorder boxes;
        QCOMPARE(start_in(dir.path()), starts);
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls.first().title, said.first());
        QCOMPARE(boxes.calls.first().text.split(QLatin1Char('\n')).mid(0, said.size() - 1), said.mid(1));
        QCOMPARE(m_upgrade_steps, 0);
        if (starts) {
            QVERIFY(testkit::log_in(QStringLiteral("sys"), QStringLiteral("qoruv")));
            QCOMPARE(boxes.calls.size(), 1);
        } else {
            QVERIFY(!window_ref(QStringLiteral("w_zc")));
        }
        testkit::end_session();
        QCOMPARE(sums(folder), before);
    }

    // Another program holds the database file: the start says so and offers to try again
    // instead of going on to a log-in that could not save; 重试 once the program let go goes
    // on, 取消 stops. A held write lock lets the file be read; an exclusive one not even that.
    void file_in_use_at_start_data()
    {
        QTest::addColumn<bool>("exclusive");
        QTest::addColumn<int>("answer");
        QTest::newRow("write lock, tried again") << false << 1;
        QTest::newRow("exclusive lock, given up") << true << 2;
    }
    void file_in_use_at_start()
    {
        QFETCH(bool, exclusive);
        QFETCH(int, answer);
        QTemporaryDir dir;
        const QString file = testkit::make_database(dir.path());
        QVERIFY(!file.isEmpty());
        const QString name = QStringLiteral("other-program");
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            other.setDatabaseName(file);
            QVERIFY(other.open());
            QSqlQuery q(other);
            if (exclusive)
                QVERIFY(q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")));
            QVERIFY(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO xt_zymd (zybh, zyxm, pass) VALUES ('0009', '别人', '1')")));
            if (exclusive)
                QVERIFY(q.exec(QStringLiteral("COMMIT")));   // the lock stays till it closes
        }
        reset_globals();
        testkit::BoxRecorder boxes;
        QList<MessageBoxCall> calls;
        set_message_box_responder([&](const MessageBoxCall &call) {
            calls << call;
            if (calls.size() == 1 && answer == 1)
                QSqlDatabase::database(name, false).close();   // the other program ends
            return calls.size() == 1 ? answer : 1;
        });
        QVERIFY(QDir::setCurrent(dir.path()));
        tuvo app;
        const bool started = app.open();
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);

        QVERIFY(!calls.isEmpty());
        QCOMPARE(calls.first().title, QStringLiteral("数据库正被使用"));
        QVERIFY2(calls.first().text.startsWith(QStringLiteral("数据库文件正被其他程序使用（已锁定），请稍后重试。\n")),
                 qPrintable(calls.first().text));
        QCOMPARE(calls.first().buttons, MsgButtons::RetryCancel);
        QCOMPARE(started, answer == 1);
        QCOMPARE(calls.size(), 1);   // nothing else: no "not saved" and no log-in over a locked file
        QCOMPARE(bool(window_ref(QStringLiteral("w_zc"))), answer == 1);
        QCOMPARE(sqlca.connected(), answer == 1);
        if (answer == 1)
            QCOMPARE(testkit::read_row(file, QStringLiteral("SELECT count(*) FROM xt_zymd WHERE zybh = 'sys'")),
                     QVariantList{1});
    }

    // A full disk at start-up is called a full disk. The disk is a stand-in (file_layer.h);
    // the free space the program asks about after a bare I/O error is one too.
    void full_disk_at_start_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("first_line");
        const QString full = QStringLiteral("磁盘已满：数据库文件所在的磁盘没有剩余空间，请清理磁盘后重试。");
        QTest::newRow("no room for the index beside the file")
            << int(file_layer::FullDisk::NoRoomToGrow) << qint64(0) << false << QStringLiteral("无法连接到数据库") << full;
        QTest::newRow("an I/O error on a disk with room")
            << int(file_layer::FullDisk::NoRoomToGrow) << (qint64(1) << 30) << false << QStringLiteral("无法连接到数据库")
            << QStringLiteral("读写数据库文件时发生磁盘错误。");
        QTest::newRow("no room for a write")
            << int(file_layer::FullDisk::WritesRefused) << (qint64(1) << 30) << true << QStringLiteral("警告")
            << QStringLiteral("数据库文件现在不能写入，所做的修改将无法保存。");
    }
    void full_disk_at_start()
    {
        QFETCH(int, mode);
        QFETCH(qint64, free);
        QFETCH(bool, starts);
        QFETCH(QString, title);
        QFETCH(QString, first_line);
        QTemporaryDir dir;
        const QString file = testkit::make_database(dir.path());
        QVERIFY(!file.isEmpty());
        reset_globals();
        testkit::BoxRecorder boxes;
        QVERIFY(QDir::setCurrent(dir.path()));
        set_free_space_probe([free](const QString &) { return free; });
        file_layer::install(file_layer::FullDisk(mode));
        bool started = false;
        {
            tuvo app;
            started = app.open();
            testkit::end_session();   // every connection through the stand-in closed
        }
        file_layer::remove();
        set_free_space_probe(nullptr);

        QCOMPARE(started, starts);
        QVERIFY(!boxes.calls.isEmpty());
        QCOMPARE(boxes.calls.first().title, title);
        const QStringList lines = boxes.calls.first().text.split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), first_line);
        if (mode == int(file_layer::FullDisk::WritesRefused))
            QCOMPARE(lines.value(1), QStringLiteral("磁盘已满：数据库文件所在的磁盘没有剩余空间，请清理磁盘后重试。"));
        // The database's own words come last, for whoever looks after the machine.
        QVERIFY(lines.last().contains(QLatin1String("disk")));
    }

    // A file made before print set-up existed has no table for the personal print settings:
    // the start-up adds it, and 保存为个性设置 / 使用个性设置 then work without a word.
    void older_file_keeps_personal_print_settings()
    {
        QTemporaryDir dir;
        const QString file = testkit::make_database(dir.path());
        QVERIFY(!file.isEmpty());
        QVERIFY(testkit::exec_on(file, {QStringLiteral("DROP TABLE xt_dysz")}));
        reset_globals();
        testkit::BoxRecorder boxes;
        QVERIFY(QDir::setCurrent(dir.path()));
        tuvo app;
        QVERIFY(app.open());
        QVERIFY(boxes.calls.isEmpty());
        QVERIFY(testkit::log_in(QStringLiteral("sys"), QStringLiteral("qoruv")));

        set_printer_backend(std::make_unique<FakePrinters>());
        QWidget sheet;
        auto *list = new ListControl(&sheet);
        QCOMPARE(list->set_dataobject(QStringLiteral("d_xmxx")), 1);
        list->set_trans_object(&sqlca);
        list->retrieve();
        sheet.show();
        g_dw = list;
        std::unique_ptr<w_public_print> w(new w_public_print);
        w->open();
        QVERIFY(!w->closed_at_open());
        w->show();
        testkit::settle();

        testkit::SessionFixture::click(w->rb_1);
        testkit::SessionFixture::click(w->cb_2);
        QCOMPARE(testkit::read_row(file, QStringLiteral("SELECT fx FROM xt_dysz WHERE zybh = 'sys' AND dwname = 'd_xmxx'")),
                 QVariantList{QStringLiteral("横")});
        testkit::SessionFixture::click(w->rb_2);
        QVERIFY(w->rb_2->isChecked());
        testkit::SessionFixture::click(w->cb_4);
        QVERIFY(w->rb_1->isChecked());
        QVERIFY2(boxes.calls.isEmpty(), qPrintable(boxes.calls.value(0).text));
        w.reset();
        g_dw.clear();
        set_printer_backend(nullptr);
    }

    void settings_fill_the_organisation_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("xjmc");
        QTest::addColumn<QString>("szds");
        QTest::newRow("no settings file") << QByteArray() << QString() << QString();
        QTest::newRow("both keys") << QByteArray("[organisation]\nname=宏达建设公司\ncity=杭州\n")
                                   << QStringLiteral("宏达建设公司") << QStringLiteral("杭州");
        QTest::newRow("name only") << QByteArray("[organisation]\nname=宏达建设公司\n")
                                   << QStringLiteral("宏达建设公司") << QString();
    }
    void settings_fill_the_organisation()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, xjmc);
        QFETCH(QString, szds);
        QTemporaryDir dir;
        QVERIFY(!testkit::make_database(dir.path()).isEmpty());
        if (!ini.isEmpty()) {
            QFile f(dir.filePath(QStringLiteral("tuvo.ini")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ini);
        }
        reset_globals();
        testkit::BoxRecorder boxes;
        QVERIFY(QDir::setCurrent(dir.path()));
        tuvo app;
        QVERIFY(app.open());
        QCOMPARE(gs_xjmc, xjmc);
        QCOMPARE(g_szds, szds);
    }
};

TUVO_TEST(TestStartup);
#include "tst_startup.moc"
