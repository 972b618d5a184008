#include "ShownLine.h"

#include <gtest/gtest.h>

#include <string>

TEST(ShownLine, QuotesTextAndNamesAnythingElseBinaryData)
{
    const std::string Binary = "двоичные данные";
    std::string Cyrillic45, Cyrillic40;
    for (int I = 0; I < 45; ++I)
        Cyrillic45 += "д";
    for (int I = 0; I < 40; ++I)
        Cyrillic40 += "д";
    struct Case {
        const char* Name;
        std::string Bytes;
        bool Cut;
        std::string Shown;
    };
    const Case Cases[] = {
        { "numbers", "1 1 x", false, "«1 1 x»" },
        { "Russian", "деталь станок время", false, "«деталь станок время»" },
        { "a tab, shown as a blank", "1\t2", false, "«1 2»" },
        { "a long line, by characters", Cyrillic45, false, "«" + Cyrillic40 + "…»" },
        { "a line that goes on", "1 1", true, "«1 1…»" },
        { "a character broken off where the line was cut", "ab\xD0", true, "«ab…»" },
        { "marks that show nothing or turn the text",
            "\xEF\xBB\xBF"
            "1 2\u202E3",
            false, "«\uFFFD1 2\uFFFD3»" },
        { "a program's start",
            "\x7F"
            "ELF\x02\x01\x01"
                + std::string(20, '\0'),
            false, Binary },
        { "a NUL", std::string("1 1 1\0", 6), false, Binary },
        { "an old end-of-file mark inside", "1 1 1\x1A", false, Binary },
        { "a control character of the upper half", "1 \xC2\x85", false, Binary },
        { "a byte that is no UTF-8", "abc\xFF", false, Binary },
        { "a character broken off in a whole line", "ab\xD0", false, Binary },
        { "an overlong form", "\xC0\xAF", false, Binary },
        { "a surrogate", "\xED\xA0\x80", false, Binary },
        { "a CP1251 word", "\xE4\xE5\xF2\xE0\xEB\xFC", false, Binary },
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(ShownLine(C.Bytes, C.Cut), C.Shown) << C.Name;
        EXPECT_EQ(IsLineText(C.Bytes, C.Cut), C.Shown != Binary) << C.Name;
    }
}
