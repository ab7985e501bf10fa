#pragma once

#include <QWidget>

class QLabel;

// The background-picture window: no title bar, as wide as the frame, one picture that
// names no file. Nothing opens it; were it the active sheet, the close-sheet command
// would take it for no sheet and close the frame.
class w_mainbmp : public QWidget {
    Q_OBJECT

public:
    explicit w_mainbmp(QWidget *parent = nullptr);   // create

    QLabel *p_1;
};
