#include "app_testkit.h"
#include "db_failure.h"
#include "full_disk.h"
#include "globals.h"
#include "printer_stand_in.h"
#include "session_fixture.h"
#include "test_registry.h"
#include "tuvo.h"
#include "uo_button_xp.h"
#include "w_public_print.h"
#include "window_registry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

class TestStartup : public QObject {
    Q_OBJECT

    QString m_home;

    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { m_home = QDir::currentPath(); }
    void cleanup()
    {
        testkit::end_session();
        QDir::setCurrent(m_home);
    }

    void start_up_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("starts");
        QTest::newRow("no database file") << "missing" << false;
        QTest::newRow("a text file named tuvo.db") << "text" << false;
        QTest::newRow("another program's database") << "foreign" << false;
        QTest::newRow("a database of this system") << "good" << true;
    }
    void start_up()
    {
        QFETCH(QString, kind);
        QFETCH(bool, starts);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("db/tuvo.db"));
        if (kind == QLatin1String("text")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("db")));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("账目\nnot a database\n");
        } else if (kind == QLatin1String("foreign")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("db")));
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
                db.setDatabaseName(file);
                QVERIFY(db.open());
                QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE notes (t TEXT)")));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        } else if (kind == QLatin1String("good")) {
            QVERIFY(!testkit::make_database(dir.path()).isEmpty());
        }
        const QByteArray before = bytes(file);
        const QStringList files_before = QDir(dir.filePath(QStringLiteral("db"))).entryList(QDir::Files);

        reset_globals();
        testkit::BoxRecorder boxes;
        QVERIFY(QDir::setCurrent(dir.path()));
        tuvo app;
        QCOMPARE(app.open(), starts);

        QCOMPARE(g_username, QStringLiteral("登陆人"));
        QCOMPARE(sqlca.DBMS, QStringLiteral("ODBC"));
        QCOMPARE(sqlca.DBParm, QStringLiteral("ConnectString='DSN=MS Access Database;UID=Admin;PWD=Pqmw3175Tb;dbq=")
                                   + QDir::currentPath() + QStringLiteral("\\db\\tuvo.mdb'"));
        QWidget *login = window_ref(QStringLiteral("w_zc"));
        if (starts) {
            QVERIFY(boxes.calls.isEmpty());
            QVERIFY(login && login->isVisible());
            return;
        }
        QVERIFY(!login);
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls.first().title, QStringLiteral("无法连接到数据库"));
        QVERIFY(!boxes.calls.first().text.isEmpty());
        QCOMPARE(boxes.calls.first().buttons, MsgButtons::OK);
        QVERIFY(!sqlca.connected());
        QCOMPARE(QFile::exists(file), kind != QLatin1String("missing"));
        QCOMPARE(bytes(file), before);
        QCOMPARE(QDir(dir.filePath(QStringLiteral("db"))).entryList(QDir::Files), files_before);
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
        reset_globals();
        testkit::BoxRecorder boxes;
        QVERIFY(QDir::setCurrent(dir.path()));
        tuvo app;
        const bool started = app.open();
        if (immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), file});
        QVERIFY(started);
        QVERIFY(!boxes.calls.isEmpty());
        QCOMPARE(boxes.calls.first().title, QStringLiteral("警告"));
        QVERIFY2(boxes.calls.first().text.startsWith(
                     QStringLiteral("数据库文件现在不能写入，所做的修改将无法保存。\n")),
                 qPrintable(boxes.calls.first().text));
        QVERIFY(boxes.calls.first().text.contains(QLatin1String("readonly")));
        QVERIFY(window_ref(QStringLiteral("w_zc")));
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

    // A full disk at start-up is called a full disk. The disk is a stand-in (full_disk.h);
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
            << int(full_disk::Mode::NoRoomToGrow) << qint64(0) << false << QStringLiteral("无法连接到数据库") << full;
        QTest::newRow("an I/O error on a disk with room")
            << int(full_disk::Mode::NoRoomToGrow) << (qint64(1) << 30) << false << QStringLiteral("无法连接到数据库")
            << QStringLiteral("读写数据库文件时发生磁盘错误。");
        QTest::newRow("no room for a write")
            << int(full_disk::Mode::WritesRefused) << (qint64(1) << 30) << true << QStringLiteral("警告")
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
        full_disk::install(full_disk::Mode(mode));
        bool started = false;
        {
            tuvo app;
            started = app.open();
            testkit::end_session();   // every connection through the stand-in closed
        }
        full_disk::remove();
        set_free_space_probe(nullptr);

        QCOMPARE(started, starts);
        QVERIFY(!boxes.calls.isEmpty());
        QCOMPARE(boxes.calls.first().title, title);
        const QStringList lines = boxes.calls.first().text.split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), first_line);
        if (mode == int(full_disk::Mode::WritesRefused))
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
