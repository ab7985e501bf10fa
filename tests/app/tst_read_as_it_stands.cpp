#include "app_testkit.h"
#include "app_windows.h"
#include "globals.h"
#include "dw/list_store.h"
#include "session_fixture.h"
#include "test_registry.h"
#include "tuvo.h"
#include "w_sbss_wljbxx.h"
#include "window_registry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Files the program reads as they stand, while another user, who may write them, saves into
// them: what he saves shows at this user's next retrieve, and no retrieve shows a mix of two
// states of the file.
//
// A shared folder that this user may read but not write into: the database file is this
// user's to write, yet SQLite cannot make its log beside it for him. Whether the other user's
// program has closed the file (its saves copied into it) or keeps it open (its last saves in
// its log), every retrieve shows one of his saves, whole. The test runs as the administrator:
// it reads and writes as the user nobody (the process's real and effective ids), and starts
// the other user's program, which writes through the SQLite library alone, as the
// administrator.
//
// A file this user may only read: the other program saves in the middle of a 刷新. Where the
// tests do not run as the administrator, the file is read-only to this user while the program
// starts, and writable again for the other program, which runs as the same user.
class TestReadAsItStands : public QObject {
    Q_OBJECT

    // While it lives the process is the user `pw`; root() runs something as the administrator.
    class AsUser {
    public:
        explicit AsUser(const passwd *pw) : m_uid(pw->pw_uid), m_gid(pw->pw_gid) { m_on = become_user(); }
        ~AsUser()
        {
            if (m_on)
                become_root();
        }
        AsUser(const AsUser &) = delete;
        AsUser &operator=(const AsUser &) = delete;
        bool on() const { return m_on; }
        template <class F>
        auto root(F f)
        {
            become_root();
            struct Back {
                AsUser *as;
                ~Back() { as->become_user(); }
            } back{this};
            return f();
        }

    private:
        // The saved id stays the administrator's, so that the process can come back.
        bool become_user() { return setresgid(m_gid, m_gid, 0) == 0 && setresuid(m_uid, m_uid, 0) == 0; }
        void become_root()
        {
            if (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0)
                qFatal("cannot come back to the administrator");
        }
        uid_t m_uid;
        gid_t m_gid;
        bool m_on = false;
    };

    // The materials the sheet shows, by name.
    static QStringList names(w_sbss_wljbxx *w)
    {
        QStringList out;
        for (int r = 1; r <= w->dw_1->row_count(); ++r)
            out << w->dw_1->get_item_string(r, QStringLiteral("dev_name"));
        return out;
    }

    // Everyone may look into `folder`; only its owner may write into it.
    static bool open_to_all(const QString &folder)
    {
        return QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                 | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                 | QFileDevice::ReadOther | QFileDevice::ExeOther);
    }

    // A new file in `folder` with 1500 materials, 物料1 … 物料1500, and an operator who may
    // open their sheet; empty when it could not be made.
    static QString materials_file(const QString &folder)
    {
        const QString file = testkit::make_database(folder);
        const bool seeded = !file.isEmpty()
                            && testkit::exec_on(file, testkit::operator_with_items(QStringLiteral("甲"), {"m_2"})
                                                          + QStringList{testkit::built_in_account_row(),
                                                                        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                                                                       "FROM n WHERE i < 1500) INSERT INTO bp_dev_info "
                                                                                       "(seq_id, dev_name) SELECT i, '物料' || i FROM n")});
        return seeded ? file : QString();
    }

    // The program started in `folder` and the operator logged in, the materials' sheet open.
    static w_sbss_wljbxx *open_materials(const QString &folder, tuvo &app)
    {
        reset_globals();
        if (!QDir::setCurrent(folder) || !app.open() || !testkit::log_in(QStringLiteral("0001"), QStringLiteral("1")))
            return nullptr;
        return testkit::SessionFixture::open_from_menu<w_sbss_wljbxx>("m_2", "w_sbss_wljbxx");
    }

    // The other user's program: saves `sql` once and closes the file.
    static int other_saves(const QString &file, const QString &sql)
    {
        return QProcess::execute(QStringLiteral(FILE_WRITER), {file, sql});
    }

private slots:
    void initTestCase() { register_all_windows(); }
    void cleanup() { testkit::end_session(); }

    void retrieve_shows_the_file_as_it_is()
    {
        const passwd *pw = getpwnam("nobody");
        if (geteuid() != 0 || !pw)
            QSKIP("needs the administrator, who can read as a second user");
        QTemporaryDir dir;
        QVERIFY(open_to_all(dir.path()));
        const QString file = materials_file(dir.path());
        QVERIFY(!file.isEmpty());
        // The file is his to write; the folder, the administrator's, is not.
        QCOMPARE(chown(QFile::encodeName(file).constData(), pw->pw_uid, pw->pw_gid), 0);

        QProcess holder, saver;
        AsUser as(pw);
        QVERIFY(as.on());
        QVERIFY(QFileInfo(file).isWritable());
        QVERIFY(!QFileInfo(QFileInfo(file).absolutePath()).isWritable());
        testkit::BoxRecorder boxes;
        tuvo app;
        auto *w = open_materials(dir.path(), app);
        QVERIFY(w);
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls.first().title, QStringLiteral("警告"));
        QCOMPARE(boxes.calls.first().text.split(QLatin1Char('\n')).mid(0, 2),
                 (QStringList{QStringLiteral("数据库文件现在不能写入，所做的修改将无法保存。"),
                              QStringLiteral("数据库文件所在的文件夹是只读的，不能写入。")}));
        QCOMPARE(names(w).size(), 1500);
        QCOMPARE(names(w).first(), QStringLiteral("物料1"));

        // He renames every material and deletes 1000 of them; his program closes the file.
        QCOMPARE(as.root([&] {
                     return other_saves(file, QStringLiteral("UPDATE bp_dev_info SET dev_name = '改名' || seq_id;"
                                                             "DELETE FROM bp_dev_info WHERE seq_id > 500"));
                 }),
                 0);
        QVERIFY(!QFile::exists(file + QStringLiteral("-wal")));
        testkit::SessionFixture::press_command("m_com4");   // 刷新
        QStringList shown = names(w);
        QCOMPARE(shown.size(), 500);
        QCOMPARE(shown.first(), QStringLiteral("改名1"));
        QCOMPARE(shown.last(), QStringLiteral("改名500"));

        // He saves again and again, each save a session of its own whose log is copied into
        // the file as it goes: every retrieve shows one of his saves, whole.
        QVERIFY(as.root([&] {
            saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            saver.start(QStringLiteral(FILE_WRITER),
                        {file,
                         QStringLiteral("PRAGMA wal_autocheckpoint = 1;"
                                        "UPDATE bp_dev_info SET dev_name = '第%n次保存的' || seq_id"),
                         QStringLiteral("loop"), QStringLiteral("20")});
            return saver.waitForStarted();
        }));
        QVERIFY(saver.waitForReadyRead(60000));
        static const QRegularExpression save(QStringLiteral("^第(\\d+)次保存的(\\d+)$"));
        int last = 0;
        for (int i = 0; i < 40; ++i) {
            testkit::SessionFixture::press_command("m_com4");
            QVERIFY2(boxes.calls.size() == 1, qPrintable(boxes.calls.last().text));
            shown = names(w);
            QCOMPARE(shown.size(), 500);
            const int n = save.match(shown.first()).captured(1).toInt();
            QVERIFY2(n >= last, qPrintable(shown.first()));
            for (int r = 0; r < shown.size(); ++r)
                QCOMPARE(shown.at(r), QStringLiteral("第%1次保存的%2").arg(n).arg(r + 1));
            last = n;
            QTest::qWait(15);
        }
        QVERIFY(as.root([&] {
            saver.kill();
            return saver.waitForFinished();
        }));

        // His program keeps the file open, its last save in its log only.
        QVERIFY(as.root([&] {
            holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            holder.start(QStringLiteral(FILE_WRITER),
                         {file, QStringLiteral("PRAGMA wal_autocheckpoint = 0; DELETE FROM bp_dev_info WHERE seq_id > 3"),
                          QStringLiteral("hold")});
            return holder.waitForStarted();
        }));
        QVERIFY(holder.waitForReadyRead(60000));
        QVERIFY(QFile::exists(file + QStringLiteral("-wal")));
        testkit::SessionFixture::press_command("m_com4");
        QCOMPARE(names(w).size(), 3);
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished());
        QCOMPARE(boxes.calls.size(), 1);   // nothing said but the warning at the start
        testkit::end_session();
    }

    // While a 刷新 reads the 700th of 1500 rows, the other program renames every material in
    // one save, copying its log into the file as it goes, and closes the file. The list then
    // shows all the old names or all the new ones, never some of each; the next 刷新 the new.
    void refresh_shows_one_save_whole()
    {
        QTemporaryDir dir;
        QVERIFY(open_to_all(dir.path()));
        const QString file = materials_file(dir.path());
        QVERIFY(!file.isEmpty());
        const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        // The administrator reads as nobody a file that is the administrator's; anyone else
        // reads a file he made read-only.
        std::optional<AsUser> as;
        if (geteuid() == 0) {
            const passwd *pw = getpwnam("nobody");
            QVERIFY2(pw, "the administrator reads as the user nobody");
            as.emplace(pw);
            QVERIFY(as->on());
        } else {
            QVERIFY(QFile::setPermissions(file, writable & ~QFileDevice::WriteOwner));
        }
        const auto other_program = [&](const QString &sql) {
            const auto save = [&] { return other_saves(file, sql); };
            return as ? as->root(save) : save();
        };
        QVERIFY(!QFileInfo(file).isWritable());

        testkit::BoxRecorder boxes;
        tuvo app;
        auto *w = open_materials(dir.path(), app);
        QVERIFY(w);
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls.first().text.section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("数据库文件现在不能写入，所做的修改将无法保存。"));
        QCOMPARE(names(w).size(), 1500);
        if (!as)
            QVERIFY(QFile::setPermissions(file, writable));

        int saved = -1;
        const QMetaObject::Connection at_row = connect(w->dw_1->store(), &ListStore::retrieve_row, this, [&](int row, bool *) {
            if (row == 700 && saved < 0)
                saved = other_program(QStringLiteral("PRAGMA wal_autocheckpoint = 1;"
                                                     "UPDATE bp_dev_info SET dev_name = '改名' || seq_id"));
        });
        testkit::SessionFixture::press_command("m_com4");   // 刷新
        disconnect(at_row);
        QCOMPARE(saved, 0);
        const QStringList shown = names(w);
        QCOMPARE(shown.size(), 1500);
        const qsizetype renamed = shown.filter(QRegularExpression(QStringLiteral("^改名\\d+$"))).size();
        const qsizetype old = shown.filter(QRegularExpression(QStringLiteral("^物料\\d+$"))).size();
        QVERIFY2((renamed == 1500 && old == 0) || (renamed == 0 && old == 1500),
                 qPrintable(QStringLiteral("%1 new names and %2 old ones, the first %3, the last %4")
                                .arg(renamed)
                                .arg(old)
                                .arg(shown.first(), shown.last())));
        testkit::SessionFixture::press_command("m_com4");
        QCOMPARE(names(w).value(699), QStringLiteral("改名700"));
        QCOMPARE(boxes.calls.size(), 1);
        testkit::end_session();
    }
};

TUVO_TEST(TestReadAsItStands);
#include "tst_read_as_it_stands.moc"
