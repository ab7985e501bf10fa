/*
 * Scales a sheet's controls in proportion to the sheet's size, from a design kept per sheet in an
 * XtDesign child object. record stores the design size and, through walk, the geometry of every
 * control that may change. relayout divides the new size by the design size and sets each walked
 * control's place, and its size for stretching kinds, from its design rectangle. control_kind
 * classifies widgets by the "control_kind" property first and the Qt class second, and two tables
 * decide what moves or stretches on a sheet and on a tab page. Both record and relayout write the
 * globals oldwidth and oldheight.
 */
#include "f_xt_resize.h"

#include "command_target.h"
#include "globals.h"
#include "units.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>
#include <cmath>

namespace {

struct KindName {
    const char *name;
    ControlKind kind;
};

// Compared with the lowercased "control_kind" property; a name not listed here, such as
// "rectangle", gives Other.
const KindName kind_names[] = {
    {"datawindow", ControlKind::DataWindow},
    {"graph", ControlKind::Graph},
    {"treeview", ControlKind::TreeView},
    {"listbox", ControlKind::ListBox},
    {"groupbox", ControlKind::GroupBox},
    {"userobject", ControlKind::UserObject},
    {"singlelineedit", ControlKind::SingleLineEdit},
    {"checkbox", ControlKind::CheckBox},
    {"dropdownlistbox", ControlKind::DropDownListBox},
    {"dropdownpicturelistbox", ControlKind::DropDownPictureListBox},
    {"commandbutton", ControlKind::CommandButton},
    {"radiobutton", ControlKind::RadioButton},
    {"multilineedit", ControlKind::MultiLineEdit},
    {"editmask", ControlKind::EditMask},
    {"richtextedit", ControlKind::RichTextEdit},
    {"statictext", ControlKind::StaticText},
    {"picture", ControlKind::Picture},
    {"tab", ControlKind::Tab},
};

// Only widget children count, so a widget holding nothing but a layout or other plain objects is
// not taken for a user object.
bool has_child_widgets(const QWidget *w)
{
    for (const QObject *o : w->children())
        if (o->isWidgetType())
            return true;
    return false;
}

// What changes for a control of a kind: nothing, its place, or its place and size.
enum class Change { None, Move, MoveAndSize };

Change change_on_sheet(ControlKind k)
{
    switch (k) {
    case ControlKind::DataWindow:
    case ControlKind::Graph:
    case ControlKind::TreeView:
    case ControlKind::ListBox:
    case ControlKind::GroupBox:
    case ControlKind::UserObject:
    case ControlKind::MultiLineEdit:
    case ControlKind::RichTextEdit:
    case ControlKind::Picture:
    case ControlKind::Tab:
        return Change::MoveAndSize;
    case ControlKind::SingleLineEdit:
    case ControlKind::CheckBox:
    case ControlKind::DropDownListBox:
    case ControlKind::DropDownPictureListBox:
    case ControlKind::CommandButton:
    case ControlKind::RadioButton:
    case ControlKind::EditMask:
    case ControlKind::StaticText:
        return Change::Move;
    case ControlKind::Other:
        break;
    }
    return Change::None;
}

// Tab pages use a narrower table: only lists, user objects and command buttons change, and every
// other kind, a nested tab included, stays.
Change change_on_page(ControlKind k)
{
    switch (k) {
    case ControlKind::DataWindow:
    case ControlKind::UserObject:
        return Change::MoveAndSize;
    case ControlKind::CommandButton:
        return Change::Move;
    default:
        return Change::None;
    }
}

// A window's controls in the order it created them.
QList<QWidget *> controls_of(const QWidget *holder)
{
    QList<QWidget *> out;
    for (QObject *o : holder->children())
        if (o->isWidgetType() && !static_cast<QWidget *>(o)->isWindow())
            out << static_cast<QWidget *>(o);
    return out;
}

// Every control the relayout may change, with what changes, in walk order.
struct Walked {
    QWidget *control;
    Change change;
};

QList<Walked> walk(const QWidget *sheet)
{
    QList<Walked> out;
    for (QWidget *c : controls_of(sheet)) {
        const ControlKind k = control_kind(c);
        const Change ch = change_on_sheet(k);
        if (ch != Change::None)
            out << Walked{c, ch};
        auto *tab = qobject_cast<QTabWidget *>(c);
        // A page walk needs both the Tab kind and a real QTabWidget; a widget merely named "tab"
        // by property is moved and sized, but its contents are not visited.
        if (k != ControlKind::Tab || !tab)
            continue;
        // Every page is walked, not just the current one, so hidden pages are laid out too.
        for (int p = 0; p < tab->count(); ++p) {
            const QWidget *page = tab->widget(p);
            if (!page)
                continue;
            for (QWidget *pc : controls_of(page)) {
                const Change pch = change_on_page(control_kind(pc));
                if (pch != Change::None)
                    out << Walked{pc, pch};
            }
        }
    }
    return out;
}

// The design of one sheet, kept as a child object so that it lives and dies with the sheet.
class XtDesign : public QObject {
public:
    struct Entry {
        QRectF design;   // pixels, at the design size
        QRect applied;   // what the last relayout set (or the place at recording)
    };

    double width = 0, height = 0;             // design size
    double last_width = 0, last_height = 0;   // size last laid out for
    // Keyed by control; capture fills it, and design_of adds controls that appeared after
    // recording.
    QHash<const QWidget *, Entry> entries;

    // Parenting to the sheet makes Qt delete the design with the sheet; the object name lets of()
    // find it again.
    explicit XtDesign(QWidget *sheet) : QObject(sheet)
    {
        setObjectName(QStringLiteral("xt_design"));
    }

    // Null when no design has been recorded for this sheet.
    static XtDesign *of(const QWidget *sheet)
    {
        for (QObject *o : sheet->children())
            if (o->objectName() == QLatin1String("xt_design"))
                if (auto *d = dynamic_cast<XtDesign *>(o))
                    return d;
        return nullptr;
    }

    // Starts from empty, so recording again forgets the earlier places; with applied equal to
    // design, design_of returns the recorded place until something moves the control.
    void capture(const QWidget *sheet)
    {
        entries.clear();
        for (const Walked &w : walk(sheet))
            entries.insert(w.control, Entry{QRectF(w.control->geometry()), w.control->geometry()});
    }

    // Where the control stands in the design: as recorded, unless something other than
    // the relayout moved it since (or it is new): then its present place, taken back to
    // the design size.
    QRectF design_of(const QWidget *c)
    {
        auto it = entries.find(c);
        const QRect now = c->geometry();
        if (it != entries.end() && it->applied == now)
            return it->design;
        QRectF d(now);
        // Example: design 800 wide, last laid out for 1600, so fx is 0.5; a control now at x 400,
        // width 200, maps back to x 200, width 100.
        if (last_width > 0 && last_height > 0) {
            const double fx = width / last_width, fy = height / last_height;
            d = QRectF(now.x() * fx, now.y() * fy, now.width() * fx, now.height() * fy);
        }
        // Storing the present place as applied keeps this derived design for as long as the
        // control stays put.
        entries.insert(c, Entry{d, now});
        return d;
    }
};

// std::lround rounds halves away from zero: 10.5 gives 11, -10.5 gives -11.
int scaled(double design_value, double ratio) { return int(std::lround(design_value * ratio)); }

void record(QWidget *sheet, double width, double height)
{
    XtDesign *d = XtDesign::of(sheet);
    if (!d)
        d = new XtDesign(sheet);
    // The last layout size equals the design size because the controls stand at their design
    // places at this moment.
    d->width = d->last_width = width;
    d->height = d->last_height = height;
    d->capture(sheet);
    oldwidth = int(std::lround(width));
    oldheight = int(std::lround(height));
}

bool relayout(QWidget *sheet, double newwidth, double newheight)
{
    if (!sheet)
        return false;
    XtDesign *d = XtDesign::of(sheet);
    // A sheet with no design takes the size given as its design: the ratios are 1, so every
    // control stays where it is.
    if (!d) {
        record(sheet, newwidth, newheight);
        d = XtDesign::of(sheet);
    }
    // A zero or negative design size would make the ratios meaningless, so nothing is moved.
    if (d->width <= 0 || d->height <= 0)
        return false;
    // Example: design 800×600 laid out for 1200×900 gives rw = rh = 1.5; a list designed at
    // (100,40) 200×100 goes to (150,60) 300×150, while a button with the same design only moves to
    // (150,60).
    const double rw = newwidth / d->width, rh = newheight / d->height;
    for (const Walked &w : walk(sheet)) {
        QWidget *c = w.control;
        const QRectF design = d->design_of(c);
        // Starting from the present geometry keeps the current size of controls that only move.
        QRect r = c->geometry();
        r.moveTo(scaled(design.x(), rw), scaled(design.y(), rh));
        if (w.change == Change::MoveAndSize)
            r.setSize(QSize(scaled(design.width(), rw), scaled(design.height(), rh)));
        c->setGeometry(r);
        // The geometry is read back rather than taken from r, because Qt clamps it to the widget's
        // minimum and maximum size; design_of compares against this value to tell a move by the
        // sheet from one by the relayout.
        d->entries[c].applied = c->geometry();
    }
    // design_of divides by these when it maps a control moved since then back to the design size.
    d->last_width = newwidth;
    d->last_height = newheight;
    oldheight = int(std::lround(newheight));
    oldwidth = int(std::lround(newwidth));
    return true;
}

} // namespace

ControlKind control_kind(const QWidget *c)
{
    // The property wins over the Qt class even when its text names no kind, which then gives
    // Other.
    const QVariant named = c->property("control_kind");
    if (named.isValid()) {
        const QString n = named.toString().toLower();
        for (const KindName &k : kind_names)
            if (n == QLatin1String(k.name))
                return k.kind;
        return ControlKind::Other;
    }
    // Any CommandTarget counts as a list, before any Qt class is tried.
    if (dynamic_cast<const CommandTarget *>(c))
        return ControlKind::DataWindow;
    if (qobject_cast<const QTabWidget *>(c))
        return ControlKind::Tab;
    if (qobject_cast<const QTreeView *>(c))
        return ControlKind::TreeView;
    if (qobject_cast<const QListView *>(c))
        return ControlKind::ListBox;
    if (qobject_cast<const QGroupBox *>(c))
        return ControlKind::GroupBox;
    if (qobject_cast<const QCheckBox *>(c))
        return ControlKind::CheckBox;
    if (qobject_cast<const QRadioButton *>(c))
        return ControlKind::RadioButton;
    // Check boxes and radio buttons derive from QAbstractButton, so they are tested first; every
    // other button, tool buttons included, counts as a command button.
    if (qobject_cast<const QAbstractButton *>(c))
        return ControlKind::CommandButton;
    if (qobject_cast<const QComboBox *>(c))
        return ControlKind::DropDownListBox;
    // A line edit with an input mask counts as an edit mask; either way it only moves.
    if (auto *e = qobject_cast<const QLineEdit *>(c))
        return e->inputMask().isEmpty() ? ControlKind::SingleLineEdit : ControlKind::EditMask;
    if (qobject_cast<const QAbstractSpinBox *>(c))
        return ControlKind::EditMask;
    if (qobject_cast<const QPlainTextEdit *>(c))
        return ControlKind::MultiLineEdit;
    if (qobject_cast<const QTextEdit *>(c))
        return ControlKind::RichTextEdit;
    // A label showing a pixmap is a picture and stretches; a text label only moves.
    if (auto *l = qobject_cast<const QLabel *>(c))
        return l->pixmap().isNull() ? ControlKind::StaticText : ControlKind::Picture;
    // A control that holds controls, or a control class of our own, is a user object; a
    // bare frame is a shape.
    if (has_child_widgets(c) || c->metaObject()->className()[0] != 'Q')
        return ControlKind::UserObject;
    // A bare Qt widget with no child widgets, such as a frame line, stays where it is.
    return ControlKind::Other;
}

void xt_record_design(QWidget *sheet, int width, int height)
{
    // A null sheet records nothing and leaves oldwidth and oldheight unchanged.
    if (sheet)
        record(sheet, width, height);
}

void xt_record_design(QWidget *sheet)
{
    if (sheet)
        record(sheet, units::px_to_x(sheet->width()), units::px_to_y(sheet->height()));
}

bool f_xt_resize(QWidget *childwin, int newwidth, int newheight)
{
    return relayout(childwin, newwidth, newheight);
}

bool f_xt_resize(QWidget *childwin)
{
    if (!childwin)
        return false;
    // Uses the same conversion as xt_record_design(sheet), so a design recorded at open and a
    // resize later share one unit.
    return relayout(childwin, units::px_to_x(childwin->width()), units::px_to_y(childwin->height()));
}
