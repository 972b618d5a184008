#pragma once

// Where a box dragged along its machine's row in "Своё расписание" lands, worked out on the picture's layout
// alone, so that the drop can be told and tested without a window. Making the move is the window's.

#include "TColourLayout.h"

// Where a box dragged along its row would go: before (or, with After, after) the To-th work of its machine, in
// the terms of MoveWork, and the bar that shows it. Same is set when the box would stay where it is.
struct THandDrop {
    int To = 0;
    bool After = false;
    bool Same = true;
    TDropMarker Marker;
};

// The drop for the Dragged box of Layout with the pointer at x = X: before the first other box of its machine
// whose middle lies right of X, after the last one when there is none.
THandDrop HandDropAt(const TColourLayout& Layout, TOperationAt Dragged, int X);

// The box of Layout that shows Operation, or null.
const TColourBox* FindColourBox(const TColourLayout& Layout, TOperationAt Operation);

// Where the From-th work of a machine ends up when moved before (after) its To-th, both counted before the move.
int PlaceAfterMove(int From, int To, bool After);
