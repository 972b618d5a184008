/*
 * Translates a pointer position into a move among one machine's works, comparing the pointer with
 * the other boxes' middles and giving the target by work index.
 */
#include "HandDrop.h"

#include <algorithm>
#include <vector>

const TColourBox* FindColourBox(const TColourLayout& Layout, TOperationAt Operation)
{
    for (const TColourBox& Box : Layout.Boxes())
        if (Box.Machine == Operation.Machine && Box.Index == Operation.Index)
            return &Box;
    return nullptr;
}

int PlaceAfterMove(int From, int To, bool After)
{
    const int Place = To + (After ? 1 : 0);
    // Taking the work out first shifts the later ones down: From 1, after To 3, gives Place 4 and
    // ends at 3.
    return From < Place ? Place - 1 : Place;
}

THandDrop HandDropAt(const TColourLayout& Layout, TOperationAt Dragged, int X)
{
    std::vector<const TColourBox*> Others;
    for (const TColourBox& Box : Layout.Boxes())
        if (Box.Machine == Dragged.Machine && Box.Index != Dragged.Index)
            Others.push_back(&Box);
    // Index order makes the first match below the nearest target and back() the machine's last
    // other work.
    std::sort(Others.begin(), Others.end(), [](const auto* A, const auto* B) { return A->Index < B->Index; });
    THandDrop Drop;
    Drop.Marker.Machine = Dragged.Machine;
    if (Others.empty()) {
        if (const TColourBox* Own = FindColourBox(Layout, Dragged))
            Drop.Marker.X = Own->Rect.Left - 1;
        // A lone box has nowhere to go, so Same keeps its default of true.
        Drop.To = Dragged.Index;
        return Drop;
    }
    // Doubling X avoids rounding the middle: for edges 10 and 15, X = 12 lands before the box, 13
    // does not.
    const auto Before = std::find_if(
        Others.begin(), Others.end(), [X](const auto* Box) { return 2 * X < Box->Rect.Left + Box->Rect.Right; });
    if (Before != Others.end()) {
        Drop.To = (*Before)->Index;
        Drop.After = false;
        Drop.Marker.X = (*Before)->Rect.Left - 1;
        Drop.Same = Drop.To == Dragged.Index + 1;
    } else {
        Drop.To = Others.back()->Index;
        Drop.After = true;
        Drop.Marker.X = Others.back()->Rect.Right;
        Drop.Same = Drop.To == Dragged.Index - 1;
    }
    return Drop;
}
