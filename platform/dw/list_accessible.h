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
