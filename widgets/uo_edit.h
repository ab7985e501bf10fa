#pragma once

#include <QLineEdit>

// The frame's operator field: display only, no border, green text on silver, "宋体"
// 9 points, right-aligned, with the arrow pointer. Design size 626 × 72 layout units.
class uo_edit : public QLineEdit {
    Q_OBJECT

public:
    explicit uo_edit(QWidget *parent = nullptr);

    static constexpr int design_width = 626;
    static constexpr int design_height = 72;
};
