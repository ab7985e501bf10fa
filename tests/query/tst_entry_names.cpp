// What a screen reader calls the entry fields of the query and accounting sheets: each field
// by the caption beside it, whether it holds something or nothing.

#include "dw/list_control.h"
#include "query_fixture.h"
#include "test_registry.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The visible entry fields of a sheet outside its lists, by object name.
QMap<QString, QWidget *> entry_fields(QWidget *sheet)
{
    // Keyed by object name, and QMap::insert replaces an existing key, so two fields with the same
    // object name would leave only the last one found.
    QMap<QString, QWidget *> out;
    // findChildren searches recursively, so it also reaches editors inside lists and the line
    // edits of combo boxes; the ancestor walk below drops those.
    for (QWidget *f : sheet->findChildren<QWidget *>()) {
        if (!f->isVisible()
            || !(qobject_cast<QLineEdit *>(f) || qobject_cast<QComboBox *>(f) || qobject_cast<QAbstractSpinBox *>(f)))
            continue;
        bool part = false;   // a list's editor, a drop-down's own line
        // Climbs the ancestors up to, but not including, the sheet. Any ListControl or QComboBox
        // on the way marks the field as part of another control rather than a field of its own.
        for (QWidget *p = f->parentWidget(); p && p != sheet; p = p->parentWidget())
            part = part || qobject_cast<ListControl *>(p) || qobject_cast<QComboBox *>(p);
        if (!part)
            out.insert(f->objectName(), f);
    }
    return out;
}

// Gives the accessible Name that a screen reader announces, or an empty string when the widget has
// no interface. A field without one then shows as, for example, "sle_1=" and fails the comparison.
QString heard(QWidget *field)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(field);
    return a ? a->text(QAccessible::Name) : QString();
}

} // namespace

// Each data row opens one sheet through its menu item. It checks every entry field's heard name,
// first with the field emptied and then with it filled, against the names from its captions.
class TestEntryNames : public QObject {
    Q_OBJECT

    QuerySession s;

private slots:
    // Ends the session after every row, so the next row starts its database and login again.
    void cleanup() { s.end(); }

    void fields_are_named_by_their_captions_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("sheet");
        // Neither side's order matters, because both lists are sorted before they are compared.
        QTest::addColumn<QStringList>("names");   // object name=heard name
        QTest::newRow("协议查询") << "m_htcx" << "w_cx_ht"
                              << QStringList{"sle_1=协议名称", "em_1=协议结束日期", "em_2=协议结束日期至"};
        QTest::newRow("项目应收查询") << "m_yscx" << "w_cx_ys"
                                << QStringList{"sle_1=协议名称", "em_1=应收日期", "em_2=应收日期至"};
        QTest::newRow("项目应付查询") << "m_yfcx" << "w_cx_yf"
                                << QStringList{"sle_1=协议名称", "em_1=应付日期", "em_2=应付日期至"};
        QTest::newRow("企业应收查询") << "m_qyyscx" << "w_cx_ys_qy"
                                << QStringList{"sle_1=购买人名称", "em_1=应收日期", "em_2=应收日期至"};
        QTest::newRow("企业应付查询") << "m_qyyfcx" << "w_cx_yf_qy"
                                << QStringList{"sle_1=供应商名称", "em_1=应付日期", "em_2=应付日期至"};
        QTest::newRow("项目流水查询") << "m_xmlscx" << "w_cx_lsz"
                                << QStringList{"em_1=流水发生日期", "em_2=流水发生日期至"};
        QTest::newRow("企业流水") << "m_qyls" << "w_qyls" << QStringList{"em_1=流水发生日期", "em_2=流水发生日期至"};
        // em_1 is not listed for this sheet, so a visible em_1 there would make the empty
        // comparison fail.
        QTest::newRow("项目核算") << "m_xmhs" << "w_tj_xm" << QStringList{"em_2=统计时间段", "em_3=统计时间段至"};
        // The stock queries beside them keep their names.
        QTest::newRow("业务处理查询") << "m_7" << "w_sbss_ywczcx"
                                << QStringList{"ddlb_1=仓库", "sle_2=物料名称", "sle_3=经手人", "ddlb_2=业务类型",
                                               "em_1=处理日期自", "em_2=处理日期至"};
        QTest::newRow("库存查询") << "m_8" << "w_sbss_kctj" << QStringList{"ddlb_1=仓库", "sle_2=物料名称"};
    }
    void fields_are_named_by_their_captions()
    {
        QFETCH(QString, item);
        QFETCH(QString, sheet);
        QFETCH(QStringList, names);
        QVERIFY(s.start_database());
        // Grants the logged-in operator the menu items of every row in one go, so open_from_menu
        // can reach each sheet.
        QVERIFY(testkit::exec_all(testkit::operator_with_items(
            QStringLiteral("王会计"), {"m_cx", "m_htcx", "m_yscx", "m_yfcx", "m_qyyscx", "m_qyyfcx", "m_xmlscx",
                                       "m_qyls", "m_tj", "m_xmhs", "m_1", "m_7", "m_8"})));
        s.frame = testkit::log_in(QStringLiteral("0001"), QStringLiteral("1"));
        QVERIFY(s.frame);
        QWidget *w = QuerySession::open_from_menu<QWidget>(qPrintable(item), qPrintable(sheet));
        QVERIFY(w);
        const QMap<QString, QWidget *> fields = entry_fields(w);
        // The copy is sorted, which leaves the fetched data as it was; empty and filled collect
        // "objectName=heard" pairs.
        QStringList expected = names, empty, filled;
        for (auto f = fields.cbegin(); f != fields.cend(); ++f) {
            // Emptied first: the name is the caption's, not what the field holds.
            if (auto *line = qobject_cast<QLineEdit *>(f.value()))
                line->clear();
            empty << f.key() + QLatin1Char('=') + heard(f.value());
        }
        expected.sort();
        empty.sort();
        QCOMPARE(empty, expected);
        for (auto f = fields.cbegin(); f != fields.cend(); ++f) {
            if (auto *line = qobject_cast<QLineEdit *>(f.value())) {
                line->setFocus();
                // The same digits go into name and date fields alike; the heard name must stay the
                // caption's either way.
                QuerySession::type_text(line, QStringLiteral("20261201"));
            }
            filled << f.key() + QLatin1Char('=') + heard(f.value());
        }
        filled.sort();
        QCOMPARE(filled, expected);
        // The stock sheets end here: only their names are checked, not the label relation.
        if (sheet.startsWith(QLatin1String("w_sbss_")))
            return;
        // The caption is told to label its field.
        for (QWidget *field : fields) {
            // Exactly one labelling relation is expected for each field, and its object must be a
            // QLabel.
            const auto labels = QAccessible::queryAccessibleInterface(field)->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QVERIFY(qobject_cast<QLabel *>(labels.first().first->object()));
        }
    }
};

TUVO_TEST(TestEntryNames);
#include "tst_entry_names.moc"
