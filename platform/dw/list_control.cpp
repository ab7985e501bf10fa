/*
 * Shows a ListStore's rows through a ListModel in one of three stacked pages: a grid, a free-form
 * view or a print preview. Header, summary and footer band bars sit around the pages, and a
 * foreground layer lies over everything. What the user does reaches the control as host callbacks
 * from the views, delegates and event filters, and it comes out as signals carrying an int result
 * that a handler may set. Typed text flows from the model's edit handler into apply_edit, which
 * types it, asks itemchanged, writes the store or routes a refusal through itemerror. The store's
 * signals (definition, current row, reset) drive the views back, and m_view_to_store keeps the row
 * sync between view and store from echoing.
 */
#include "list_control.h"

#include "amounts.h"
#include "dialog_service.h"
#include "list_accessible.h"
#include "list_delegates.h"
#include "list_form.h"
#include "list_model.h"
#include "list_print.h"
#include "list_text_edit.h"
#include "printer_service.h"
#include "units.h"
#include "user_event.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QMetaMethod>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

namespace {

// The object name reported to click handlers when no band item, foreground item or column lies
// under the pointer; band_mouse, view_mouse and editor_pressed fall back to it.
const QString no_object = QStringLiteral("datawindow");

// Typed text as a value of the column; `ok` false when it does not fit the type or limit.
// A text is taken as the editor holds it: the editor has cleaned what the user put in, and
// what he left alone stays as stored.
QVariant typed_value(const ListColumnInfo &c, const QString &data, bool *ok)
{
    // Strings are checked only against their limit, and a limit of zero or less means none. With
    // limit 5, "abcdef" gives ok false but the text still comes back, so item_error can report it.
    // Other types go to host_parse, which sets ok.
    if (c.type == HostType::String) {
        *ok = c.limit <= 0 || data.size() <= c.limit;
        return data;
    }
    return host_parse(data, c.type, ok);
}

// Counts the user's presses and keys as the window system hands them to the program's
// windows. A press reaches the widget under it only after that (and after the focus has
// moved, which may take a cell's value and refuse it), so everything one press or key sets
// going, the button it clicks included, runs under one count. What the user does in a
// message box is no new input of his: the box answers what he did before.
class UserGestures : public QObject {
public:
    // The object name lets user_gesture find the one instance among qApp's direct children without
    // keeping a pointer anywhere.
    explicit UserGestures(QObject *parent) : QObject(parent) { setObjectName(name()); }
    static QString name() { return QStringLiteral("list_user_gestures"); }
    quint64 count() const { return m_count; }

protected:
    // Installed on qApp, so it sees events bound for every object. A press is passed from the
    // window to the widget under it and is seen at both, so counting only window-type targets
    // counts it once.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Synthetic events (such as send_tab's) are not spontaneous and are not counted.
            // Presses while a modal widget is up do not count, so a message box's button keeps the
            // count of the gesture that raised it.
            if (event->spontaneous() && watched->isWindowType() && !QApplication::activeModalWidget())
                ++m_count;
            break;
        default:
            break;
        }
        // Never stops an event; it only watches.
        return false;
    }

private:
    // Rises by one per counted press or key; say_refusal compares it only for equality, so its
    // size does not matter.
    quint64 m_count = 0;
};

// The count of the user's presses and keys so far; the counting starts with the first ask.
quint64 user_gesture()
{
    // The counter is found again on every call rather than held in a static, so it lives and dies
    // with qApp.
    auto *g = qApp->findChild<UserGestures *>(UserGestures::name(), Qt::FindDirectChildrenOnly);
    if (!g) {
        // Made on the first ask, owned by qApp; that first call then returns 0.
        g = new UserGestures(qApp);
        qApp->installEventFilter(g);
    }
    return g->count();
}

// While it lives, a scroll of either view to a cell leaves the sideways position alone.
class KeepSide {
public:
    // Remembers each view's keep-side flag before forcing it on, so nested KeepSide scopes unwind
    // back to the outer state rather than to false.
    KeepSide(ListGridView *grid, ListFormView *form)
        : m_grid(grid), m_form(form), m_grid_was(grid->keeps_side()), m_form_was(form->keeps_side())
    {
        grid->set_keep_side(true);
        form->set_keep_side(true);
    }
    ~KeepSide()
    {
        m_grid->set_keep_side(m_grid_was);
        m_form->set_keep_side(m_form_was);
    }
    // Not copyable, so the saved flags are restored exactly once.
    KeepSide(const KeepSide &) = delete;
    KeepSide &operator=(const KeepSide &) = delete;

private:
    ListGridView *m_grid;
    ListFormView *m_form;
    bool m_grid_was, m_form_was;
};

} // namespace

// The store is the first child made; the destructor relies on that order.
ListControl::ListControl(QWidget *parent) : QWidget(parent), m_store(new ListStore(this))
{
    // Puts the gesture counter in place before any list can refuse a value, so say_refusal always
    // compares counts of real presses.
    user_gesture();   // counted from the first list on
    install_list_accessibility();
    m_model = new ListModel(m_store, this);
    // Every edit the model commits goes to apply_edit; its bool tells the model whether the text
    // was taken.
    m_model->set_edit_handler(
        [this](int row, int column, const QString &data) { return apply_edit(row, column, data); });
    // A delegate reports its editors to every view it serves: each view has its own.
    m_delegate = make_delegate();
    m_form_delegate = make_delegate();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A header band bar used only by the free-form page (relayout hides it otherwise); the grid
    // shows its header through m_header instead.
    m_form_header = new ListBandBar(this, ListBand::Header, this);
    m_stack = new QStackedWidget(this);

    m_grid = new ListGridView(m_stack);
    m_grid->set_host(this);
    m_header = new ListHeader(this, m_grid);
    m_grid->setHorizontalHeader(m_header);
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(m_delegate);
    // Rows are sized through the hidden vertical header: fixed mode with minimum 1 lets relayout
    // set every row to the detail band's height, even one below a pixel.
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setMinimumSectionSize(1);
    // The view selects nothing itself: highlighted rows belong to the store, and
    // tell_highlight_changes reports them to a screen reader.
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    // Only a key opens an editor from the view; otherwise open_editor_if_focused opens one when
    // the current cell changes or focus arrives.
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    m_grid->setTabKeyNavigation(true);
    // Per-pixel scrolling keeps the scroll bar value in pixels, which band_scroll and the header
    // offset use as they stand.
    m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->setWordWrap(false);
    m_grid->setCornerButtonEnabled(false);
    tell_highlight_changes(m_grid, m_store);

    m_form = new ListFormView(this, m_stack);
    m_form->set_host(this);
    m_form->setModel(m_model);
    m_form->setItemDelegate(m_form_delegate);
    m_form->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    m_form->setTabKeyNavigation(true);

    // The preview is the third page; relayout picks which page shows.
    m_preview = new ListPreview(this, m_stack);
    m_stack->addWidget(m_grid);
    m_stack->addWidget(m_form);
    m_stack->addWidget(m_preview);
    m_summary = new ListBandBar(this, ListBand::Summary, this);
    m_footer = new ListBandBar(this, ListBand::Footer, this);
    layout->addWidget(m_form_header);
    layout->addWidget(m_stack, 1);
    layout->addWidget(m_summary);
    layout->addWidget(m_footer);
    // The foreground layer is a child of the control, not of the layout, so resizeEvent and
    // relayout size it to the whole control and raise it.
    m_foreground = new ListForeground(this, this);
    m_foreground->set_origin([this] { return foreground_origin(); });

    // The header's sections follow the columns again after every reset of the rows.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { sync_sections(); });
    // Bands draw with band_scroll, so any sideways scroll of either view must repaint them.
    for (QAbstractItemView *v : {static_cast<QAbstractItemView *>(m_grid),
                                 static_cast<QAbstractItemView *>(m_form)})
        connect(v->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update_bands(); });

    ListStore *s = m_store;
    connect(s, &ListStore::definition_changed, this, [this] { on_definition_changed(); });
    connect(s, &ListStore::current_row_changed, this, [this](int row) { on_store_row(row); });
    // The list of signals is walked so inserts and removals share one handler.
    for (auto sig : {&ListStore::rows_inserted, &ListStore::rows_removed})
        connect(s, sig, this, [this] { update_bands(); });
    connect(s, &ListStore::item_changed, this, [this] { update_bands(); });
    // New rows in the same columns (a sort, a filter, a retrieve) leave the list scrolled
    // sideways where it was; another list object starts at its left edge.
    connect(s, &ListStore::about_to_reset, this, [this] {
        // The object name is part of the list, so a different object whose columns happen to share
        // names never counts as the same.
        m_kept_fields = field_names();
        // Saved before the reset, while the scroll bars still have their old ranges; the grid's
        // value is first, the form's second.
        m_kept_x = {m_grid->horizontalScrollBar()->value(), m_form->horizontalScrollBar()->value()};
    });
    connect(s, &ListStore::reset_done, this, [this] {
        if (field_names() == m_kept_fields)
            restore_side(m_kept_x);
        update_bands();
    });
    connect(s, &ListStore::selection_changed, this, [this] { update_bands(); });
    connect(s, &ListStore::retrieve_start, this, [this] { retrievestart(); });
    connect(s, &ListStore::retrieve_end, this, [this](int rows) { retrieveend(rows); });
    // The store passes a pointer for the handler's answer; the control's dberror result is written
    // through it.
    connect(s, &ListStore::dberror, this,
            [this](long code, const QString &text, const QString &sql, ListBuffer buffer, int row,
                   int *action) { *action = dberror(code, text, sql, buffer, row); });
    // Runs once for the initial definition, to pick the first column and lay out the pages.
    on_definition_changed();
}

// Each delegate is parented to the control and hooks its editor events, text changes and openings
// back here.
ListDelegate *ListControl::make_delegate()
{
    auto *delegate = new ListDelegate(this);
    delegate->set_event_handler(
        [this](QWidget *editor, QEvent *event) { return editor_event(editor, event); });
    // Model indexes count from 0 while host events count rows from 1; sections that name no field
    // send nothing.
    delegate->set_change_handler([this](const QModelIndex &index, const QString &text) {
        if (const ListObject *o = m_model->field(index.column()))
            editchanged(index.row() + 1, o->name, text);
    });
    delegate->set_open_handler([this](QWidget *editor, const QModelIndex &index) {
        // A press in the cell being edited is a click on its row, as one beside it is.
        editor->installEventFilter(this);
        // A press lands on the innermost widget, so each part of a compound editor (a drop-down's
        // box, for one) gets the filter too.
        for (QWidget *part : editor->findChildren<QWidget *>())
            part->installEventFilter(this);
        if (const ListObject *o = m_model->field(index.column()))
            editor_opened(editor, index.row() + 1, o->name);
    });
    return delegate;
}

// m_closing makes editor_event swallow the editor's last events and apply_edit refuse, so a
// focus-out during teardown writes nothing to the store.
ListControl::~ListControl()
{
    // The views go before the rows they show; an editor going with them takes nothing.
    m_closing = true;
    // Store signals arriving while the control is half gone would reach views and bands being
    // deleted.
    disconnect(m_store, nullptr, this, nullptr);
    // Children are deleted in the order they were added, and m_store was added first; deleting the
    // stack here puts the views and their editors ahead of the store.
    delete m_stack;
    m_stack = nullptr;
}

// --- list object -----------------------------------------------------------------------

int ListControl::set_dataobject(const QString &name)
{
    // The pending edit is taken under the old definition; if it is refused, the editor is dropped
    // and its text lost.
    leave_cell();
    // A new object starts at its own first column: a column number of the old one names
    // some other column there.
    const int kept = m_column;
    m_column = 0;
    const int rc = m_store->set_dataobject(name);
    // Any result other than 1 means the object did not change, so the old column number is still
    // right.
    if (rc != 1)
        m_column = kept;
    return rc;
}

// m_column is cleared unconditionally; since 0 names no column, on_definition_changed then picks
// the first one.
void ListControl::set_definition(const ListDef &def)
{
    leave_cell();
    m_column = 0;
    m_store->set_definition(def);
}

// Always reports success; the store's own answer is not passed on.
int ListControl::set_trans_object(Transaction *transaction)
{
    m_store->set_trans_object(transaction);
    return 1;
}

int ListControl::update(bool accept, bool reset_flag)
{
    // A value refused in the cell stops the save with -1 before the store is touched.
    if (accept && accept_text() != 1)
        return -1;
    // The text has already been taken here, so the store is told not to accept it again.
    return m_store->update(false, reset_flag);
}

int ListControl::share_data(ListControl *secondary)
{
    // Without a secondary list the share fails with -1.
    return secondary ? m_store->share_data(secondary->store()) : -1;
}

void ListControl::set_read_only(bool on)
{
    // Goes through modify like any other property change, so on_definition_changed follows as for
    // a definition edit.
    modify(on ? QStringLiteral("DataWindow.ReadOnly=yes") : QStringLiteral("DataWindow.ReadOnly=no"));
}

void ListControl::on_definition_changed()
{
    const ListDef &def = m_store->definition();
    // A read-only list or a preview cannot keep an open editor, so the edit is taken or dropped
    // first.
    if (def.read_only || def.print.preview)
        leave_cell();
    // The remembered column stays while it is still shown and still defined; otherwise a new one
    // is chosen.
    if (m_model->section_of(m_column) < 0 || !def.column(m_column)) {
        // The first column in tab order, else the first one shown.
        m_column = 0;
        int best = 0;
        for (int s = 0; s < m_model->columnCount(); ++s) {
            const ListObject *o = m_model->field(s);
            const int number = m_model->column_number(s);
            // column_number is 0 for sections that are not columns (text, computed objects), which
            // are skipped.
            if (!number)
                continue;
            if (!m_column)
                m_column = number;
            // The smallest positive tab order wins, and on a tie the leftmost. For sections with
            // tab orders 0, 20 and 10, the first is the fallback, then 20 takes over, then 10: the
            // third section is chosen.
            if (o->column.tab_order > 0 && (!best || o->column.tab_order < best)) {
                best = o->column.tab_order;
                m_column = number;
            }
        }
    }
    // Laid out before the editor opens, so the editor takes the new geometry.
    relayout();
    open_editor_if_focused();
}

void ListControl::relayout()
{
    const ListDef &def = m_store->definition();
    const bool form = def.layout == ListDef::Layout::FreeForm;
    const bool preview = def.print.preview;
    // The model's zoom changes cell sizes, so it is set before any height or section width is
    // read.
    m_model->set_zoom(def.print.zoom);
    const ListPaint how = band_paint();
    // The header height is in layout units, scaled to pixels: 80 units at a scale of 0.25 gives 20
    // px. Zero or less hides the header.
    const int header = int(std::lround(def.header_height * how.sy));
    m_header->setFixedHeight(qMax(0, header));
    m_header->setVisible(header > 0);
    m_grid->setShowGrid(def.layout == ListDef::Layout::Grid);
    // Every grid row gets the detail band's height, at least 1 px, since the vertical header is
    // fixed-size.
    m_grid->verticalHeader()->setDefaultSectionSize(
        qMax(1, int(std::lround(m_model->geometry().band_height(ListBand::Detail) * how.sy))));
    sync_sections();
    // updateGeometries is a protected slot, reached by name, so scroll ranges and header geometry
    // follow the new sizes now rather than on a later layout pass.
    QMetaObject::invokeMethod(m_grid, "updateGeometries");
    QMetaObject::invokeMethod(m_form, "updateGeometries");
    for (ListBandBar *bar : {m_form_header, m_summary, m_footer})
        bar->update_height();
    // The form header belongs only to the free-form page; in preview every band bar hides, and so
    // does any bar whose height came out as zero.
    m_form_header->setVisible(form && !preview && m_form_header->height() > 0);
    m_summary->setVisible(!preview && m_summary->height() > 0);
    m_footer->setVisible(!preview && m_footer->height() > 0);
    // Activating the layout settles the stack's size before the foreground is set to cover the
    // control.
    if (QLayout *l = layout())
        l->activate();
    QWidget *shown = preview ? static_cast<QWidget *>(m_preview) : form ? static_cast<QWidget *>(m_form)
                                                                       : static_cast<QWidget *>(m_grid);
    m_stack->setCurrentWidget(shown);
    // A setFocus on the control goes on to whichever page is shown.
    setFocusProxy(shown);
    if (preview)
        m_preview->refresh();
    // The foreground draws over the live list only; the preview paints its own pages.
    m_foreground->setVisible(!preview);
    m_foreground->setGeometry(rect());
    m_foreground->raise();
    update_bands();
    m_grid->viewport()->update();
    m_form->viewport()->update();
}

// Sets the width of each header section from the field's place in the layout, scaled by the band
// paint's horizontal factor.
void ListControl::sync_sections()
{
    const ListGeometry &geo = m_model->geometry();
    const ListPaint how = band_paint();
    auto px = [&how](int ux) { return int(std::lround(ux * how.sx)); };
    const int n = m_model->columnCount();
    // When the header's section count differs from the model's, nothing is resized; the modelReset
    // connection calls this again.
    if (m_header->count() != n)
        return;
    // Each section reaches to the next column, so the header band's objects stand over the
    // columns they belong to; the first one starts at the list's left edge.
    for (int s = 0; s < n; ++s) {
        const ListObject *o = m_model->field(s);
        int x = 0;
        geo.place_x(o->x, &x);
        // Example at a scale of 1: a field at x 40 width 100 followed by one at 160 gives a first
        // section 0..160, 160 px wide, since it starts at the left edge and reaches to the next
        // field.
        const int start = s == 0 ? 0 : px(x);
        int end = px(x + o->width);
        if (s + 1 < n) {
            int next = 0;
            geo.place_x(m_model->field(s + 1)->x, &next);
            // A field wider than the gap to the next keeps its own width; the sections never
            // shrink to the gap.
            end = qMax(end, px(next));
        }
        // Never less than 1 px, so a section is never hidden by a zero width.
        m_header->resizeSection(s, qMax(1, end - start));
    }
}

// The object name followed by the field name of each section, in section order; two equal lists
// mean the same object showing the same columns in the same order.
QStringList ListControl::field_names() const
{
    QStringList names;
    names << m_store->dataobject();
    for (int s = 0; s < m_model->columnCount(); ++s)
        names << m_model->field(s)->name;
    return names;
}

void ListControl::restore_side(QPair<int, int> x)
{
    // Geometries are updated first so the scroll bars have the new rows' ranges; otherwise
    // setValue would clamp to the old or empty range.
    QMetaObject::invokeMethod(m_grid, "updateGeometries");
    QMetaObject::invokeMethod(m_form, "updateGeometries");
    m_grid->horizontalScrollBar()->setValue(x.first);
    // The header follows the value the bar actually took after clamping, not the one asked for.
    m_header->setOffset(m_grid->horizontalScrollBar()->value());
    m_form->horizontalScrollBar()->setValue(x.second);
}

// The band bars, the foreground and the header repaint on every row, item, selection or scroll
// change, since they may show values from the current rows.
void ListControl::update_bands()
{
    for (QWidget *w : {static_cast<QWidget *>(m_form_header), static_cast<QWidget *>(m_summary),
                       static_cast<QWidget *>(m_footer), static_cast<QWidget *>(m_foreground)})
        w->update();
    m_header->viewport()->update();
    // The preview is a rendering of the whole page, so it is rebuilt rather than just repainted.
    if (m_store->definition().print.preview)
        m_preview->refresh();
}

void ListControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The foreground is outside the layout, so it follows the control's size by hand and stays on
    // top.
    m_foreground->setGeometry(rect());
    m_foreground->raise();
}

bool ListControl::event(QEvent *event)
{
    // A layout request may move the bands the foreground lines up with, so the foreground
    // repaints.
    if (event->type() == QEvent::LayoutRequest)
        m_foreground->update();
    return QWidget::event(event);
}

void ListControl::connectNotify(const QMetaMethod &signal)
{
    // The per-row retrieve connection is made only once something listens to retrieverow_event, so
    // a retrieve without a listener costs no call per row.
    if (signal == QMetaMethod::fromSignal(&ListControl::retrieverow_event))
        set_retrieve_row_events(true);
    QWidget::connectNotify(signal);
}

void ListControl::set_retrieve_row_events(bool on)
{
    // A repeated call with the same value leaves the single connection as it is.
    if (on == m_row_events)
        return;
    m_row_events = on;
    if (on)
        m_row_connection = connect(m_store, &ListStore::retrieve_row, this, [this](int row, bool *cancel) {
            // A handler answering 1 cancels the retrieve.
            if (retrieverow(row) == 1)
                *cancel = true;
        });
    else
        disconnect(m_row_connection);
}

// --- band host ---------------------------------------------------------------------------

const ListGeometry &ListControl::band_geometry() const { return m_model->geometry(); }

// The screen scale for the definition's zoom; band heights, section widths and rules use it.
ListPaint ListControl::band_paint() const { return screen_paint(m_store->definition().print.zoom); }

int ListControl::band_scroll() const
{
    const bool form = m_store->definition().layout == ListDef::Layout::FreeForm;
    // The scroll of the page the layout shows; in preview this is still the grid's or form's bar,
    // as set by the layout.
    return (form ? static_cast<QAbstractItemView *>(m_form) : m_grid)->horizontalScrollBar()->value();
}

QPoint ListControl::foreground_origin() const
{
    const bool form = m_store->definition().layout == ListDef::Layout::FreeForm;
    QAbstractItemView *v = form ? static_cast<QAbstractItemView *>(m_form) : m_grid;
    QWidget *top = v->viewport();
    // The foreground starts at the viewport's left edge and at the top of the header band shown
    // above it, or at the viewport itself when no header shows.
    if (form && m_form_header->isVisible())
        top = m_form_header;
    else if (!form && m_header->isVisible())
        top = m_header;
    return QPoint(v->viewport()->mapTo(this, QPoint()).x(), top->mapTo(this, QPoint()).y());
}

QPoint ListControl::layout_point(QWidget *widget, const QPointF &pos) const
{
    const QPoint p = widget->mapTo(this, pos.toPoint());
    // Control pixels go to layout units through units, rounded; these are the xpos and ypos given
    // to click handlers.
    return QPoint(int(std::lround(units::px_to_x(p.x()))), int(std::lround(units::px_to_y(p.y()))));
}

const ListItem *ListControl::foreground_hit(QWidget *widget, const QPointF &pos,
                                            QVector<ListItem> *items) const
{
    // A hidden foreground (preview) hits nothing.
    if (!m_foreground->isVisible())
        return nullptr;
    *items = m_foreground->items();
    // The point is mapped through the control into foreground coordinates. The items were first
    // copied into the caller's vector, so what item_at returns stays with the caller.
    const QPoint p = m_foreground->mapFrom(this, widget->mapTo(this, pos.toPoint()));
    return item_at(*items, m_foreground->paint_at(), p);
}

void ListControl::fire_mouse(QWidget *widget, QMouseEvent *event, bool double_click, int row,
                             const QString &dwo)
{
    const QPoint at = layout_point(widget, event->position());
    // Right double-clicks fire nothing, and only left and right buttons fire at all.
    if (event->button() == Qt::RightButton) {
        if (!double_click)
            rbuttondown(at.x(), at.y(), row, dwo);
    } else if (event->button() == Qt::LeftButton) {
        if (double_click)
            doubleclicked(at.x(), at.y(), row, dwo);
        else
            clicked(at.x(), at.y(), row, dwo);
    }
}

void ListControl::band_mouse(QWidget *widget, ListBand, QMouseEvent *event, bool double_click,
                             const ListItem *hit)
{
    // Band presses are always taken, so they never reach the widget under the band.
    event->accept();
    const QString hit_name = hit ? hit->name : QString();
    const int row = hit ? hit->row : 0;
    QVector<ListItem> fg;
    const ListItem *front = foreground_hit(widget, event->position(), &fg);
    // A foreground item over the band wins over the band's own item; row 0 means no row.
    QString dwo = front ? front->name : hit_name;
    if (dwo.isEmpty())
        dwo = no_object;
    // A click outside the rows still ends the edit in progress (a sort would drop it).
    if (event->button() == Qt::LeftButton && !double_click && !m_store->definition().print.preview)
        accept_text();
    fire_mouse(widget, event, double_click, row, dwo);
}

// --- view host ---------------------------------------------------------------------------

QAbstractItemView *ListControl::view() const
{
    if (m_store->definition().layout == ListDef::Layout::FreeForm)
        return m_form;
    return m_grid;
}

QWidget *ListControl::editor() const
{
    QAbstractItemView *v = view();
    // An open editor is found as the widget set on the shown view's current index; no current
    // index means no editor.
    return v->currentIndex().isValid() ? v->indexWidget(v->currentIndex()) : nullptr;
}

void ListControl::commit(QWidget *editor)
{
    // Each page commits through its own view, since each has its own delegate and editors.
    if (view() == m_form)
        m_form->commit_editor(editor);
    else
        m_grid->commit_editor(editor);
}

void ListControl::drop_editor()
{
    QWidget *ed = editor();
    if (!ed)
        return;
    // A refusal left over from the editor being dropped must not be taken for the next accept's.
    m_rejected = false;
    if (view() == m_form)
        m_form->drop_editor(ed);
    else
        m_grid->drop_editor(ed);
}

void ListControl::start_edit(const QModelIndex &index)
{
    if (view() == m_form)
        m_form->start_edit(index);
    else
        m_grid->start_edit(index);
}

void ListControl::leave_cell()
{
    // A refused value drops the editor, losing the typed text, so leaving always succeeds.
    if (editor() && accept_text() != 1)
        drop_editor();
}

void ListControl::open_editor_if_focused()
{
    QAbstractItemView *v = view();
    // No editor opens while a value is being checked, since a message box may hold the focus then.
    if (!v->isVisible() || m_validating)
        return;
    QWidget *focus = QApplication::focusWidget();
    // Only when the keyboard is within the shown view: an editor opened elsewhere would pull the
    // focus away.
    if (!focus || (focus != v && !v->isAncestorOf(focus)))
        return;
    const QModelIndex cur = v->currentIndex();
    // Read-only cells and a cell that already has an editor are left alone.
    if (!cur.isValid() || !(m_model->flags(cur) & Qt::ItemIsEditable) || v->indexWidget(cur))
        return;
    start_edit(cur);
}

void ListControl::view_focus_in(QAbstractItemView *v)
{
    // A focus event from the hidden page is ignored.
    if (v != view())
        return;
    // The cell being edited keeps the keyboard.
    if (QWidget *ed = editor())
        ed->setFocus();
    else
        open_editor_if_focused();
}

void ListControl::view_begin_commit()
{
    // Commits may nest; only the outermost clears the flag, so a refusal in any of them is still
    // there at the end.
    if (m_commit_depth++ == 0)
        m_rejected = false;
}

void ListControl::view_end_commit() { --m_commit_depth; }

// Returns the refusal flag and clears it in one step.
bool ListControl::view_take_rejected() { return std::exchange(m_rejected, false); }

// Returns true when the press is handled here and the view must not act on it; false lets the view
// move the current cell.
bool ListControl::view_mouse(QAbstractItemView *v, QMouseEvent *event, bool double_click)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = v->indexAt(pos);
    int row = 0;
    QString dwo;
    if (v == m_form) {
        dwo = m_form->object_at(pos, &row);
    } else {
        // rowAt gives -1 below the last row, so row is 0 there, which click handlers see as no
        // row.
        row = m_grid->rowAt(pos.y()) + 1;
        if (index.isValid())
            dwo = m_model->field(index.column())->name;
    }
    QVector<ListItem> fg;
    if (const ListItem *front = foreground_hit(v->viewport(), event->position(), &fg))
        dwo = front->name;
    if (dwo.isEmpty())
        dwo = no_object;

    if (event->button() == Qt::RightButton) {
        // The row under a right click does not become current.
        fire_mouse(v->viewport(), event, double_click, row, dwo);
        return true;
    }
    if (event->button() != Qt::LeftButton)
        return true;
    if (double_click) {
        fire_mouse(v->viewport(), event, true, row, dwo);
        return true;
    }
    // Leaving the cell takes its value first; a refused value keeps the cell.
    if (editor() && index != v->currentIndex() && accept_text() != 1) {
        if (QWidget *ed = editor())
            ed->setFocus();
        return true;
    }
    const QPoint at = layout_point(v->viewport(), event->position());
    // A handler answering 1 keeps the current cell where it is.
    if (clicked(at.x(), at.y(), row, dwo) == 1)
        return true;
    // A press on a row but outside any cell (right of the last column) moves to the remembered
    // column on that row, since the view would not.
    if (!index.isValid() && row > 0)
        set_current_cell(row, qMax(0, m_model->section_of(m_column)));
    return false;
}

bool ListControl::view_key(QAbstractItemView *, QKeyEvent *event)
{
    // Only Return, Enter, Tab and Backtab are taken from the view; every other key keeps the
    // view's own handling.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (handle_key(event)) {
            event->accept();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void ListControl::view_current_changed(QAbstractItemView *v, const QModelIndex &current)
{
    // Changes in the hidden page, and a cleared current index, are ignored.
    if (v != view() || !current.isValid())
        return;
    const int row = current.row() + 1;
    const ListObject *o = m_model->field(current.column());
    // A section that is not a column leaves the remembered column as it was.
    if (const int number = m_model->column_number(current.column()))
        m_column = number;
    // The guard stops on_store_row from moving the view back when the store announces the row it
    // was just given.
    if (!m_view_to_store && row != m_store->get_row()) {
        QScopedValueRollback<bool> guard(m_view_to_store, true);
        m_store->set_row(row);
    }
    // itemfocuschanged fires only when the row or field differs from the last one reported.
    if (o && (row != m_focus_row || o->name != m_focus_name)) {
        m_focus_row = row;
        m_focus_name = o->name;
        itemfocuschanged(row, o->name);
    }
    update_bands();
    // The editor opens after the events, so a handler that moves focus or the row is seen first.
    open_editor_if_focused();
}

void ListControl::on_store_row(int row)
{
    update_bands();
    QAbstractItemView *v = view();
    // Row changes the view itself caused, and rows outside 1..row_count, only repaint and fire
    // rowfocuschanged.
    if (!m_view_to_store && row >= 1 && row <= m_store->row_count()) {
        // The view follows to the remembered column's section, or section 0 when that column is
        // not shown.
        const int section = qMax(0, m_model->section_of(m_column));
        const QModelIndex target = m_model->index(row - 1, section);
        if (target.isValid() && v->currentIndex() != target) {
            QScopedValueRollback<bool> guard(m_view_to_store, true);
            // A row the program makes current (a sort, a retrieve, set_row) comes into view
            // up or down; the list stays where the user scrolled it sideways.
            KeepSide keep(m_grid, m_form);
            v->setCurrentIndex(target);
        }
    }
    // Repainted in every case, since the row focus indicator follows the store's row.
    v->viewport()->update();
    rowfocuschanged(row);
}

QModelIndex ListControl::tab_target(const QModelIndex &from, bool backward) const
{
    const int n = m_model->columnCount();
    const int rows = m_model->rowCount();
    // No columns or no rows: nowhere to go.
    if (n == 0 || rows == 0)
        return {};
    // Fields with a tab order, in that order; a list without any goes left to right.
    QVector<int> order;
    for (int s = 0; s < n; ++s) {
        const ListObject *o = m_model->field(s);
        // Only column objects with a positive tab order take part. Example: A=10, B=0, C=5 gives
        // the order C, A.
        if (o->is_column() && o->column.tab_order > 0)
            order.append(s);
    }
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return m_model->field(a)->column.tab_order < m_model->field(b)->column.tab_order;
    });
    // Without any tab order, every section takes part left to right, non-columns included.
    if (order.isEmpty())
        for (int s = 0; s < n; ++s)
            order.append(s);
    const int row = from.isValid() ? from.row() : 0;
    int at = from.isValid() ? int(order.indexOf(from.column())) : -1;
    // From B in the example above, forward lands on C and backward on A of the same row.
    if (at < 0) {
        // From a field outside the tab order: the first (last) one of the row.
        return m_model->index(row, backward ? order.last() : order.first());
    }
    if (!backward) {
        if (at + 1 < order.size())
            return m_model->index(row, order[at + 1]);
        // Forward from the last field goes to the first field of the next row; from the last row
        // it gives an invalid index.
        return row + 1 < rows ? m_model->index(row + 1, order.first()) : QModelIndex();
    }
    if (at > 0)
        return m_model->index(row, order[at - 1]);
    // Backward from the first field goes to the last field of the row above; from row 0 it gives
    // an invalid index.
    return row > 0 ? m_model->index(row - 1, order.last()) : QModelIndex();
}

QModelIndex ListControl::view_tab(QAbstractItemView *v, bool backward)
{
    const QModelIndex next = tab_target(v->currentIndex(), backward);
    // At either end of the list the current cell stays.
    return next.isValid() ? next : v->currentIndex();
}

void ListControl::set_current_cell(int row, int section)
{
    QAbstractItemView *v = view();
    // row counts from 1 and section from 0; a position outside the model is ignored.
    const QModelIndex target = m_model->index(row - 1, section);
    if (!target.isValid())
        return;
    v->setCurrentIndex(target);
    v->scrollTo(target);
}

bool ListControl::tab(bool backward)
{
    QAbstractItemView *v = view();
    // A refused value keeps the cell, and false tells the caller nothing moved.
    if (editor() && accept_text() != 1)
        return false;
    const QModelIndex next = tab_target(v->currentIndex(), backward);
    if (!next.isValid())
        return false;
    set_current_cell(next.row() + 1, next.column());
    return true;
}

bool ListControl::move_row(int delta)
{
    QAbstractItemView *v = view();
    if (editor() && accept_text() != 1)
        return false;
    const int rows = m_model->rowCount();
    const QModelIndex cur = v->currentIndex();
    if (rows == 0 || !cur.isValid())
        return false;
    // Clamped into the list: from row 3 of 5, a delta of +10 lands on 5. A move that ends where it
    // started does nothing but still counts as handled.
    const int row = qBound(1, cur.row() + 1 + delta, rows);
    if (row != cur.row() + 1)
        set_current_cell(row, cur.column());
    return true;
}

bool ListControl::handle_key(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Keys with Control or Alt go on to the editor or view.
    if (mods & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    QAbstractItemView *v = view();
    QWidget *ed = editor();
    // A text of several lines takes its own new lines and moves between them.
    if (auto *text = qobject_cast<ListTextEdit *>(ed); text && text->takes_key(event))
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The enter handler answering 1 (itself, or through enter's Tab) means done; otherwise the
        // current cell moves one row down.
        if (enter() != 1)
            move_row(1);
        return true;
    case Qt::Key_Tab:
        // Tab with Shift goes backward, as Backtab does.
        tab(mods & Qt::ShiftModifier);
        return true;
    case Qt::Key_Backtab:
        tab(true);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // A drop-down list picks its value with the arrows.
        if (qobject_cast<QComboBox *>(ed))
            return false;
        move_row(event->key() == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // A page is the number of whole rows in the viewport: 300 px over 24 px rows gives 12.
        // Both divisors are at least 1.
        const int rh = qMax(1, v == m_grid ? m_grid->verticalHeader()->defaultSectionSize()
                                            : m_form->row_height());
        const int page = qMax(1, v->viewport()->height() / rh);
        move_row(event->key() == Qt::Key_PageUp ? -page : page);
        return true;
    }
    // Escape without an editor is left to the view; with one, the shown page's delegate puts the
    // stored value back.
    case Qt::Key_Escape:
        if (!ed)
            return false;
        (v == m_grid ? m_delegate : m_form_delegate)->revert_editor(ed, v->currentIndex());
        return true;
    default:
        return false;
    }
}

bool ListControl::editor_event(QWidget *ed, QEvent *event)
{
    // During teardown every editor event is swallowed.
    if (m_closing)
        return true;
    if (event->type() == QEvent::KeyPress)
        return handle_key(static_cast<QKeyEvent *>(event));
    if (event->type() != QEvent::FocusOut)
        return false;
    // An editor the view has let go of (rows reset under it) has nothing left to take.
    if (ed != editor())
        return true;
    // The editor keeps its value while a check runs, a message is up or a drop-down is open;
    // a click or key in the list's own view decides there itself.
    const auto *fe = static_cast<QFocusEvent *>(event);
    if (m_validating || fe->reason() == Qt::ActiveWindowFocusReason
        || fe->reason() == Qt::PopupFocusReason)
        return true;
    QWidget *focus = QApplication::focusWidget();
    QAbstractItemView *v = view();
    // Focus moving to the view or its viewport is left to view_mouse, which takes or refuses the
    // value itself.
    if (focus && (focus == v || focus == v->viewport() || ed->isAncestorOf(focus)))
        return true;
    // Focus going anywhere else lets the delegate go on with the focus-out as usual.
    return false;
}

bool ListControl::eventFilter(QObject *watched, QEvent *event)
{
    // Installed on editors and their parts; every event still goes on unchanged.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
        editor_pressed(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

void ListControl::editor_pressed(QWidget *w, QMouseEvent *event)
{
    QWidget *ed = editor();
    // Parts of a drop-down that open as windows of their own are not the cell.
    if (m_closing || event->button() != Qt::LeftButton || !ed || (w != ed && !ed->isAncestorOf(w)))
        return;
    // The press belongs to the current cell: its field name, unless a foreground item lies over
    // it.
    const QModelIndex index = view()->currentIndex();
    const ListObject *o = m_model->field(index.column());
    QString dwo = o ? o->name : QString();
    QVector<ListItem> fg;
    if (const ListItem *front = foreground_hit(w, event->position(), &fg))
        dwo = front->name;
    if (dwo.isEmpty())
        dwo = no_object;
    const QPoint at = layout_point(w, event->position());
    // The handler's answer is not used here, since the press goes on to the editor in any case.
    clicked(at.x(), at.y(), index.row() + 1, dwo);
}

void ListControl::view_paint_over(QAbstractItemView *v, QPainter &p)
{
    // Rules are drawn before the focus indicator, so the indicator sits over them.
    if (v == m_grid && m_store->definition().ruled)
        paint_row_rules(p);
    const int row = m_store->get_row();
    // No indicator in the hidden page, with none chosen, or when the store's row is outside the
    // model.
    if (m_indicator == RowFocusIndicator::Off || v != view() || row < 1 || row > m_model->rowCount())
        return;
    QRect r;
    if (v == m_form) {
        r = m_form->row_rect(row);
    } else {
        const int n = m_model->columnCount();
        if (n == 0)
            return;
        // The grid's rectangle spans from x 0 to the right edge of the last column, whatever is
        // scrolled into view.
        const int right = m_grid->columnViewportPosition(n - 1) + m_grid->columnWidth(n - 1);
        r = QRect(0, m_grid->rowViewportPosition(row - 1), right, m_grid->rowHeight(row - 1));
    }
    p.save();
    if (m_indicator == RowFocusIndicator::Hand) {
        const int mid = r.center().y();
        // The triangle's half-height is a third of the row, held to 3..6 px: a 24 px row gives 6,
        // a 12 px row gives 4. set_row_focus_indicator leaves a 10 px inset for it.
        const int s = qMax(3, qMin(6, r.height() / 3));
        const QPoint tri[3] = {QPoint(1, mid - s), QPoint(1 + s + 2, mid), QPoint(1, mid + s)};
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 70, 150));
        p.drawPolygon(tri, 3);
    } else {
        p.setPen(QPen(palette().text().color(), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    p.restore();
}

void ListControl::paint_row_rules(QPainter &p)
{
    // rowAt gives -1 above and below the rows; first is held at 0.
    const int first = qMax(0, m_grid->rowAt(0));
    const int last = m_grid->rowAt(m_grid->viewport()->height() - 1);
    ListPaint how = band_paint();
    const QVector<double> columns = rule_columns(m_store->definition(), band_geometry(), ListBand::Detail);
    p.save();
    p.setPen(palette().text().color());
    // When the viewport reaches below the last row, last is -1 and drawing stops at the last row
    // instead.
    for (int r = first; r <= (last < 0 ? m_model->rowCount() - 1 : last); ++r) {
        // Each row's rules are placed at that row's top, shifted left by the sideways scroll.
        how.origin = QPointF(-band_scroll(), m_grid->rowViewportPosition(r));
        paint_band_rules(p, columns, ListBand::Detail, how, m_grid->rowHeight(r));
    }
    p.restore();
}

// --- current row and column --------------------------------------------------------------

int ListControl::set_row(int row)
{
    // Out-of-range rows fail with -1 before the cell is left.
    if (row < 1 || row > m_store->row_count())
        return -1;
    leave_cell();
    return m_store->set_row(row);
}

int ListControl::scroll_to_row(int row)
{
    const int rows = m_store->row_count();
    // A negative row fails; 0 is taken as row 1 and anything past the end as the last row.
    if (rows == 0 || row < 0)
        return -1;
    row = qBound(1, row, rows);
    leave_cell();
    m_store->set_row(row);
    const int section = qMax(0, m_model->section_of(m_column));
    // Only the vertical position follows the row; the sideways position stays.
    KeepSide keep(m_grid, m_form);
    view()->scrollTo(m_model->index(row - 1, section));
    return 1;
}

int ListControl::set_column(int column)
{
    const int section = m_model->section_of(column);
    // A column not shown (or unknown) fails with -1 and leaves m_column as it was.
    if (section < 0)
        return -1;
    leave_cell();
    m_column = column;
    const int row = m_store->get_row();
    // With no current row only the column is remembered, for when a row becomes current.
    if (row >= 1)
        set_current_cell(row, section);
    return 1;
}

int ListControl::set_column(const QString &name)
{
    const int number = m_store->definition().column_number(name);
    // An unknown name gives column number 0 and so -1.
    return number ? set_column(number) : -1;
}

QString ListControl::get_column_name() const
{
    const ListObject *o = m_store->definition().column(m_column);
    return o ? o->name : QString();
}

QString ListControl::get_text() const
{
    // While a cell is edited, the editor's text is read rather than the stored value.
    if (QWidget *ed = editor())
        return ListDelegate::editor_text(ed);
    const int row = m_store->get_row();
    // Empty when there is no current row or no current column.
    return row >= 1 && m_column ? m_model->edit_text(row, m_column) : QString();
}

int ListControl::set_row_focus_indicator(RowFocusIndicator kind)
{
    m_indicator = kind;
    // The hand leaves a 10 px inset in the first cell of both pages' delegates; the editors are
    // moved at once by the protected slot reached by name.
    for (ListDelegate *d : {m_delegate, m_form_delegate})
        d->set_first_inset(kind == RowFocusIndicator::Hand ? 10 : 0);
    for (QAbstractItemView *v : {static_cast<QAbstractItemView *>(m_grid),
                                 static_cast<QAbstractItemView *>(m_form)}) {
        QMetaObject::invokeMethod(v, "updateEditorGeometries");
        v->viewport()->update();
    }
    return 1;
}

int ListControl::set_focus()
{
    // In preview the keyboard goes to the preview page; otherwise to the shown list page, whose
    // current cell then opens an editor.
    QWidget *target = m_store->definition().print.preview ? static_cast<QWidget *>(m_preview)
                                                          : view();
    target->setFocus(Qt::OtherFocusReason);
    open_editor_if_focused();
    return 1;
}

void ListControl::send_tab(bool backward)
{
    QWidget *target = editor();
    if (!target)
        target = view();
    // A Tab built here is sent to the editor when one is open, so it takes the path a typed Tab
    // takes. It is not spontaneous, so it adds no user gesture.
    QKeyEvent press(QEvent::KeyPress, backward ? Qt::Key_Backtab : Qt::Key_Tab,
                    backward ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

// --- editing -----------------------------------------------------------------------------

int ListControl::accept_text()
{
    QWidget *ed = editor();
    // Asked from inside itemchanged: the value being checked is written to the row only once. It
    // is marked applied so apply_edit can take it back if the handler then refuses.
    if (m_in_itemchanged) {
        // Asked from inside itemchanged: the value being checked goes into the row now.
        if (!m_pending.applied) {
            m_store->set_item(m_pending.row, m_pending.column, m_pending.value);
            m_pending.applied = true;
        }
        return 1;
    }
    if (!ed)
        return 1;
    // A check already running cannot take another value, so the answer is a refusal.
    if (m_validating)
        return -1;
    // Committing runs the model's edit handler and so apply_edit. A refusal there leaves
    // m_rejected set, which is read and cleared in one step.
    commit(ed);
    return std::exchange(m_rejected, false) ? -1 : 1;
}

bool ListControl::apply_edit(int row, int column, const QString &data)
{
    auto refuse = [this] {
        // The refusal flag is set only inside a commit bracket, where accept_text or the view will
        // read it.
        if (m_commit_depth > 0)
            m_rejected = true;
        return false;
    };
    if (m_validating || m_closing)
        return refuse();
    const ListObject *o = m_store->definition().column(column);
    if (!o)
        return refuse();
    // Text equal to the stored edit text is taken without any event.
    if (data == m_model->edit_text(row, column))
        return true;
    // m_validating stays set through itemchanged and itemerror, so a focus-out or another accept
    // during a handler refuses rather than re-enters.
    QScopedValueRollback<bool> guard(m_validating, true);
    const ListColumnInfo info = o->column;
    const QString name = o->name;
    bool typed = true;
    const QVariant value = typed_value(info, data, &typed);
    // An amount its column cannot hold once rounded is refused as it is typed, so it never
    // stands in the row (nor shows there as a 309-digit number).
    const QString beyond = typed ? column_amount_refusal(m_store->definition(), column, value) : QString();
    bool taken = false;
    if (!typed || !beyond.isEmpty()) {
        taken = item_error(row, column, data, value, false, beyond);
    } else {
        // The old value is kept so a value applied from inside itemchanged can be put back.
        m_pending = {row, column, value, m_store->get_item(row, column), false};
        int action = 0;
        {
            QScopedValueRollback<bool> inside(m_in_itemchanged, true);
            action = itemchanged(row, name, data);
        }
        const Pending pending = std::exchange(m_pending, Pending());
        // itemchanged 0 stores the value; a store refusal goes to itemerror. Any other answer
        // refuses, except 2, which keeps the text but leaves the row's value as it was.
        if (action == 0) {
            taken = m_store->set_item(row, column, value) == 1
                    || item_error(row, column, data, value, false);
        } else {
            // A value put into the row from inside itemchanged goes back out.
            if (pending.applied)
                m_store->set_item(row, column, pending.old);
            // A refused typed value goes to itemerror as typed, so its answer 2 can still store
            // it.
            taken = action == 2 || item_error(row, column, data, value, true);
        }
    }
    return taken ? true : refuse();
}

bool ListControl::item_error(int row, int column, const QString &data, const QVariant &value,
                             bool typed, const QString &why)
{
    const ListObject *o = m_store->definition().column(column);
    const QString name = o ? o->name : QString();
    // itemerror 0 shows a message and refuses; 2 stores the value, but only a typed one; 3 takes
    // the text without storing; any other answer refuses silently.
    switch (itemerror(row, name, data)) {
    case 0:
        // A refusal with its own words says them as a save that refuses it would.
        if (!why.isEmpty())
            say_refusal(row, column, data, why, MsgIcon::None);
        else
            say_refusal(row, column, data, QStringLiteral("输入的值“%1”不符合本栏的要求").arg(quoted_value(data)),
                        MsgIcon::Exclamation);
        return false;
    case 2:
        return typed && m_store->set_item(row, column, value) == 1;
    case 3:
        return true;
    default:
        return false;
    }
}

void ListControl::say_refusal(int row, int column, const QString &data, const QString &text, MsgIcon icon)
{
    // A press on a button first leaves the cell, which refuses its value there, and then
    // clicks the button, whose save reads the cell again: one press, one box.
    const SaidRefusal said{row, column, data, user_gesture()};
    // The same cell refusing the same text within the same gesture shows no second box; a new
    // press or different text shows it again.
    if (m_said && m_said->row == row && m_said->column == column && m_said->data == data
        && m_said->gesture == said.gesture)
        return;
    m_said = said;
    message_box(QStringLiteral("提示"), text, icon);
}

// --- printing ------------------------------------------------------------------------------

QString ListControl::print_target() const
{
    // The list's own printer name when set, else the current printer.
    return m_printer_name.isEmpty() ? current_printer() : m_printer_name;
}

int ListControl::print(bool *cancelled)
{
    QString name = print_target();
    // With no target at all, the first printer the system lists is used.
    if (name.isEmpty())
        name = printer_names().first();
    return print_list_on(*m_store, name, cancelled);
}

int ListControl::print_to_pdf(const QString &path) { return print_list_to_pdf(*m_store, path); }

int ListControl::page_count() const
{
    const QString name = print_target();
    // The page count follows the target printer's page size and orientation, so it can differ
    // between printers.
    return ListPages(*m_store, list_page_layout(m_store->definition(), printer_page_size(name),
                                                printer_page_orientation(name)))
        .count();
}

bool ListControl::is_previewing() const { return m_store->definition().print.preview; }

// --- events --------------------------------------------------------------------------------

bool ListControl::trigger_event(const QString &name)
{
    // Event names go to the event API as Latin-1 C strings.
    return ::trigger_event(this, name.toLatin1().constData());
}

bool ListControl::post_event(const QString &name)
{
    return ::post_event(this, name.toLatin1().constData());
}

int ListControl::clicked(int xpos, int ypos, int row, const QString &dwo)
{
    // The result stays 0 when no handler sets it; the same holds for every emitter below that
    // passes a result.
    int result = 0;
    emit clicked_event(xpos, ypos, row, dwo, &result);
    return result;
}

int ListControl::doubleclicked(int xpos, int ypos, int row, const QString &dwo)
{
    int result = 0;
    emit doubleclicked_event(xpos, ypos, row, dwo, &result);
    return result;
}

int ListControl::rbuttondown(int xpos, int ypos, int row, const QString &dwo)
{
    int result = 0;
    emit rbuttondown_event(xpos, ypos, row, dwo, &result);
    return result;
}

int ListControl::itemchanged(int row, const QString &column, const QString &data)
{
    int result = 0;
    emit itemchanged_event(row, column, data, &result);
    return result;
}

int ListControl::itemerror(int row, const QString &column, const QString &data)
{
    int result = 0;
    emit itemerror_event(row, column, data, &result);
    return result;
}

int ListControl::itemfocuschanged(int row, const QString &column)
{
    emit itemfocuschanged_event(row, column);
    return 0;
}

int ListControl::rowfocuschanged(int currentrow)
{
    emit rowfocuschanged_event(currentrow);
    return 0;
}

int ListControl::editchanged(int row, const QString &column, const QString &data)
{
    emit editchanged_event(row, column, data);
    return 0;
}

int ListControl::enter()
{
    int result = 0;
    emit enter_event(&result);
    // With nothing answered and Enter acting as Tab, a Tab is sent and 1 returned, so handle_key
    // does not also move a row.
    if (result == 0 && m_enter_as_tab) {
        send_tab();
        return 1;
    }
    return result;
}

// Does nothing here; make_delegate's open handler calls it for every editor opened.
void ListControl::editor_opened(QWidget *, int, const QString &) {}

int ListControl::retrievestart()
{
    emit retrievestart_event();
    return 0;
}

int ListControl::retrieverow(int row)
{
    int result = 0;
    // A handler answering 1 cancels the retrieve (see set_retrieve_row_events).
    emit retrieverow_event(row, &result);
    return result;
}

int ListControl::retrieveend(int rowcount)
{
    emit retrieveend_event(rowcount);
    return 0;
}

int ListControl::dberror(long code, const QString &text, const QString &sql, ListBuffer buffer,
                         int row)
{
    int result = 0;
    // The handler's answer goes back to the store as the action to take on the database error.
    emit dberror_event(code, text, sql, buffer, row, &result);
    return result;
}
