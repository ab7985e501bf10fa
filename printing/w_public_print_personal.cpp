#include "w_public_print.h"

#include "dialog_service.h"
#include "dw/list_control.h"
#include "edit_mask.h"
#include "globals.h"
#include "transaction.h"

#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>

// Personal settings: one row of xt_dysz per user and list object, holding what the controls
// show. Using them puts the texts back into the controls and lets the controls' own events
// apply them.

void w_public_print::cb_4_clicked()
{
    ListControl *dw = print_list();
    if (!dw)
        return;
    QVariantList row;
    sqlca.select_into(QStringLiteral("SELECT zzmc, fx, sbj, zbj, xbj, ylbl, dybl, novisiblecol "
                                     "FROM xt_dysz WHERE zybh = ? AND dwname = ?"),
                      {g_zybh, dw->dataobject()}, row);
    if (sqlca.SQLCode == 100) {
        message_box(QStringLiteral("提示"), QStringLiteral("没有保存的个性设置"));
        return;
    }
    if (sqlca.SQLCode != 0 || row.size() < 8) {
        message_box(QStringLiteral("错误"),
                    QStringLiteral("个性设置读取失败：") + sqlca.SQLErrText, MsgIcon::StopSign);
        return;
    }
    const QString ls_dyzmc = row[0].toString();
    const QString ls_fx = row[1].toString();

    // The paper in force, shown again when the printer will not take the stored one.
    const int paper_in_force = m_paper_index;
    select_paper(ls_dyzmc.section(QLatin1Char(' '), 0, 0).toInt());
    if (ls_fx == QStringLiteral("横")) {
        rb_1->setChecked(true);
        rb_1_clicked();
    } else {
        rb_2->setChecked(true);
        rb_2_clicked();
    }
    em_2->set_text(row[2].toString());
    em_3->set_text(row[3].toString());
    em_4->set_text(row[4].toString());
    em_1->set_text(row[5].toString());
    em_7->set_text(row[6].toString());
    apply_hidden_columns(row[7].toString());

    if (!apply_paper(ls_dyzmc))
        select_paper_index(paper_in_force);
    em_2_modified();
    em_3_modified();
    em_4_modified();
    em_1_modified();
    em_7_modified();
}

// The stored text is only ever a list of "name.visible=false"; anything else in it (typed into
// the table by hand) is not run against the preview.
void w_public_print::apply_hidden_columns(const QString &text)
{
    static const QRegularExpression clause(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\.visible=false$"),
        QRegularExpression::CaseInsensitiveOption);
    is_descol.clear();
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QRegularExpressionMatch m = clause.match(part);
        if (m.hasMatch() && dw_1->store()->definition().object(m.captured(1)))
            wf_setcol(m.captured(1));
    }
}

void w_public_print::cb_2_clicked()
{
    ListControl *dw = print_list();
    if (!dw)
        return;
    const QString ls_dwname = dw->dataobject();
    const QVariantList values{g_zybh,
                              ls_dwname,
                              ddlb_paperlist->currentText(),
                              rb_1->isChecked() ? QStringLiteral("横") : QStringLiteral("纵"),
                              em_2->text(),
                              em_3->text(),
                              em_4->text(),
                              em_1->text(),
                              em_7->text(),
                              is_descol};
    QString why;
    bool ok;
    {
        // Delete and insert stand or fall together: a refused insert keeps the old row.
        UnitOfWork work(sqlca);
        ok = work.started()
             && sqlca.exec(QStringLiteral("DELETE FROM xt_dysz WHERE zybh = ? AND dwname = ?"),
                           {g_zybh, ls_dwname})
             && sqlca.exec(QStringLiteral("INSERT INTO xt_dysz (zybh, dwname, zzmc, fx, sbj, zbj, "
                                          "xbj, ylbl, dybl, novisiblecol) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           values);
        if (!ok) {
            why = sqlca.SQLErrText;
            work.fail();
        }
        ok = work.finish() && ok;
        if (!ok && why.isEmpty())
            why = sqlca.SQLErrText;
    }
    if (!ok)
        message_box(QStringLiteral("错误"),
                    QStringLiteral("个性设置没有保存：")
                        + (why.isEmpty() ? QStringLiteral("数据库错误") : why),
                    MsgIcon::StopSign);
}
