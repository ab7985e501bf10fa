#pragma once

#include <QFrame>

class QLabel;

// The please-wait box: shows the text it was opened with, or a default text. No title
// bar, no buttons; whoever opened it closes it.
class w_tipsabc : public QFrame {
    Q_OBJECT

public:
    explicit w_tipsabc(QWidget *parent = nullptr);   // create

    QWidget *dw_1;      // the display area, with its two text objects
    QLabel *st_text1;   // the text's light copy, one pixel down and right
    QLabel *st_text;
    QLabel *st_1;       // holds the text; never shown

    // The text shown in the box.
    QString text() const;

    // Shown, the box is painted before the call returns: whoever opens it starts a long job
    // at once and gives the event loop no turn until the job ends.
    void setVisible(bool visible) override;

public slots:
    void open();
};
