/*
 * A write outside the table is dropped and a read there gives an empty string; row 10 is the last
 * one inside.
 */
#include "TCellTable.h"

#include <gtest/gtest.h>

TEST(TCellTable, ReadsEmptyOutsideAndDropsWritesOutside)
{
    TCellTable T;
    T.SetCell(3, 10, "7");
    T.SetCell(3, 11, "8");
    T.SetCell(-1, 0, "9");
    EXPECT_EQ(T.Cells(3, 10), "7");
    EXPECT_EQ(T.Cells(3, 11), "");
    EXPECT_EQ(T.Cells(-1, 0), "");
    EXPECT_EQ(T.Cells(0, 0), "");
    EXPECT_EQ(T.Cells(11, 5), "");
}
