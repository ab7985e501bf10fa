/*
 * Builds the print set-up dialog and drives its print. The constructor lays out and names the
 * controls, fills the first texts from g_dw and connects every control to its handler. open()
 * checks for g_dw and then creates the printer wrapper. It also shares g_dw's rows into the
 * preview dw_1, fills the printer and paper lists and calls uf_pu_getset. exec() shows nothing
 * when open() gave up, and done() drops the wrapper on every close. cb_1_clicked copies the
 * preview's print attributes into g_dw, prints, then restores part of them.
 */
#include "w_public_print.h"

#include "dialog_service.h"
#include "dw/list_control.h"
#include "edit_mask.h"
#include "fonts.h"
#include "globals.h"
#include "n_powerprinter.h"
#include "uo_button_xp.h"
#include "window_util.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Each label keeps its text colour when disabled.
QLabel *label(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    keep_text_colour_when_disabled(l);
    return l;
}

// Entries each end with ";": text after the last one is no entry; ";;" gives an empty one.
QStringList entries(const QString &list)
{
    QStringList out;
    int start = 0;
    for (int pos = list.indexOf(QLatin1Char(';')); pos >= 0;
         pos = list.indexOf(QLatin1Char(';'), start)) {
        // Cuts the text between separators: "P1;P2;PDF" gives "P1" and "P2" (the trailing "PDF"
        // has no ";"), and "a;;b;" gives "a", "", "b".
        out.append(list.mid(start, pos - start));
        start = pos + 1;
    }
    return out;
}

} // namespace

// With CustomizeWindowHint only the listed hints apply: a title, system menu and close button, and
// no minimize or maximize buttons.
w_public_print::w_public_print(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("打印"));
    setModal(true);
    setFont(song_font(9));
    set_fixed_size_units(this, 3022, 1456);

    // Group boxes first, so that the controls inside them lie above them.
    gb_4 = new QGroupBox(this);
    gb_3 = new QGroupBox(QStringLiteral("边距"), this);
    gb_3->setFont(arial_font());
    gb_2 = new QGroupBox(this);
    gb_1 = new QGroupBox(QStringLiteral("打印方向"), this);
    place_units(gb_4, 37, 664, 969, 604);
    place_units(gb_3, 416, 324, 594, 328);
    place_units(gb_2, 32, 20, 983, 280);
    place_units(gb_1, 32, 324, 370, 328);

    cb_4 = new uo_button_xp(this);
    cb_2 = new uo_button_xp(this);
    cb_3 = new uo_button_xp(this);
    cb_1 = new uo_button_xp(this);
    st_13 = label(QStringLiteral("厘米"), this);
    // Margins take 0 to 100 with three places, copies 1 to 100 whole, and both scales 1 to 1000
    // whole.
    em_4 = new EditMask(0, 100, 3, this);
    st_11 = label(QStringLiteral("下"), this);
    em_10 = new EditMask(1, 100, 0, this);
    st_9 = label(QStringLiteral("份"), this);
    st_12 = label(QStringLiteral("打印份数"), this);
    sle_1 = new QLineEdit(this);
    st_8 = label(QStringLiteral("打印范围"), this);
    em_7 = new EditMask(1, 1000, 0, this);
    st_10 = label(QStringLiteral("打印比例（%）"), this);
    st_7 = label(QStringLiteral("厘米"), this);
    st_6 = label(QStringLiteral("厘米"), this);
    em_3 = new EditMask(0, 100, 3, this);
    em_2 = new EditMask(0, 100, 3, this);
    st_5 = label(QStringLiteral("上"), this);
    st_4 = label(QStringLiteral("左"), this);
    cbx_1 = new QCheckBox(QStringLiteral("显示标尺"), this);
    dw_1 = new ListControl(this);
    st_3 = label(QStringLiteral("预览比例（%）"), this);
    em_1 = new EditMask(1, 1000, 0, this);
    rb_2 = new QRadioButton(QStringLiteral("纵向"), this);
    rb_1 = new QRadioButton(QStringLiteral("横向"), this);
    ddlb_paperlist = new QComboBox(this);
    st_2 = label(QStringLiteral("纸张尺寸"), this);
    st_1 = label(QStringLiteral("打印机"), this);
    ddlb_printerlist = new QComboBox(this);

    cb_4->setText(QStringLiteral("使用个性设置"));
    cb_4->place(594, 1148, 384);
    cb_2->setText(QStringLiteral("保存为个性设置"));
    cb_2->place(64, 1148, 439);
    cb_3->setText(QStringLiteral("关闭[&E]"));
    cb_3->set_picname(QStringLiteral("Exit!"));
    cb_3->place(594, 1276, 384, 88);
    cb_1->setText(QStringLiteral("打印[&P]"));
    cb_1->set_picname(QStringLiteral("Print!"));
    cb_1->place(64, 1276, 384, 88);
    // A margin field shows a number up to "100" with three places beside its spin arrows
    // ("12.345" must not lose its first digit): it takes the room up to its unit, which moves
    // right within the margins' frame.
    constexpr int margin_width = 300;
    place_units(st_13, 858, 564, 123, 64);
    // The field spans 552 to 852 units, and its unit label starts at 858, six units to its right.
    place_units(em_4, 552, 548, margin_width, 84);
    place_units(st_11, 443, 564, 105, 64);
    place_units(em_10, 293, 1040, 370, 80);
    place_units(st_9, 672, 1060, 82, 60);
    place_units(st_12, 59, 1048, 242, 60);
    place_units(sle_1, 288, 936, 690, 76);
    place_units(st_8, 59, 952, 247, 80);
    place_units(em_7, 421, 840, 242, 80);
    place_units(st_10, 46, 848, 370, 60);
    place_units(st_7, 858, 476, 123, 64);
    place_units(st_6, 858, 388, 114, 76);
    place_units(em_3, 552, 456, margin_width, 84);
    place_units(em_2, 552, 368, margin_width, 84);
    place_units(st_5, 480, 388, 69, 64);
    place_units(st_4, 443, 476, 105, 64);
    place_units(cbx_1, 672, 796, 320, 60);
    place_units(dw_1, 1047, 40, 1952, 1324);
    place_units(st_3, 46, 752, 370, 60);
    place_units(em_1, 421, 736, 242, 80);
    place_units(rb_2, 96, 520, 247, 76);
    place_units(rb_1, 96, 408, 247, 76);
    place_units(ddlb_paperlist, 279, 200, 709, 84);
    place_units(st_2, 46, 216, 233, 64);
    place_units(st_1, 46, 84, 178, 64);
    place_units(ddlb_printerlist, 279, 68, 709, 84);
    for (QLabel *l : {st_13, st_7, st_6})
        l->setFont(arial_font());
    // Only the input controls and the preview get object names; labels and frames keep none.
    const QList<QPair<QWidget *, const char *>> names{
        {cb_4, "cb_4"}, {cb_2, "cb_2"}, {cb_3, "cb_3"}, {cb_1, "cb_1"}, {em_4, "em_4"},
        {em_10, "em_10"}, {sle_1, "sle_1"}, {em_7, "em_7"}, {em_3, "em_3"}, {em_2, "em_2"},
        {cbx_1, "cbx_1"}, {dw_1, "dw_1"}, {em_1, "em_1"}, {rb_2, "rb_2"}, {rb_1, "rb_1"},
        {ddlb_paperlist, "ddlb_paperlist"}, {ddlb_printerlist, "ddlb_printerlist"}};
    for (const auto &n : names)
        n.first->setObjectName(QLatin1String(n.second));
    // Set before the signals are connected, so these defaults run no click handlers.
    cbx_1->setChecked(true);
    rb_1->setChecked(true);

    // First texts: the list's copies and page range, 100 % for both scales. g_dw may be
    // unset here; the open event says so.
    ListControl *dw = print_list();
    const QString copies = dw ? dw->describe(QStringLiteral("DataWindow.Print.Copies")) : QString();
    // An empty or "!" copies text shows 1; show_taken makes it the text a refused entry returns
    // to.
    em_10->show_taken(copies.isEmpty() || copies == QLatin1String("!") ? QStringLiteral("1") : copies);
    // setText leaves the line edit unmodified, so this text is never reported as a user edit.
    sle_1->setText(dw ? dw->describe(QStringLiteral("DataWindow.Print.Page.Range")) : QString());
    // Both scales start as taken "100", so leaving them unchanged reports nothing.
    em_7->show_taken(QStringLiteral("100"));
    em_1->show_taken(QStringLiteral("100"));

    // Tab order runs printer, preview, paper, preview scale, print scale, page range, left, top
    // and bottom margin, copies, then the four buttons.
    setTabOrder(ddlb_printerlist, dw_1);
    setTabOrder(dw_1, ddlb_paperlist);
    setTabOrder(ddlb_paperlist, em_1);
    setTabOrder(em_1, em_7);
    setTabOrder(em_7, sle_1);
    setTabOrder(sle_1, em_3);
    setTabOrder(em_3, em_2);
    setTabOrder(em_2, em_4);
    setTabOrder(em_4, em_10);
    setTabOrder(em_10, cb_1);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, cb_3);
    setTabOrder(cb_3, cb_4);

    // Queued, so each button handler runs after the click has finished being processed, not inside
    // it.
    connect(cb_1, &QPushButton::clicked, this, &w_public_print::cb_1_clicked, Qt::QueuedConnection);
    connect(cb_2, &QPushButton::clicked, this, &w_public_print::cb_2_clicked, Qt::QueuedConnection);
    connect(cb_3, &QPushButton::clicked, this, &w_public_print::cb_3_clicked, Qt::QueuedConnection);
    connect(cb_4, &QPushButton::clicked, this, &w_public_print::cb_4_clicked, Qt::QueuedConnection);
    connect(em_2, &EditMask::modified, this, &w_public_print::em_2_modified);
    connect(em_3, &EditMask::modified, this, &w_public_print::em_3_modified);
    connect(em_4, &EditMask::modified, this, &w_public_print::em_4_modified);
    connect(em_1, &EditMask::modified, this, &w_public_print::em_1_modified);
    connect(em_7, &EditMask::modified, this, &w_public_print::em_7_modified);
    connect(em_10, &EditMask::modified, this, &w_public_print::em_10_modified);
    // editingFinished can come both on Enter and on losing focus; clearing the modified flag first
    // lets one edit reach sle_1_modified only once.
    connect(sle_1, &QLineEdit::editingFinished, this, [this] {
        if (sle_1->isModified()) {
            sle_1->setModified(false);
            sle_1_modified();
        }
    });
    connect(cbx_1, &QCheckBox::clicked, this, &w_public_print::cbx_1_clicked);
    connect(rb_1, &QRadioButton::clicked, this, &w_public_print::rb_1_clicked);
    connect(rb_2, &QRadioButton::clicked, this, &w_public_print::rb_2_clicked);
    // Only the user's choice runs the events; the window's own selections do not.
    connect(ddlb_paperlist, &QComboBox::activated, this,
            &w_public_print::ddlb_paperlist_selectionchanged);
    connect(ddlb_printerlist, &QComboBox::activated, this,
            &w_public_print::ddlb_printerlist_selectionchanged);
    connect(dw_1, &ListControl::doubleclicked_event, this, &w_public_print::dw_1_doubleclicked);
}

w_public_print::~w_public_print() = default;

// Null when g_dw is unset or does not hold a ListControl; every caller checks for this.
ListControl *w_public_print::print_list() const { return qobject_cast<ListControl *>(g_dw.data()); }

// Sets m_closing_at_open on each early return, which exec reads, so this must run before exec.
void w_public_print::open()
{
    ListControl *dw = print_list();
    if (!dw) {
        message_box(QString(), QStringLiteral("请首先选择打印区"));
        m_closing_at_open = true;
        return;
    }
    // Created before the lists are filled, because the printer and paper lists come from this
    // wrapper.
    nvo_powerprn = std::make_unique<n_powerprinter>();
    uf_window_center(this);

    // The preview starts from the list object's definition and shows g_dw's rows.
    dw_1->set_dataobject(dw->dataobject());
    dw_1->set_trans_object(&sqlca);
    dw->share_data(dw_1);
    apply_preview_mode();

    ddlb_printerlist->clear();
    const QString lsprnlist = nvo_powerprn->of_getprinterlist();
    // With no printers, the wrapper is released at once and the dialog is marked to close.
    if (lsprnlist.trimmed().isEmpty()) {
        message_box(QStringLiteral("提示"), QStringLiteral("请安装打印机驱动"));
        m_closing_at_open = true;
        nvo_powerprn.reset();
        return;
    }
    ddlb_printerlist->addItems(entries(lsprnlist));
    // No printer is shown as chosen; only a user's pick fires the selection handler.
    ddlb_printerlist->setCurrentIndex(-1);
    // Must follow the wrapper's creation: fill_papers reads the paper list through nvo_powerprn.
    fill_papers();
    uf_pu_getset();
}

int w_public_print::exec()
{
    if (m_closing_at_open)
        return QDialog::Rejected;
    return QDialog::exec();
}

void w_public_print::done(int result)
{
    // Closing by any road releases the printer wrapper; the chosen printer stays current.
    nvo_powerprn.reset();
    QDialog::done(result);
}

// Empties the paper choice and resets m_paper_index to -1, meaning no paper item has been applied
// yet.
void w_public_print::fill_papers()
{
    ddlb_paperlist->clear();
    ddlb_paperlist->addItems(entries(nvo_powerprn->of_getsupportedpapersizelist()));
    ddlb_paperlist->setCurrentIndex(-1);
    m_paper_index = -1;
}

void w_public_print::uf_window_center(QWidget *aw_window) { center_on_screen(aw_window); }

void w_public_print::wf_setlabeltext(const QString &p_describestr) { dw_1->modify(p_describestr); }

// Each call appends " name.visible=false" to is_descol: hiding a then b gives " a.visible=false
// b.visible=false", which cb_2 stores and apply_hidden_columns splits on whitespace. Hiding the
// same column twice appends it twice.
void w_public_print::wf_setcol(const QString &p_col)
{
    dw_1->modify(p_col + QStringLiteral(".visible=false"));
    is_descol += QLatin1Char(' ') + p_col + QStringLiteral(".visible=false");
}

void w_public_print::cb_3_clicked() { close(); }

void w_public_print::cb_1_clicked()
{
    ListControl *dw = print_list();
    if (!dw)
        return;
    // Saves g_dw's own orientation, three margins and zoom as numbers to restore after the print;
    // a text that is not a number comes back as 0.
    auto get = [dw](const char *attribute) { return dw->describe(QLatin1String(attribute)); };
    const QString dyfx = QString::number(get("DataWindow.Print.Orientation").toInt());
    const QString dtop = QString::number(get("DataWindow.Print.Margin.Top").toLong());
    const QString dleft = QString::number(get("DataWindow.Print.Margin.Left").toLong());
    const QString dbottom = QString::number(get("DataWindow.Print.Margin.Bottom").toLong());
    const QString dzoom = QString::number(get("DataWindow.Zoom").toLong());

    // Copies these seven preview attributes into g_dw, paper size first.
    for (const char *attribute :
         {"DataWindow.Print.Paper.Size", "DataWindow.Print.Orientation",
          "DataWindow.Print.Margin.Top", "DataWindow.Print.Margin.Left",
          "DataWindow.Print.Margin.Bottom", "DataWindow.Zoom", "DataWindow.Print.Copies"}) {
        const QString name = QLatin1String(attribute);
        dw->modify(name + QLatin1Char('=') + dw_1->describe(name));
    }
    // The page range is text and must be quoted, so it goes through set_page_range.
    set_page_range(dw, dw_1->describe(QStringLiteral("DataWindow.Print.Page.Range")));

    // A print that fails is said by the list itself.
    dw->print();

    // Only these five are restored; paper size, copies and page range keep the preview's values in
    // g_dw after the print.
    dw->modify(QStringLiteral("DataWindow.Print.Orientation=") + dyfx);
    dw->modify(QStringLiteral("DataWindow.Print.Margin.Top=") + dtop);
    dw->modify(QStringLiteral("DataWindow.Print.Margin.Left=") + dleft);
    dw->modify(QStringLiteral("DataWindow.Print.Margin.Bottom=") + dbottom);
    dw->modify(QStringLiteral("DataWindow.Zoom=") + dzoom);
}

void w_public_print::set_page_range(ListControl *list, const QString &range)
{
    QString quoted = range;
    // Doubles "~" before escaping quotes, so the "~" added for a quote is not doubled: "a'b"
    // becomes "a~'b" and is sent as 'a~'b', whereas the reverse order would give "a~~'b".
    quoted.replace(QLatin1Char('~'), QStringLiteral("~~"));
    quoted.replace(QLatin1Char('\''), QStringLiteral("~'"));
    list->modify(QStringLiteral("DataWindow.Print.Page.Range='") + quoted + QLatin1Char('\''));
}
