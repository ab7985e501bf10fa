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
// stop being so, as a table view tells of its own selection: a row's first cell added to or
// removed from the selection, or, where many rows changed at once (every row highlighted, or
// no longer), one word that the selection within the table changed. Told once the event that
// changed the highlight is done, for its net change.
void tell_highlight_changes(QTableView *grid, ListStore *store);
