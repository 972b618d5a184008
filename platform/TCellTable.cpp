/*
 * Both accessors check the address before they index, so no column or row can reach outside the
 * array.
 */
#include "TCellTable.h"

namespace {
bool Inside(int ACol, int ARow)
{
    return ACol >= 0 && ACol < TCellTable::Size && ARow >= 0 && ARow < TCellTable::Size;
}
} // namespace

const std::string& TCellTable::Cells(int ACol, int ARow) const
{
    // Static, because the returned reference must outlive the call.
    static const std::string Empty;
    return Inside(ACol, ARow) ? FCells[static_cast<size_t>(ACol)][static_cast<size_t>(ARow)] : Empty;
}

void TCellTable::SetCell(int ACol, int ARow, std::string Text)
{
    if (Inside(ACol, ARow))
        FCells[static_cast<size_t>(ACol)][static_cast<size_t>(ARow)] = std::move(Text);
}
