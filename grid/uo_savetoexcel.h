#pragma once

#include <QWidget>

class ListStore;

// Writes what a list shows into a text file for a spreadsheet program: a row of column
// titles (the header texts, without line breaks, blanks and double quotes), then one row per
// list row with each visible detail column as the list displays it (code tables as their
// display value) and each computed field by its type (dates as "yyyy年mm月dd日"). Columns
// stand in the order of their place in the list. A value longer than 60 bytes of GBK text is
// cut to 60 after a message. The sheets that hold one keep it hidden.
class uo_savetoexcel : public QWidget {
    Q_OBJECT

public:
    explicit uo_savetoexcel(QWidget *parent = nullptr);
    ~uo_savetoexcel() override;

    // Exports `dw_1` into `filename` (an empty name asks for one); "输出成功!" when written.
    void uf_savatoexcel(ListStore *dw_1, const QString &filename);
    // The same for a visual list.
    void uf_savatoexcel(QWidget *dw_1, const QString &filename);

    // The export buffer: the title row and the rows of the last export.
    ListStore *ds_tmp() const { return m_ds_tmp; }

private:
    ListStore *m_ds_tmp = nullptr;
};

// The number of bytes the text takes in GBK (a Chinese character counts two).
int gbk_length(const QString &text);
// The text cut to at most `bytes` bytes of GBK; a double-byte character that would be split
// is dropped whole.
QString gbk_left(const QString &text, int bytes);
