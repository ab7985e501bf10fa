#pragma once

#include <QPushButton>
#include <QString>

// The push button of the system's windows. The windows set its caption, its picture
// name and its place; its height is 96 layout units and its font "宋体" 9 points unless
// the window says otherwise.
//
// Enter pressed on the button clicks it on release, as Space does. Windows connect to
// `clicked` with a queued connection: a click is posted and runs after the current event.
class uo_button_xp : public QPushButton {
    Q_OBJECT

public:
    explicit uo_button_xp(QWidget *parent = nullptr);

    // A stock picture name ("Exit!") or a picture file (".\sysbmp\queren.ico").
    QString picname() const { return m_picname; }
    void set_picname(const QString &name);

    // Places the button in layout units; a height of 0 keeps the class's 96.
    void place(int x, int y, int width, int height = 0);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    QString m_picname;
    bool m_enter_down = false;
};
