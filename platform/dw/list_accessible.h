#pragma once

// What a screen reader is told of a grid list: a table of cells under column headers, each
// found at the place the list shows it. Qt's own table interface places the column headers
// as if the list were never scrolled sideways; this one follows the scroll, and a point on a
// header finds that header. Children are numbered as Qt's table numbers them (a corner,
// then per row a row header and the cells), so the view's own focus events name the right
// cell.
//
// Installed once, by the first list made; it answers for every list's grid.
void install_list_accessibility();

class QTableView;
class ListStore;

// Tells a screen reader when rows of `grid` become highlighted by `store` (its select-row) or
// stop being so, as a table view tells of its own selection: the first cell of the first row
// added to the selection and of the first row removed from it; where more changed at once (every
// row highlighted, or no longer), also one word that the selection within the table changed.
// Told once the event that changed the highlight is done, for its net change; a change before
// the rows were read anew (a sort) is not told, since its row numbers name other records now.
void tell_highlight_changes(QTableView *grid, ListStore *store);
