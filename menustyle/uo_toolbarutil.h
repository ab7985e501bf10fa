#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QToolBar>

#include <optional>

class QMainWindow;

// Styles the frame's toolbar: its label font, whether the labels show, the separators, and
// for icon sizes above 16 the icon size with button faces to match. Made by
// f_create_toolbarutil; of_inittoolbar first, then the others.
class uo_toolbarutil : public QObject {
    Q_OBJECT

public:
    explicit uo_toolbarutil(QObject *parent = nullptr);

    // Finds the frame's toolbar; false when the frame has none. ai_size above 16 becomes the
    // icon size that of_adjusttoolbariconsize gives the toolbar, with a blank picture of that
    // size (il_hbitmap); 16 or less, or none, leaves the toolbar's own icon size (and a size
    // and picture taken before) alone.
    bool of_inittoolbar(QMainWindow *aw_frame, std::optional<int> ai_size);
    // The labels in as_fontname at ai_fontsize (negative: a character height in pixels at
    // 96 dpi, positive: points); every labelled button at least as wide as a button with the
    // sample label as_extent and the picture il_hbitmap (or an icon of the toolbar's size)
    // would be.
    void of_settoolbarfont(const QString &as_fontname, int ai_fontsize, const QString &as_extent);
    // Shows the buttons' labels under their icons (and then of_displayseperator), or hides
    // them (and then, for an icon size above 16, of_adjusttoolbariconsize).
    void of_toolbarshowtext(bool ib_show);
    // The toolbar's separators 4 px wide.
    void of_displayseperator();
    // For an icon size s above 16: icons of s × s; buttons showing only their icon get faces
    // (s + 7) × (s + 6), 4 px apart, in a row s + 10 high; the pressed face has a one-pixel
    // sunken edge, the plain one none.
    void of_adjusttoolbariconsize();

    QToolBar *toolbar() const { return m_toolbar; }
    int ii_iconsize() const { return m_iconsize; }
    // ii_iconsize × ii_iconsize pixels, made by of_inittoolbar for a size above 16; null when
    // none was made.
    QPixmap il_hbitmap() const { return m_bitmap; }

private:
    QPointer<QToolBar> m_toolbar;
    int m_iconsize = 16;
    QPixmap m_bitmap;
};

// Makes the helper into `util` (replacing one made before) with `parent` as its owner.
bool f_create_toolbarutil(QPointer<uo_toolbarutil> &util, QObject *parent);
