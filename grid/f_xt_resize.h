#pragma once

class QWidget;

// Fitting a sheet's controls to the sheet's size.
//
// Each sheet keeps its own design: the size it was designed for and where its controls
// stood then, recorded by xt_record_design in its open event. f_xt_resize lays the controls
// out from that design for the size given, in proportion to the change of width and height:
// lists, graphs, tree views, list boxes, group boxes, multi-line and rich-text edits,
// pictures, user objects and tab controls move and stretch; labels, edits, check boxes,
// drop-down lists and buttons only move; other controls (rectangles) stay. On a tab page
// only lists, buttons and user objects change. Nothing inside a user object is visited.
//
// Scaling from the sheet's own design rather than from the controls' current values means
// that a layout does not drift over many resizes and that no sheet is laid out from another
// sheet's size. A control the sheet moved itself keeps its new place, scaled from there.
// Sizes are in layout units (platform/units.h); only their ratio matters.

// The kind of a control, as the relayout tells controls apart. A widget can name its kind
// with the dynamic property "control_kind" ("datawindow", "userobject", "graph",
// "rectangle" …); otherwise the Qt class decides.
enum class ControlKind {
    DataWindow, Graph, TreeView, ListBox, GroupBox, UserObject, SingleLineEdit, CheckBox,
    DropDownListBox, DropDownPictureListBox, CommandButton, RadioButton, MultiLineEdit,
    EditMask, RichTextEdit, StaticText, Picture, Tab, Other
};
ControlKind control_kind(const QWidget *control);

// Records the sheet's design size and its controls' places; also sets oldwidth/oldheight.
void xt_record_design(QWidget *sheet, int width, int height);
// The same with the sheet's own size now.
void xt_record_design(QWidget *sheet);

// Lays the controls out for newwidth × newheight and records that size in oldwidth and
// oldheight. False, with nothing changed, when the sheet's design size has a zero width or
// height. A sheet that recorded no design is taken as designed for the size given.
bool f_xt_resize(QWidget *childwin, int newwidth, int newheight);
// The same for the sheet's own size now (what the show event passes).
bool f_xt_resize(QWidget *childwin);
