#pragma once

#include <QPixmap>
#include <QProxyStyle>
#include <QString>

class QToolBar;

// What the toolbar helper changes in a toolbar's look, as a style on the toolbar, its buttons
// and its separators (buttons added later included): the narrowest labelled button (as wide
// as a sample label with its picture), the separators' width, and fixed button faces of an
// icon size with a plain face and a pressed face sunken by a one-pixel edge. Each setting left
// at 0 keeps the application's look.
class uo_toolbarutil_style : public QProxyStyle {
    Q_OBJECT

public:
    // The toolbar's style, made on first use; it lives as long as the toolbar.
    static uo_toolbarutil_style *of(QToolBar *toolbar);

    // `picture` null: the sample has an icon of the button's own icon size.
    void set_sample_label(const QString &text, const QPixmap &picture = QPixmap());
    QString sample_label() const { return m_sample; }
    void set_separator_extent(int px);
    int separator_extent() const { return m_separator; }
    // Buttons showing only their icon get faces (s + 7) × (s + 6), 4 px apart, 2 px inside
    // the toolbar's edge; 0: the application's buttons.
    void set_face_icon_size(int s);
    int face_icon_size() const { return m_face_icon; }

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit uo_toolbarutil_style(QToolBar *toolbar);
    void take(QWidget *w);
    void relayout();

    QToolBar *m_toolbar;
    QString m_sample;
    QPixmap m_sample_picture;
    int m_separator = 0;
    int m_face_icon = 0;
};
