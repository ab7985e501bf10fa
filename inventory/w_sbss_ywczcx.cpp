/*
 * Builds the read-only filter sheet for the operation log and turns its fields into seven
 * retrieval arguments. Each text field becomes a pattern by wrapping it in %, and the kind is
 * passed as picked. The two masked date fields become a day range whose empty ends are filled in.
 * open and cb_6_clicked both call arguments and retrieve only when it returns true. dw_3 stays
 * hidden and only feeds the warehouse names into ddlb_1.
 */
#include "w_sbss_ywczcx.h"

#include "activemenu.h"
#include "dialog_service.h"
#include "globals.h"
#include "inventory_controls.h"
#include "units.h"
#include "uo_button_xp.h"
#include "window_util.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

// Under this mask an untouched field's text is only the two separators, which typed_date strips
// before testing for emptiness.
QLineEdit *date_edit(QWidget *parent, const char *name, int x, int y)
{
    QLineEdit *e = inv_edit(parent, name, x, y, 480, 92);
    e->setInputMask(QStringLiteral("9999-99-99"));
    return e;
}

// An empty field is "no bound"; `ok` false for a typed text that is no date.
QDate typed_date(const QLineEdit *e, bool &ok)
{
    QString text = e->text();
    // The dashes are removed only for the emptiness test; the parse below reads the original text.
    // An untouched field leaves nothing, so the 1900-01-01 sentinel comes back with ok true. A
    // partly filled field fails the yyyy-MM-dd parse and turns ok false.
    text.remove(QLatin1Char('-'));
    ok = true;
    if (text.trimmed().isEmpty())
        return QDate(1900, 1, 1);
    const QDate d = QDate::fromString(e->text(), QStringLiteral("yyyy-MM-dd"));
    ok = d.isValid();
    return d;
}

} // namespace

w_sbss_ywczcx::w_sbss_ywczcx(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("业务处理查询"));
    resize(sizeHint());
    st_1 = inv_label(this, "st_1", QStringLiteral("仓库"), 128, 40, 120, 76);
    ddlb_1 = inv_drop_down(this, "ddlb_1", QStringLiteral("仓库"), 261, 28, 1088);
    st_2 = inv_label(this, "st_2", QStringLiteral("存放位置"), 905, 40, 220, 76);
    sle_1 = inv_edit(this, "sle_1", 1129, 28, 457, 92);
    // The storage place is hidden but arguments still reads it, so with nothing typed its pattern
    // is just %%.
    st_2->hide();
    sle_1->hide();
    st_3 = inv_label(this, "st_3", QStringLiteral("物料名称"), 1440, 40, 220, 76);
    sle_2 = inv_edit(this, "sle_2", 1670, 28, 1170, 92);
    sle_2->setAccessibleName(QStringLiteral("物料名称"));
    st_4 = inv_label(this, "st_4", QStringLiteral("经手人"), 40, 160, 200, 76);
    sle_3 = inv_edit(this, "sle_3", 261, 148, 600, 92);
    sle_3->setAccessibleName(QStringLiteral("经手人"));
    st_5 = inv_label(this, "st_5", QStringLiteral("业务类型"), 900, 160, 220, 76);
    ddlb_2 = inv_drop_down(this, "ddlb_2", QStringLiteral("业务类型"), 1129, 148, 300);
    st_6 = inv_label(this, "st_6", QStringLiteral("处理日期"), 1440, 160, 220, 76);
    em_1 = date_edit(this, "em_1", 1670, 148);
    em_1->setAccessibleName(QStringLiteral("处理日期自"));
    ln_1 = new QFrame(this);
    ln_1->setObjectName(QStringLiteral("ln_1"));
    ln_1->setFrameShape(QFrame::HLine);
    place_units(ln_1, 2170, 186, 160, 16);
    em_2 = date_edit(this, "em_2", 2360, 148);
    em_2->setAccessibleName(QStringLiteral("处理日期至"));
    cb_6 = inv_button(this, "cb_6", QStringLiteral("查询"), 3000, 88, 270);
    dw_1 = inv_list(this, "dw_1", "dw_bjczjlcx", 18, 268, 3351, 1440);
    dw_3 = new ListControl(this);
    dw_3->setObjectName(QStringLiteral("dw_3"));
    dw_3->set_dataobject(QStringLiteral("dw_kf_pop"));
    dw_3->hide();
    // The two kinds stand sorted; nothing is picked until the user picks.
    ddlb_2->addItems({QStringLiteral("入库"), QStringLiteral("出库")});
    ddlb_2->model()->sort(0);
    ddlb_2->setCurrentIndex(-1);
    // The chain skips the hidden storage field: warehouse, name, handler, kind, the two days, 查询,
    // then the list.
    setTabOrder(ddlb_1, sle_2);
    setTabOrder(sle_2, sle_3);
    setTabOrder(sle_3, ddlb_2);
    setTabOrder(ddlb_2, em_1);
    setTabOrder(em_1, em_2);
    setTabOrder(em_2, cb_6);
    setTabOrder(cb_6, dw_1);
    connect(cb_6, &QPushButton::clicked, this, &w_sbss_ywczcx::cb_6_clicked, Qt::QueuedConnection);
}

QSize w_sbss_ywczcx::sizeHint() const
{
    return {units::x_to_px(design_width), units::y_to_px(design_height)};
}

bool w_sbss_ywczcx::arguments(QVariantList &args) const
{
    bool first_ok = true, last_ok = true;
    const QDate first = typed_date(em_1, first_ok);
    QDate last = typed_date(em_2, last_ok);
    if (!first_ok || !last_ok) {
        message_box(QStringLiteral("提示"), QStringLiteral("请输入正确的处理日期（yyyy-mm-dd）"),
                    MsgIcon::Information);
        return false;
    }
    // An empty last day came back as the 1900-01-01 sentinel and is widened to 2050-01-01, so a
    // range with only a first day is open at the top. An empty first day stays at 1900-01-01 as
    // the lower end.
    if (last == QDate(1900, 1, 1))
        last = QDate(2050, 1, 1);
    // Each text is wrapped on both sides. A typed name 螺栓 becomes %螺栓%, and an empty field becomes
    // %%.
    const QString pct = QStringLiteral("%");
    // The kind is the picked entry itself: each entry stands for a set of stored kinds.
    args = {pct + sle_2->text() + pct, pct + ddlb_1->currentText() + pct, pct + sle_1->text() + pct,
            ddlb_2->currentText(),     pct + sle_3->text() + pct,        first,
            last};
    return true;
}

void w_sbss_ywczcx::open()
{
    dw_1->set_trans_object(&sqlca);
    dw_3->set_trans_object(&sqlca);
    QVariantList args;
    // This first retrieve runs before fill_warehouse_names, with the warehouse combo as the
    // constructor left it.
    if (arguments(args))
        dw_1->retrieve(args);
    fill_warehouse_names(ddlb_1, dw_3);
    move(0, 0);
}

void w_sbss_ywczcx::activate()
{
    g_dw = dw_1;
    activemenu(QStringLiteral("05"), dw_1);
}

void w_sbss_ywczcx::closeEvent(QCloseEvent *event)
{
    closebutton();
    QWidget::closeEvent(event);
}

void w_sbss_ywczcx::cb_6_clicked()
{
    QVariantList args;
    if (arguments(args))
        dw_1->retrieve(args);
}
