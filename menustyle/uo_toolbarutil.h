#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QToolBar>

class QMainWindow;

// Styles the frame's toolbar: its font, the size that the buttons' labels take, and
// whether the labels show.
class uo_toolbarutil : public QObject {
    Q_OBJECT

public:
    explicit uo_toolbarutil(QObject *parent = nullptr);

    // Finds the frame's toolbar; false when the frame has none. ai_size is the icon size.
    bool of_inittoolbar(QMainWindow *aw_frame, int ai_size);
    // as_fontname at ai_fontsize (negative: a character height in pixels at 96 dpi,
    // positive: points); as_extent, a sample label, is not needed here.
    void of_settoolbarfont(const QString &as_fontname, int ai_fontsize, const QString &as_extent);
    // Shows the buttons' labels beside their icons, or hides them.
    void of_toolbarshowtext(bool ib_show);

    QToolBar *toolbar() const { return m_toolbar; }

private:
    QPointer<QToolBar> m_toolbar;
    int m_icon_size = 16;
};

// Makes the helper into `util` (replacing one made before) with `parent` as its owner.
bool f_create_toolbarutil(QPointer<uo_toolbarutil> &util, QObject *parent);
