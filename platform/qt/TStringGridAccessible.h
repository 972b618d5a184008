#pragma once

// What a screen reader learns of a grid: a table of 10 x 10 data cells, each named by its column and
// row headers (with the grid's headings, "Деталь 3, станок 2"), its text as its value, the current cell
// as the focus and the highlighted range as the selection. The grid knows nothing of it beyond the number
// by which it tells assistive technology of a move.

#include <string>

class TStringGrid;

// Makes Qt's accessibility ask this file for every grid; the application calls it once as it starts.
void InstallGridAccessibility();

// The words before the column and row header texts in a cell's name, e.g. "Деталь" and "станок".
void SetGridHeadings(TStringGrid* Grid, const std::string& ColHeading, const std::string& RowHeading);
