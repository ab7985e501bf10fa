#pragma once

#include <QString>
#include <Qt>

class QColor;
class QLabel;
class QWidget;

// Placing controls as the window definitions give them: x, y, width and height in layout
// units (units.h), counted from the top-left corner of the window's client area.
void place_units(QWidget *w, int x, int y, int width, int height);
// A window whose client area is width × height layout units and cannot be resized.
void set_fixed_size_units(QWidget *window, int width, int height);
// Centres a top-level window on the screen it will show on.
void center_on_screen(QWidget *window);
// Text colour of an edit field on a white background.
void set_edit_colors(QWidget *edit, const QColor &text);
// A static text takes no mouse input: a click on it reaches the control beneath it (an
// empty label laid over a list leaves the list's cells to the user).
void let_clicks_through(QWidget *label);
// A disabled label that keeps its ordinary text colour: disabled so that it takes no focus,
// and a static text as above.
void keep_text_colour_when_disabled(QWidget *label);
// The title bar of a sheet (a window shown in the frame's MDI area): its title and exactly
// the boxes in `boxes` (system menu, minimise, maximise, close). A sheet whose window has a
// fixed size keeps that size, and neither its border nor its system menu resizes it. A sheet
// without a maximise box is never shown maximised, also where the area would maximise it
// because the sheet active before it is, and its system menu then offers what it offers when
// the sheet opens alone. Does nothing for a window that is not a sheet; call it when the
// sheet is shown.
void set_sheet_title_bar(QWidget *window, Qt::WindowFlags boxes);
// A screen reader names `field` by `label`, the caption beside it, whatever the field holds
// (also nothing), and learns that the label labels it. `before` goes in front of the label's
// text where the label alone does not say what the field is for ("至" after a first day).
void name_field_by_label(QWidget *field, QLabel *label, const QString &before = QString());
