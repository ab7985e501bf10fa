#include "uo_button_xp.h"

#include "fonts.h"
#include "nvo_tooltips.h"
#include "units.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcutEvent>

namespace {

bool presses(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

uo_button_xp::uo_button_xp(QWidget *parent) : uo_button_xp(Setup{}, parent) {}

uo_button_xp::uo_button_xp(const Setup &setup, QWidget *parent)
    : QAbstractButton(parent), m_default(setup.is_default), m_tag(setup.tag),
      m_tooltiptype(setup.tooltiptype), m_tooltip(new nvo_tooltips(this))
{
    setText(QStringLiteral("none"));
    setFont(song_font(9));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Moves without a button held make the button hot and reach the tool tip.
    setMouseTracking(true);
    resize(sizeHint());

    if (m_tooltiptype == 1 || m_tooltiptype == 2) {
        m_tooltip->set_tipstyle(m_tooltiptype == 2 ? nvo_tooltips::style_balloontip
                                                   : nvo_tooltips::style_normal);
        m_tooltip->addtool(this, m_tag, 0);
    }
    of_init_draw();
    if (m_default && isEnabled())
        setFocus();
}

uo_button_xp::~uo_button_xp()
{
    of_destroyrc();
}

QSize uo_button_xp::sizeHint() const
{
    return QSize(units::x_to_px(288), units::y_to_px(96));
}

void uo_button_xp::set_picname(const QString &name)
{
    m_picname = name;
    of_destroyrc();
    of_init_draw();
    update();
}

void uo_button_xp::set_picsize(int px)
{
    m_picsize = px;
    of_destroyrc();
    of_init_draw();
    update();
}

void uo_button_xp::set_havefocusrect(bool on)
{
    m_havefocusrect = on;
    update();
}

void uo_button_xp::set_default(bool on)
{
    m_default = on;
    update();
}

uo_button_xp *uo_button_xp::make(QWidget *parent, const char *name, const QString &caption,
                                 int x, int y, int width, int height)
{
    auto *b = new uo_button_xp(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->place(x, y, width, height);
    return b;
}

void uo_button_xp::place(int x, int y, int width, int height)
{
    setGeometry(units::x_to_px(x), units::y_to_px(y), units::x_to_px(width),
                units::y_to_px(height > 0 ? height : 96));
}

void uo_button_xp::post_click()
{
    // Queued: the window's work runs once the release (or key-up) has been handled
    // completely, with the button already back to its normal look.
    QMetaObject::invokeMethod(this, [this] { emit clicked(false); }, Qt::QueuedConnection);
}

void uo_button_xp::lbuttonup()
{
    if (m_pushdown)
        post_click();
    m_pushdown = false;
    m_captured = false;
    update();
}

void uo_button_xp::pointer_outside()
{
    // Leaving cancels a press for good: coming back only makes the button hot again.
    if (!m_captured)
        return;
    m_captured = false;
    m_pushdown = false;
    update();
}

void uo_button_xp::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    // The far edge itself still counts as on the button.
    if (pos.x() < 0 || pos.y() < 0 || pos.x() > width() || pos.y() > height()) {
        pointer_outside();
    } else if (!m_captured) {
        m_captured = true;
        update();
    }
    m_tooltip->relaymsg(this, pos);
    e->accept();
}

void uo_button_xp::enterEvent(QEnterEvent *e)
{
    if (!m_captured) {
        m_captured = true;
        update();
    }
    QAbstractButton::enterEvent(e);
}

void uo_button_xp::leaveEvent(QEvent *e)
{
    pointer_outside();
    QAbstractButton::leaveEvent(e);
}

void uo_button_xp::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    m_pushdown = true;
    setFocus(Qt::MouseFocusReason);
    update();
    e->accept();
}

void uo_button_xp::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    // Wherever the pointer is: a press that survived until now is a click.
    lbuttonup();
    e->accept();
}

void uo_button_xp::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The double click stands for the second press and is swallowed, so a double click
    // clicks once, for its first press and release.
    e->accept();
}

bool uo_button_xp::key_down(QKeyEvent *e)
{
    if (presses(e->key()) && !e->isAutoRepeat())
        m_held.insert(e->key());
    if (m_held.isEmpty())
        return false;
    if (!m_pushdown) {
        m_pushdown = true;
        update();
    }
    // Every key-down is the button's while Space or Enter holds it: Tab moves nothing.
    e->accept();
    return true;
}

bool uo_button_xp::event(QEvent *e)
{
    // A disabled button takes no keys, as it takes no presses.
    if (!isEnabled())
        return QAbstractButton::event(e);
    switch (e->type()) {
    case QEvent::KeyPress:
        // Taken before QWidget sees Tab, which it would turn into a focus move.
        if (key_down(static_cast<QKeyEvent *>(e)))
            return true;
        break;
    case QEvent::ShortcutOverride:
        if (!m_held.isEmpty()) {
            e->accept();
            return true;
        }
        break;
    case QEvent::Shortcut: {
        // Alt and the caption's marked letter click the button as a press and release would.
        setFocus(Qt::ShortcutFocusReason);
        if (!static_cast<QShortcutEvent *>(e)->isAmbiguous())
            post_click();
        return true;
    }
    default:
        break;
    }
    return QAbstractButton::event(e);
}

void uo_button_xp::keyReleaseEvent(QKeyEvent *e)
{
    // A held key repeats as pairs of releases and presses; only the real release counts.
    if (e->isAutoRepeat()) {
        e->accept();
        return;
    }
    m_held.remove(e->key());
    lbuttonup();
    e->ignore();
}

void uo_button_xp::focusInEvent(QFocusEvent *e)
{
    update();
    QAbstractButton::focusInEvent(e);
}

void uo_button_xp::focusOutEvent(QFocusEvent *e)
{
    // A press, by mouse or keys, ends with the focus; the key-up will go elsewhere.
    m_pushdown = false;
    m_held.clear();
    update();
    QAbstractButton::focusOutEvent(e);
}

void uo_button_xp::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange)
        update();
    QAbstractButton::changeEvent(e);
}

void uo_button_xp::resizeEvent(QResizeEvent *e)
{
    of_destroyrc();
    of_init_draw();
    QAbstractButton::resizeEvent(e);
}
