#pragma once

#include <QString>

class ListStore;

// Writes what a list shows into an Excel workbook (.xlsx): the header texts of its visible
// columns (the text object named after the column with "_t"), its rows with the values as
// the list shows them (numbers and dates stay numbers and dates, with the list's display
// formats; a number is the figure shown, rounded to its format's decimals), and its
// summary-band totals. The windows set it up with the calls below, then
// call of_dw2excel once; an object serves one export.
class n_cst_dw2excel {
public:
    // Thin borders round the cells of the columns from `begin_obj` to `end_obj` (column
    // names; empty: the first or the last column).
    void of_setgridborder(bool flag, const QString &begin_obj, const QString &end_obj);
    // Header texts that span several columns go above the column headers in merged cells;
    // `obj_name` limits this to one text object (empty: all of them).
    void of_mergecolumnheader(bool flag, const QString &obj_name);
    // 0: no print header; 1: the header rows repeat at the top of every printed page.
    void of_setprintheader(int style);
    // Ask, once the workbook is written, whether to open it now; yes opens it with the
    // desktop's program for the file type (or says where it is when there is none).
    void of_openexcelfile(bool flag);
    // The please-wait window (by class name) and its text, shown while writing.
    void of_settipswindow(const QString &window_class, const QString &text);

    // Writes the workbook. 1 on success; -1 after telling the user what went wrong (no
    // list, no file name, the file cannot be written). An existing file is replaced only
    // when the new one was written completely.
    int of_dw2excel(ListStore *list, const QString &file_name);

private:
    bool m_border = false;
    QString m_border_begin, m_border_end;
    bool m_merge = false;
    QString m_merge_obj;
    int m_print_header = 0;
    bool m_open = false;
    QString m_tips_window, m_tips_text;
};

// What an Excel button does: the save dialog ("另存为", "Excel文件 (*.xlsx)"), and on a
// chosen file the export with no borders, no merged headers, print header 0, the question
// to open the workbook and the please-wait window `w_tipsabc` saying
// "正在生成Excel文件,请稍候.....". A cancelled dialog ends it without a message.
void export_list_with_dialog(ListStore *list);

// A field this narrow (in layout units, under 4 px) shows nothing a user could read: a sort
// helper kept in the list for its value. The exports leave it out like a hidden column.
inline bool too_narrow_to_see(int width) { return width < 16; }

// The Excel number format for a display format of the lists ("###,###,##0.00",
// "yyyy-mm-dd", "[shortdate]"); empty for the general format.
QString excel_number_format(const QString &display_format, bool is_date);
