#pragma once

#include "list_render.h"

#include <QAbstractScrollArea>
#include <QPageLayout>
#include <QPageSize>

class ListBandHost;
class PdfTextMender;
class QPrinter;

// A list on paper: its bands laid out on pages under the print attributes of its
// definition (DataWindow.Print.*): the header band at the top of every page, then the rows,
// the summary band after the last row, and the footer band at the foot of every page (a
// page number line when the list has no footer). Margins are layout units from the edge
// of the paper (173 per cm across, 151 down); DataWindow.Zoom scales the bands, not the
// margins.

// Paper of a paper code (Windows device-mode codes: 1 Letter, 8 A3, 9 A4, 11 A5 …); an
// invalid page size for 0 and unknown codes.
QPageSize page_size_for_code(int code);
// Paper and orientation from the list's attributes; paper code 0 takes `fallback`,
// orientation 0 takes `fallback_orientation` (the printer's).
QPageLayout list_page_layout(const ListDef &def, const QPageSize &fallback,
                             QPageLayout::Orientation fallback_orientation = QPageLayout::Portrait);
// The pages of a range text ("1-3,5", blanks allowed; empty: every page) that exist,
// ascending and each once. False for text that is not a range.
bool parse_page_range(const QString &text, int page_count, QVector<int> *pages);

class ListPages {
public:
    ListPages(const ListStore &store, const QPageLayout &layout);

    int count() const { return int(m_pages.size()); }
    // What page `page` (1-based) shows, in layout units from the paper's top-left corner;
    // fonts are scaled by zoom().
    QVector<ListItem> items(int page) const;
    double zoom() const { return m_zoom; }
    bool grid_lines() const { return m_grid; }
    QSizeF paper_mm() const { return m_paper_mm; }
    // Device pixels per unit for a device with `px_per_mm`, with the zoom for fonts.
    ListPaint paint_for(double px_per_mm, const QPointF &origin) const;
    // Every text drawn goes to `text` when given, with the font it is drawn in.
    void paint(QPainter &p, int page, const QPointF &origin, double px_per_mm,
               PdfTextMender *text = nullptr) const;

private:
    struct Page { int first, last; bool summary; };
    // The rules of a ruled list: each band placed on the page, top in units.
    void paint_rules(QPainter &p, int page, const ListPaint &how) const;
    const ListStore &m_store;
    ListGeometry m_geo;
    QVector<Page> m_pages;
    QSizeF m_paper_mm;
    double m_zoom = 1.0;
    bool m_grid = false;
    bool m_default_footer = false;
};

// Prints the pages of the list's range and copies on `printer` (whose page layout it
// sets; its paper and orientation stand where the list leaves them open). A PDF file keeps
// the characters drawn as its text (pdf_text.h). 1, or -1 when nothing could be printed, with
// why in `reason`.
int print_list_pages(const ListStore &store, QPrinter &printer, QString *reason = nullptr);

// Prints the list into a PDF file, with the PDF stand-in's paper and orientation where the
// list leaves them open. 1, or -1 with why in `reason`.
int print_list_to_pdf(const ListStore &store, const QString &path, QString *reason = nullptr);

// Prints the list on a printer of the program (printer_service.h), with that printer's paper
// and orientation where the list leaves them open; the PDF stand-in asks for a file through
// the dialog service. 1 when the printer took the pages; -1 when not: a cancelled file dialog
// sets `cancelled` and says nothing, any other failure is said under "错误" as "打印失败" with
// the reason (a queue that refuses the job gives its own answer).
int print_list_on(const ListStore &store, const QString &printer, bool *cancelled = nullptr);

// Print preview inside the visual list: the pages at Preview.Zoom percent, one below the
// other, with rulers in centimetres when Preview.Rulers is on. Presses are reported to the
// list with the object and row under the pointer.
class ListPreview : public QAbstractScrollArea {
    Q_OBJECT

public:
    ListPreview(ListBandHost *host, QWidget *parent = nullptr);

    // Reads the definition and rows again (call after any change).
    void refresh();
    int page_count() const;
    // Top-left of a page (1-based) in viewport coordinates.
    QRect page_rect(int page) const;
    double px_per_mm() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void mouse(QMouseEvent *event, bool double_click);
    void update_scrollbars();
    int ruler() const;
    // The pages as refresh() laid them out, laid out again first when the program's printer
    // choice has changed since.
    ListPages pages();

    ListBandHost *m_host;
    int m_pages = 0;
    QSize m_page_px;
    QPageLayout m_layout;
    quint64 m_printer_serial = ~quint64(0);   // not laid out yet
};
