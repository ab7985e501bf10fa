/*
 * Fills the print set-up controls from the preview list dw_1 and from nvo_powerprn, then writes
 * each edit back. Margins, copies, page range, zoom and preview mode go into dw_1's print
 * attributes; orientation, paper and printer also go to nvo_powerprn. uf_pu_getset reads
 * everything in. sync_paper and select_paper keep the paper list on one item, and m_paper_index
 * remembers that item so a refused paper change can be undone. Orientation pairs the list's 1 with
 * the printer's 2 and the list's 2 with the printer's 1, both when reading and when writing.
 */
#include "w_public_print.h"

#include "dialog_service.h"
#include "dw/list_control.h"
#include "edit_mask.h"
#include "globals.h"
#include "n_powerprinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

// The set-up controls: each change goes into the preview's print attributes at once, and
// orientation, paper and printer also to the program's current printer. Margins are shown in
// centimetres and kept by the list in layout units, 173 per cm across and 151 down.

namespace {
constexpr double units_across = 173;
constexpr double units_down = 151;

// The paper code is the text before the first space: "11 A5" gives "11", and an item without a
// space gives its whole text.
QString code_text(const QString &paper) { return paper.section(QLatin1Char(' '), 0, 0); }
} // namespace

void w_public_print::uf_pu_getset()
{
    auto get = [this](const char *attribute) { return dw_1->describe(QLatin1String(attribute)); };
    // Units become centimetres: a top margin of 302 units shows as 302 / 151 = 2 cm.
    em_2->show_taken(EditMask::format(get("DataWindow.Print.Margin.Top").toDouble() / units_down, 3));
    em_3->show_taken(EditMask::format(get("DataWindow.Print.Margin.Left").toDouble() / units_across, 3));
    em_4->show_taken(EditMask::format(get("DataWindow.Print.Margin.Bottom").toDouble() / units_down, 3));

    // Orientation 1 checks rb_1 and 2 checks rb_2. Any other value leaves the choice to the
    // printer, whose value 1 checks rb_2 and anything else checks rb_1.
    const int orientation = get("DataWindow.Print.Orientation").toInt();
    if (orientation == 1) {
        rb_1->setChecked(true);
    } else if (orientation == 2) {
        rb_2->setChecked(true);
    } else {
        int lanpon = 0;
        nvo_powerprn->of_getprinterorientation(lanpon);
        (lanpon == 1 ? rb_2 : rb_1)->setChecked(true);
    }

    const QString defprin = nvo_powerprn->of_getdefaultprintername();
    // findText gives -1 when the default printer is not in the list, which leaves the combo with
    // no current item.
    ddlb_printerlist->setCurrentIndex(ddlb_printerlist->findText(defprin, Qt::MatchExactly));

    sync_paper();

    // Page range and copies come from the print list, so the preview is set the way the print list
    // is.
    ListControl *dw = print_list();
    set_page_range(dw_1, dw->describe(QStringLiteral("DataWindow.Print.Page.Range")));
    dw_1->modify(QStringLiteral("DataWindow.Print.Copies=")
                 + dw->describe(QStringLiteral("DataWindow.Print.Copies")));
}

// The preview's paper goes to the printer; where the list leaves it to the printer, the
// printer's own paper is shown.
void w_public_print::sync_paper()
{
    const QString psize = dw_1->describe(QStringLiteral("DataWindow.Print.Paper.Size"));
    // An empty size, "0" or "!" is treated as no paper named by the preview. The printer's own
    // paper is then read and shown, and nothing is sent to the printer.
    if (!psize.isEmpty() && psize != QLatin1String("0") && psize != QLatin1String("!")) {
        select_paper(psize.toInt());
        nvo_powerprn->of_setpapersize(psize.toInt());
    } else {
        int isize = 0;
        nvo_powerprn->of_getpapersize(isize);
        select_paper(isize);
    }
}

// Exactly the item of that code: code 1 is "1 Letter", never "11 A5".
void w_public_print::select_paper(int code)
{
    const QString wanted = QString::number(code);
    int found = -1;
    // Codes are compared as whole strings, not as prefixes, and the loop stops at the first match.
    for (int i = 0; i < ddlb_paperlist->count() && found < 0; ++i)
        if (code_text(ddlb_paperlist->itemText(i)) == wanted)
            found = i;
    // With no match, found is -1: the combo shows no item and m_paper_index records -1.
    ddlb_paperlist->setCurrentIndex(found);
    m_paper_index = found;
}

void w_public_print::select_paper_index(int index)
{
    ddlb_paperlist->setCurrentIndex(index);
    m_paper_index = index;
}

void w_public_print::margin_modified(EditMask *edit, double factor, const QString &attribute)
{
    double cm = 0;
    // A text that take() does not accept changes nothing, and the preview keeps its margin.
    if (!edit->take(&cm))
        return;
    // Rounded half up, so that a margin shown and taken back stays the same number of units.
    const long units = long(std::floor(cm * factor + 0.5));
    // For 2.5 cm at the top: 2.5 × 151 + 0.5 = 378 floors to 378 units. The attribute text ends in
    // "=", so the number completes the assignment.
    dw_1->modify(attribute + QString::number(units));
}

void w_public_print::em_2_modified()
{
    // Top and bottom use the down factor; the left margin uses the across factor.
    margin_modified(em_2, units_down, QStringLiteral("DataWindow.Print.Margin.Top="));
}

void w_public_print::em_3_modified()
{
    margin_modified(em_3, units_across, QStringLiteral("DataWindow.Print.Margin.left="));
}

void w_public_print::em_4_modified()
{
    margin_modified(em_4, units_down, QStringLiteral("DataWindow.Print.Margin.Bottom="));
}

void w_public_print::em_10_modified()
{
    double copies = 0;
    // The number only checks the text; the text as typed is what goes into the attribute.
    if (em_10->take(&copies))
        dw_1->modify(QStringLiteral("DataWindow.Print.Copies=") + em_10->text());
}

void w_public_print::sle_1_modified() { set_page_range(dw_1, sle_1->text()); }

void w_public_print::em_7_modified()
{
    double zoom = 0;
    if (!em_7->take(&zoom))
        return;
    // The preview shares the print list's data, when there is a print list, before it is zoomed.
    if (ListControl *dw = print_list())
        dw->share_data(dw_1);
    dw_1->modify(QStringLiteral("DataWindow.Zoom=") + em_7->text());
}

void w_public_print::apply_preview_mode()
{
    // Zoom, preview and rulers go in one modify, so an edit of either the zoom or the ruler box
    // always resends both.
    dw_1->modify(QStringLiteral("datawindow.print.preview.zoom=") + em_1->text()
                 + QStringLiteral(" datawindow.print.preview=yes datawindow.print.preview.rulers=")
                 + (cbx_1->isChecked() ? QStringLiteral("yes") : QStringLiteral("no")));
}

void w_public_print::em_1_modified()
{
    double zoom = 0;
    if (em_1->take(&zoom))
        apply_preview_mode();
}

void w_public_print::cbx_1_clicked() { apply_preview_mode(); }

void w_public_print::rb_1_clicked()
{
    // The list's orientation 1 goes to the printer as 2, while rb_2_clicked pairs 2 with 1;
    // uf_pu_getset reads these pairs back the same way.
    nvo_powerprn->of_setprinterorientation(2);
    dw_1->modify(QStringLiteral("DataWindow.Print.Orientation = 1  datawindow.print.preview=yes "));
}

void w_public_print::rb_2_clicked()
{
    nvo_powerprn->of_setprinterorientation(1);
    dw_1->modify(QStringLiteral("DataWindow.Print.Orientation = 2  datawindow.print.preview=yes "));
}

bool w_public_print::apply_paper(const QString &spapersize)
{
    // An empty text means the paper list has nothing to choose.
    if (spapersize.isEmpty()) {
        message_box(QStringLiteral("错误"), QStringLiteral("无纸张类型可选"));
        return false;
    }
    bool ok = false;
    const int isize = code_text(spapersize).toInt(&ok);
    // A code that is not a number, or a result of 0 or below from the printer, is refused before
    // the preview changes.
    if (!ok || nvo_powerprn->of_setpapersize(isize) <= 0) {
        message_box(QStringLiteral("错误"), QStringLiteral("纸张设置失败"));
        return false;
    }
    dw_1->modify(QStringLiteral("datawindow.print.Paper.Size=") + QString::number(isize)
                 + QStringLiteral(" datawindow.print.preview=yes "));
    return true;
}

void w_public_print::ddlb_paperlist_selectionchanged()
{
    // Only an accepted paper becomes m_paper_index; a refused one puts the combo back on the last
    // accepted index.
    if (apply_paper(ddlb_paperlist->currentText()))
        m_paper_index = ddlb_paperlist->currentIndex();
    else
        select_paper_index(m_paper_index);   // the paper still in force
}

void w_public_print::ddlb_printerlist_selectionchanged()
{
    const QString name = ddlb_printerlist->currentText();
    if (!name.isEmpty()) {
        // A new printer has its own papers, so the paper list is filled again before sync_paper
        // picks the item for the preview's size or the printer's paper.
        nvo_powerprn->of_setdefaultprinter(name);
        fill_papers();
    }
    sync_paper();
}

void w_public_print::dw_1_doubleclicked(int, int, int row, const QString &dwo, int *)
{
    // A double click on a data row sets the column of the clicked object.
    if (dw_1->row_count() > 0 && row > 0)
        wf_setcol(dwo);
    // A header text is named after its column with "_t": its column goes.
    const QString band = dw_1->describe(dwo + QStringLiteral(".band"));
    const QString text = dw_1->describe(dwo + QStringLiteral(".text"));
    // On the header (row 0), a text object named like "je_t" loses its last two characters, which
    // gives "je".
    if (row == 0 && band == QLatin1String("header") && text != QLatin1String("!"))
        wf_setcol(dwo.left(dwo.size() - 2));
}
