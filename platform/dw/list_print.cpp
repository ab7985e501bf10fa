/*
 * Lays a list's rows out on paper pages and draws them for a printer, a PDF file or an on-screen
 * preview. ListPages splits the store's rows into pages from paper height, margins, band heights
 * and zoom; items() places each band's items on one page in layout units, and paint() scales them
 * to device pixels and draws rules and the page number line. print_list_pages drives a QPrinter
 * through the wanted pages and copy passes, while print_list_to_pdf and print_list_on pick the
 * printer and report failures. ListPreview paints the same pages in a scroll area and lays them
 * out again when the printer choice serial changes.
 */
#include "list_print.h"

#include "dialog_service.h"
#include "list_header.h"
#include "list_store.h"
#include "pdf_text.h"
#include "printer_service.h"
#include "units.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <cmath>

// --- paper -------------------------------------------------------------------------------

QPageSize page_size_for_code(int code)
{
    // Searched linearly by code; a code missing from the table and not 14 falls through to the
    // invalid default.
    struct Paper { int code; QPageSize::PageSizeId id; };
    static const Paper papers[] = {
        {1, QPageSize::Letter},          {2, QPageSize::LetterSmall},
        {3, QPageSize::Tabloid},         {4, QPageSize::Ledger},
        {5, QPageSize::Legal},           {6, QPageSize::Statement},
        {7, QPageSize::Executive},       {8, QPageSize::A3},
        {9, QPageSize::A4},              {10, QPageSize::A4Small},
        {11, QPageSize::A5},             {12, QPageSize::JisB4},
        {13, QPageSize::JisB5},          {15, QPageSize::Quarto},
        {16, QPageSize::Imperial10x14},  {17, QPageSize::Tabloid},
        {18, QPageSize::Note},           {19, QPageSize::Envelope9},
        {20, QPageSize::Envelope10},     {21, QPageSize::Envelope11},
        {22, QPageSize::Envelope12},     {23, QPageSize::Envelope14},
        {24, QPageSize::AnsiC},          {25, QPageSize::AnsiD},
        {26, QPageSize::AnsiE},          {27, QPageSize::EnvelopeDL},
        {28, QPageSize::EnvelopeC5},     {29, QPageSize::EnvelopeC3},
        {30, QPageSize::EnvelopeC4},     {31, QPageSize::EnvelopeC6},
        {32, QPageSize::EnvelopeC65},    {33, QPageSize::EnvelopeB4},
        {34, QPageSize::EnvelopeB5},     {35, QPageSize::EnvelopeB6},
        {36, QPageSize::EnvelopeItalian}, {37, QPageSize::EnvelopeMonarch},
        {38, QPageSize::EnvelopePersonal}, {39, QPageSize::FanFoldUS},
        {40, QPageSize::FanFoldGerman},  {41, QPageSize::FanFoldGermanLegal},
        {66, QPageSize::A2},             {70, QPageSize::A6},
    };
    // Code 14 is checked before the table so it gets its own exact 8.5 × 13 inch size; ExactMatch
    // keeps Qt from snapping it to a nearby standard size.
    if (code == 14) // folio: 8½ × 13 inches, narrower than Qt's own folio
        return QPageSize(QSizeF(8.5, 13), QPageSize::Inch, QStringLiteral("Folio"),
                         QPageSize::ExactMatch);
    for (const Paper &p : papers)
        if (p.code == code)
            return QPageSize(p.id);
    // A default QPageSize is invalid, which list_page_layout reads as "use the fallback".
    return {};
}

// Orientation 1 is landscape, 2 portrait, any other value the fallback. Margins stay zero because
// the printer is set to full page and items() adds the definition's margins itself, in layout
// units.
QPageLayout list_page_layout(const ListDef &def, const QPageSize &fallback,
                             QPageLayout::Orientation fallback_orientation)
{
    QPageSize size = page_size_for_code(def.print.paper_size);
    if (!size.isValid())
        size = fallback.isValid() ? fallback : QPageSize(QPageSize::A4);
    const auto orientation = def.print.orientation == 1   ? QPageLayout::Landscape
                             : def.print.orientation == 2 ? QPageLayout::Portrait
                                                          : fallback_orientation;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// `wanted` is indexed by page number (slot 0 unused), so overlapping or repeated parts collapse
// into one ascending list. Example with 4 pages: "3-5, 2" marks 2, 3 and 4 and yields {2,3,4}; "5"
// yields an empty list and true, which the caller reports as nothing to print.
bool parse_page_range(const QString &text, int page_count, QVector<int> *pages)
{
    pages->clear();
    QVector<bool> wanted(page_count + 1, false);
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        for (int p = 1; p <= page_count; ++p)
            pages->append(p);
        return true;
    }
    for (const QString &part : t.split(QLatin1Char(','))) {
        const QString s = part.trimmed();
        const int dash = s.indexOf(QLatin1Char('-'));
        bool ok1 = false, ok2 = false;
        int from = 0, to = 0;
        if (dash < 0) {
            // An empty part, as in "1,,2", fails toInt and rejects the whole text.
            from = to = s.toInt(&ok1);
            ok2 = ok1;
        } else {
            // A leading dash such as "-2" leaves an empty left side, so toInt fails and the text
            // is rejected.
            from = s.left(dash).trimmed().toInt(&ok1);
            to = s.mid(dash + 1).trimmed().toInt(&ok2);
        }
        // Zero, negative and reversed ranges ("5-3") reject the whole text and leave `pages`
        // empty.
        if (!ok1 || !ok2 || from < 1 || to < from) {
            pages->clear();
            return false;
        }
        // Clamping to page_count keeps the index in range; a range starting past the last page
        // marks nothing.
        for (int p = from; p <= qMin(to, page_count); ++p)
            wanted[p] = true;
    }
    for (int p = 1; p <= page_count; ++p)
        if (wanted[p])
            pages->append(p);
    return true;
}

// --- pages -------------------------------------------------------------------------------

namespace {

// Units per millimetre across and down.
constexpr double ux_per_mm = 17.3;
constexpr double uy_per_mm = 15.1;
// Height of the page number line a list without a footer band gets.
constexpr int default_footer = 64;

} // namespace

// Example: A4 is 297 mm, so 297 × 15.1 = 4484.7 units; with margins 100 and 100, a header of 200,
// the default footer of 64 and a detail band of 80 at zoom 1, body is 4020.7 and per_page is
// floor(50.26) = 50, so 100 rows make pages 1–50 and 51–100.
ListPages::ListPages(const ListStore &store, const QPageLayout &layout)
    : m_store(store), m_geo(store.definition())
{
    const ListDef &def = store.definition();
    m_paper_mm = layout.fullRect(QPageLayout::Millimeter).size();
    // print.zoom is a percent; zero or negative means 100.
    m_zoom = (def.print.zoom > 0 ? def.print.zoom : 100) / 100.0;
    m_grid = def.layout == ListDef::Layout::Grid;
    m_default_footer = def.footer_height <= 0;

    const double height = m_paper_mm.height() * uy_per_mm - def.print.margin_top
                          - def.print.margin_bottom;
    const double header = m_geo.band_height(ListBand::Header) * m_zoom;
    const double footer = (m_default_footer ? default_footer : def.footer_height) * m_zoom;
    // qMax keeps a zero-height detail band from dividing by zero below.
    const double detail = qMax(1, m_geo.band_height(ListBand::Detail)) * m_zoom;
    const double summary = m_geo.band_height(ListBand::Summary) * m_zoom;
    const double body = height - header - footer;
    // At least one row per page, even when header and footer leave no room.
    const int per_page = qMax(1, int(std::floor(body / detail)));
    const int rows = store.row_count();
    for (int first = 1; first <= rows; first += per_page)
        m_pages.append({first, qMin(rows, first + per_page - 1), false});
    // An empty store still gets one page with no rows (first 1, last 0) that carries the summary.
    if (m_pages.isEmpty()) {
        m_pages.append({1, 0, true});
    } else {
        const Page &last = m_pages.last();
        const double used = (last.last - last.first + 1) * detail;
        // The summary shares the last page when it fits, with half a unit of slack. Continuing the
        // example: 50 rows use 4000, and a summary of 40 needs 4040 > 4021.2, so it gets a page of
        // its own.
        if (summary <= 0 || used + summary <= body + 0.5)
            m_pages.last().summary = true;
        else
            m_pages.append({rows + 1, rows, true});
    }
}

QVector<ListItem> ListPages::items(int page) const
{
    QVector<ListItem> out;
    if (page < 1 || page > count())
        return out;
    const ListDef &def = m_store.definition();
    const Page &pg = m_pages[page - 1];
    const ListPageInfo info{page, count()};
    const double left = def.print.margin_left;
    double y = def.print.margin_top;
    // Grid cells reach to the next column, as they do on the screen.
    QVector<int> bounds;
    // One bound at the start of each field plus one at the end of the last field mark the column
    // spans.
    if (m_grid) {
        for (int i : m_geo.fields()) {
            int x = 0;
            m_geo.place_x(def.objects[i].x, &x);
            bounds.append(x);
        }
        if (!bounds.isEmpty()) {
            const ListObject &last = def.objects[m_geo.fields().last()];
            bounds.append(bounds.last() + last.width);
        }
    }
    // Header and detail cells whose left edge lies in a span and whose right edge stays inside it
    // are widened to the next bound (bounds {0,300,500}: a cell from 10 to 250 ends at 300). Then
    // positions and sizes are scaled by zoom and offset by the unscaled margins.
    auto place = [&](QVector<ListItem> items, double top) {
        for (ListItem &it : items) {
            const bool cell = it.kind != ListItem::Picture && it.object
                              && (it.object->band == ListBand::Header
                                  || it.object->band == ListBand::Detail);
            for (int b = 0; cell && b + 1 < bounds.size(); ++b)
                if (it.rect.left() >= bounds[b] && it.rect.left() < bounds[b + 1]
                    && it.rect.right() <= bounds[b + 1])
                    it.rect.setRight(bounds[b + 1]);
            it.rect = QRectF(left + it.rect.x() * m_zoom, top + it.rect.y() * m_zoom,
                             it.rect.width() * m_zoom, it.rect.height() * m_zoom);
            out.append(it);
        }
    };
    // A page without rows passes row 0 to the header and the footer.
    const int first_row = pg.first <= pg.last ? pg.first : 0;
    place(band_items(m_store, m_geo, ListBand::Header, first_row, info), y);
    y += m_geo.band_height(ListBand::Header) * m_zoom;
    const double detail = qMax(1, m_geo.band_height(ListBand::Detail)) * m_zoom;
    for (int row = pg.first; row <= pg.last; ++row) {
        place(band_items(m_store, m_geo, ListBand::Detail, row, info), y);
        y += detail;
    }
    // The summary band is asked for row 0.
    if (pg.summary)
        place(band_items(m_store, m_geo, ListBand::Summary, 0, info), y);

    // The bottom margin is measured up from the paper's lower edge, in units.
    const double bottom = m_paper_mm.height() * uy_per_mm - def.print.margin_bottom;
    // The page number line has no object; paint() uses that to pick it out and draw it centred. It
    // spans the detail width, or the paper width less both side margins when the detail width is
    // zero.
    if (m_default_footer) {
        ListItem it;
        it.kind = ListItem::Text;
        it.text = QStringLiteral("第 %1 页  共 %2 页").arg(page).arg(count());
        const double width = m_geo.detail_width() > 0 ? m_geo.detail_width() * m_zoom
                                                      : m_paper_mm.width() * ux_per_mm - 2 * left;
        it.rect = QRectF(left, bottom - default_footer * m_zoom, width, default_footer * m_zoom);
        out.append(it);
    } else {
        // The footer band is placed so that its bottom meets the bottom margin.
        place(band_items(m_store, m_geo, ListBand::Footer, first_row, info),
              bottom - def.footer_height * m_zoom);
    }
    return out;
}

// sx and sy turn layout units into device pixels; item rects already carry the zoom, so zoom goes
// only into the font scale. Example at 600 dpi: 23.62 px/mm gives sx 1.365 and sy 1.564.
ListPaint ListPages::paint_for(double px_per_mm, const QPointF &origin) const
{
    ListPaint how;
    how.origin = origin;
    how.sx = px_per_mm / ux_per_mm;
    how.sy = px_per_mm / uy_per_mm;
    how.font_scale = m_zoom;
    how.grid_lines = m_grid;
    // A fine rule on paper; whole pixels in a preview.
    how.rule_px = px_per_mm * 0.2;
    how.paper = true;
    return how;
}

// Walks the bands in the same order as items(), scaling band heights by zoom but margins without
// it. Only the first band on the page gets a top rule: the header, else the first row, else the
// summary of a page with no rows. The footer is not ruled.
void ListPages::paint_rules(QPainter &p, int page, const ListPaint &how) const
{
    const ListDef &def = m_store.definition();
    if (!def.ruled || page < 1 || page > count())
        return;
    const Page &pg = m_pages[page - 1];
    ListPaint band = how;
    band.sx = how.sx * m_zoom;
    band.sy = how.sy * m_zoom;
    const double left = how.origin.x() + def.print.margin_left * how.sx;
    double y = how.origin.y() + def.print.margin_top * how.sy;
    auto rules = [&](ListBand b, const QVector<double> &columns, bool top) {
        const double h = m_geo.band_height(b) * band.sy;
        band.origin = QPointF(left, y);
        paint_band_rules(p, columns, b, band, h, top);
        y += h;
    };
    const bool header = m_geo.band_height(ListBand::Header) > 0;
    rules(ListBand::Header, rule_columns(def, m_geo, ListBand::Header), true);
    const QVector<double> rows = rule_columns(def, m_geo, ListBand::Detail);
    for (int row = pg.first; row <= pg.last; ++row)
        rules(ListBand::Detail, rows, !header && row == pg.first);
    if (pg.summary)
        rules(ListBand::Summary, rule_columns(def, m_geo, ListBand::Summary),
              !header && pg.first > pg.last);
}

// Text and value items go to the mender with the font they are printed in.
void ListPages::paint(QPainter &p, int page, const QPointF &origin, double px_per_mm,
                      PdfTextMender *text) const
{
    QVector<ListItem> all = items(page);
    if (text)
        for (const ListItem &it : all)
            if (it.kind == ListItem::Text || it.kind == ListItem::Value)
                text->add(paper_font(list_font(m_store.definition(), it.object)), it.text);
    QVector<ListItem> page_lines;
    // Walking backwards keeps the remaining indexes valid while takeAt removes object-less items.
    for (int i = all.size() - 1; i >= 0; --i)
        if (!all[i].object)
            page_lines.append(all.takeAt(i));
    ListPaint how = paint_for(px_per_mm, origin);
    // Points are the device's: a page drawn smaller than life (a preview) gets smaller type.
    if (p.device() && p.device()->logicalDpiY() > 0)
        how.font_scale *= px_per_mm * 25.4 / p.device()->logicalDpiY();
    p.save();
    p.setPen(Qt::black);
    paint_items(p, m_store.definition(), all, how);
    paint_rules(p, page, how);
    // The page number line stands centred under the rows.
    for (const ListItem &it : page_lines) {
        p.setFont(paper_font(list_font(m_store.definition(), nullptr, how.font_scale)));
        p.drawText(item_rect(it, how), Qt::AlignCenter | Qt::TextSingleLine, it.text);
    }
    p.restore();
}

// Full page puts the origin at the paper's corner, matching the zero margins of list_page_layout.
int print_list_pages(const ListStore &store, QPrinter &printer, QString *reason)
{
    const ListDef &def = store.definition();
    auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return -1;
    };
    printer.setFullPage(true);
    const QPageLayout layout = list_page_layout(def, printer.pageLayout().pageSize(),
                                                printer.pageLayout().orientation());
    printer.setPageLayout(layout);
    if (printer.docName().isEmpty())
        printer.setDocName(def.name);
    // A copy count below 1 is treated as one copy.
    const int copies = qMax(1, def.print.copies);
    // Devices that cannot make copies themselves get every page that many times.
    int passes = 1;
    printer.setCopyCount(copies);
    // When the device cannot make copies itself, the whole page range is sent `copies` times, one
    // pass each.
    if (copies > 1 && !printer.supportsMultipleCopies()) {
        printer.setCopyCount(1);
        passes = copies;
    }
    // Built from the printer's layout after setPageLayout, so the pages follow what the printer
    // accepted.
    const ListPages pages(store, printer.pageLayout());
    QVector<int> wanted;
    if (!parse_page_range(def.print.page_range, pages.count(), &wanted))
        return fail(QStringLiteral("打印范围“%1”写得不对，应写成“1-3,5”这样的页码。")
                        .arg(quoted_value(def.print.page_range)));
    if (wanted.isEmpty())
        return fail(QStringLiteral("打印范围“%1”中没有可打印的页（共 %2 页）。")
                        .arg(quoted_value(def.print.page_range))
                        .arg(pages.count()));
    // The output counts as PDF only when a file name is set; this picks the error text and whether
    // the mender runs.
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat
                     && !printer.outputFileName().isEmpty();
    QPainter p;
    if (!p.begin(&printer))
        return fail(pdf ? QStringLiteral("文件“%1”无法写入。").arg(printer.outputFileName())
                        : QStringLiteral("打印机无法使用。"));
    const double px_per_mm = printer.resolution() / 25.4;
    PdfTextMender text;
    bool first = true;
    for (int pass = 0; pass < passes; ++pass)
        for (int page : wanted) {
            // A new page goes before every page but the first, across passes too; on failure the
            // painter is ended before returning.
            if (!first && !printer.newPage()) {
                p.end();
                return fail(QStringLiteral("打印机无法开始新的一页。"));
            }
            first = false;
            // Text is gathered only in the first pass, since later passes repeat the same pages.
            pages.paint(p, page, QPointF(0, 0), px_per_mm, pass == 0 ? &text : nullptr);
        }
    if (!p.end())
        return fail(pdf ? QStringLiteral("文件“%1”无法写入。").arg(printer.outputFileName())
                        : QStringLiteral("打印机无法完成打印。"));
    // The mender runs on the file only after end() has written it.
    if (pdf && !text.mend(printer.outputFileName()))
        return fail(QStringLiteral("文件“%1”无法写入。").arg(printer.outputFileName()));
    return 1;
}

// Paper and orientation come from the PDF printer's settings and apply only where the list leaves
// them open.
int print_list_to_pdf(const ListStore &store, const QString &path, QString *reason)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(printer_page_orientation(pdf_printer_name()));
    printer.setPageSize(printer_page_size(pdf_printer_name()));
    return print_list_pages(store, printer, reason);
}

namespace {

void say_print_failed(const QString &reason)
{
    // An empty reason shows just "打印失败"; otherwise the reason follows on a new line.
    message_box(QStringLiteral("错误"),
                reason.isEmpty() ? QStringLiteral("打印失败") : QStringLiteral("打印失败\n") + reason,
                MsgIcon::StopSign);
}

} // namespace

int print_list_on(const ListStore &store, const QString &name, bool *cancelled)
{
    if (cancelled)
        *cancelled = false;
    QString reason;
    // This printer name sends the pages to a PDF file chosen in a save dialog, named after the
    // dataobject by default.
    if (is_pdf_printer(name)) {
        // The stand-in printer: the pages go into a PDF file the user names.
        SaveFileCall call;
        call.title = QStringLiteral("打印到文件");
        call.initial_name = store.dataobject() + QStringLiteral(".pdf");
        call.extension = QStringLiteral("pdf");
        call.filter = QStringLiteral("PDF文件 (*.pdf)");
        QString path;
        // A cancelled or empty choice sets `cancelled` and returns -1 without a message.
        if (get_file_save_name(call, path) != 1 || path.isEmpty()) {
            if (cancelled)
                *cancelled = true;
            return -1;
        }
        if (print_list_to_pdf(store, path, &reason) == 1)
            return 1;
        say_print_failed(reason);
        return -1;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Failure to open the printer is reported under its name, and nothing is painted.
    if (!printer_backend().open(printer, name)) {
        say_print_failed(QStringLiteral("打印机“%1”无法使用。").arg(name));
        return -1;
    }
    printer.setPageOrientation(printer_page_orientation(name));
    printer.setPageSize(printer_page_size(name));
    // Any partly written output file is removed so no job is left behind.
    if (print_list_pages(store, printer, &reason) != 1) {
        // No job: what was painted of it goes.
        if (!printer.outputFileName().isEmpty())
            QFile::remove(printer.outputFileName());
        say_print_failed(reason);
        return -1;
    }
    // The backend's own reason is shown after the printer's name.
    if (printer_backend().submit(printer, name, &reason) != 1) {
        say_print_failed(QStringLiteral("打印机“%1”没有接受这个打印任务：%2").arg(name, reason));
        return -1;
    }
    return 1;
}

// --- preview -----------------------------------------------------------------------------

namespace {
// page_gap is the pixel space around and between pages; ruler_px is the ruler strip's width.
constexpr int page_gap = 16;
constexpr int ruler_px = 20;
}

ListPreview::ListPreview(ListBandHost *host, QWidget *parent)
    : QAbstractScrollArea(parent), m_host(host)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

// Each call builds new pages from the stored layout, so rows are read again; the paper layout
// changes only in refresh(), which runs here when the serial differs. The initial ~0 serial forces
// it on first use.
ListPages ListPreview::pages()
{
    if (m_printer_serial != printer_choice_serial())
        refresh();
    return ListPages(m_host->band_store(), m_layout);
}

// Example: 96 dpi and preview zoom 150 give 96 / 25.4 × 1.5 ≈ 5.67 px/mm; zoom 0 or below counts
// as 100.
double ListPreview::px_per_mm() const
{
    const int zoom = m_host->band_store().definition().print.preview_zoom;
    return units::logical_dpi() / 25.4 * (zoom > 0 ? zoom : 100) / 100.0;
}

int ListPreview::ruler() const
{
    return m_host->band_store().definition().print.preview_rulers ? ruler_px : 0;
}

void ListPreview::refresh()
{
    // Where the list leaves paper or orientation open, the pages are those of the printer
    // it will print on. Asked here, not on every paint.
    m_printer_serial = printer_choice_serial();
    m_layout = list_page_layout(m_host->band_store().definition(), current_page_size(),
                                current_page_orientation());
    const ListPages pages(m_host->band_store(), m_layout);
    m_pages = pages.count();
    const QSizeF mm = pages.paper_mm();
    // Example: A4 at 96 dpi and zoom 100 (3.78 px/mm) gives 794 × 1123 pixels.
    m_page_px = QSize(int(std::lround(mm.width() * px_per_mm())),
                      int(std::lround(mm.height() * px_per_mm())));
    update_scrollbars();
    viewport()->update();
}

int ListPreview::page_count() const { return m_pages; }

QRect ListPreview::page_rect(int page) const
{
    // Pages are centred in the space right of the ruler, at least page_gap from it. Example:
    // viewport 1000, ruler 20, page 794 gives (1000 − 20 − 794) / 2 = 93, so x = 113.
    const int x = ruler() + qMax(page_gap, (viewport()->width() - ruler() - m_page_px.width()) / 2);
    // Pages stack with page_gap between them; page 2 of the A4 example starts at 20 + 16 + 1139 =
    // 1175 before scrolling.
    const int y = ruler() + page_gap + (page - 1) * (m_page_px.height() + page_gap);
    return QRect(QPoint(x - horizontalScrollBar()->value(), y - verticalScrollBar()->value()),
                 m_page_px);
}

void ListPreview::update_scrollbars()
{
    // The content is one page wide and all pages tall, with gaps and the ruler, so both ranges
    // reach zero when the pages fit.
    const int w = m_page_px.width() + 2 * page_gap + ruler();
    const int h = m_pages * (m_page_px.height() + page_gap) + page_gap + ruler();
    horizontalScrollBar()->setRange(0, qMax(0, w - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, qMax(0, h - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
}

void ListPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    update_scrollbars();
}

// Page positions come from the scrollbar values in page_rect, so scrolling repaints the whole
// viewport.
void ListPreview::scrollContentsBy(int, int) { viewport()->update(); update(); }

void ListPreview::paintEvent(QPaintEvent *)
{
    const ListPages pages = this->pages();
    QPainter p(viewport());
    for (int page = 1; page <= pages.count(); ++page) {
        const QRect r = page_rect(page);
        // Pages wholly above or below the viewport are skipped.
        if (r.bottom() < 0 || r.top() > viewport()->height())
            continue;
        // A translucent copy offset by 3 pixels draws the shadow before the white page covers most
        // of it.
        p.fillRect(r.translated(3, 3), QColor(0, 0, 0, 80));
        p.fillRect(r, Qt::white);
        p.save();
        p.setClipRect(r);
        pages.paint(p, page, r.topLeft(), px_per_mm());
        p.restore();
    }
    const int size = ruler();
    if (!size)
        return;
    // Rulers in centimetres from the edge of the paper, along the top and the left.
    const QRect top(0, 0, viewport()->width(), size);
    const QRect left(0, 0, size, viewport()->height());
    p.fillRect(top, palette().window());
    p.fillRect(left, palette().window());
    p.setPen(palette().windowText().color());
    p.drawLine(top.bottomLeft(), top.bottomRight());
    p.drawLine(left.topRight(), left.bottomRight());
    QFont f = font();
    f.setPointSizeF(6.5);
    p.setFont(f);
    const double cm = px_per_mm() * 10;
    const QSizeF mm = pages.paper_mm();
    const QRect first = page_rect(1);
    // Centimetre ticks and numbers are counted from the first page's left edge; marks at or left
    // of the ruler strip are hidden. A half-centimetre tick needs the next whole centimetre to lie
    // within 5 mm past the paper's width, so for 210 mm the last one falls at 205 mm.
    for (int i = 0; i * 10 <= mm.width(); ++i) {
        const int x = first.left() + int(std::lround(i * cm));
        const int half = x + int(std::lround(cm / 2));
        if (half > size && (i + 1) * 10 <= mm.width() + 5)
            p.drawLine(half, size - 4, half, size - 1);
        if (x <= size)
            continue;
        p.drawLine(x, size - 8, x, size - 1);
        p.drawText(x + 2, 10, QString::number(i));
    }
    // The left ruler starts again at the top of each visible page.
    for (int page = 1; page <= pages.count(); ++page) {
        const QRect r = page_rect(page);
        if (r.bottom() < size || r.top() > viewport()->height())
            continue;
        for (int i = 0; i * 10 <= mm.height(); ++i) {
            const int y = r.top() + int(std::lround(i * cm));
            if (y <= size)
                continue;
            p.drawLine(size - 8, y, size - 1, y);
            p.drawText(2, y + 10, QString::number(i));
        }
    }
    // Painted last, the corner square covers any ticks where the two rulers cross.
    p.fillRect(QRect(0, 0, size, size), palette().window());
}

// Hits are found with the same paint settings that drew the page, so item rects match what is on
// screen. A press on a page but on no object reports the detail band; a press off every page also
// reports the detail band with no item.
void ListPreview::mouse(QMouseEvent *event, bool double_click)
{
    const ListPages pages = this->pages();
    for (int page = 1; page <= pages.count(); ++page) {
        const QRect r = page_rect(page);
        if (!r.contains(event->position().toPoint()))
            continue;
        const QVector<ListItem> all = pages.items(page);
        const ListItem *hit = item_at(all, pages.paint_for(px_per_mm(), r.topLeft()),
                                      event->position());
        const ListBand band = hit && hit->object ? hit->object->band : ListBand::Detail;
        m_host->band_mouse(viewport(), band, event, double_click, hit);
        return;
    }
    m_host->band_mouse(viewport(), ListBand::Detail, event, double_click, nullptr);
}

void ListPreview::mousePressEvent(QMouseEvent *event) { mouse(event, false); }
void ListPreview::mouseDoubleClickEvent(QMouseEvent *event) { mouse(event, true); }
