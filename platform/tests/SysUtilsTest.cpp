/*
 * Pins the exact results of the text helpers: integers read and written, decimals with a comma,
 * file extensions changed and blanks trimmed. The tests run inputs against expected results, and
 * for StrToInt the refusals matter as much as the values, down to the wording of the exception.
 */
#include "SysUtils.h"
#include "Exception.h"

#include <gtest/gtest.h>

TEST(StrToInt, AcceptsDecimalAndHexadecimalForms)
{
    struct Case {
        const char* Text;
        int Value;
    };
    // A sign comes before the hexadecimal prefix, and leading zeros mean neither octal nor
    // overflow: "007" is 7, and 22 digits may still make 42.
    const Case Cases[] = {
        { "0", 0 },
        { "7", 7 },
        { "007", 7 },
        { "  12", 12 },
        { "+5", 5 },
        { "-5", -5 },
        { "2147483647", 2147483647 },
        { "-2147483648", -2147483647 - 1 },
        { "$1A", 26 },
        { "x1a", 26 },
        { "X10", 16 },
        { "0x10", 16 },
        { "0XfF", 255 },
        { "-$10", -16 },
        { " +0x7FFFFFFF", 2147483647 },
        { "0000000000000000000042", 42 },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(StrToInt(C.Text), C.Value) << C.Text;
}

TEST(StrToInt, RefusesEverythingElseWithTheCellTextInTheMessage)
{
    // Blanks are accepted in front but not behind. $80000000 is 2147483648, one more than an int
    // holds, and is refused instead of wrapping to a negative number. The last text is a digit
    // outside ASCII.
    const char* Cases[] = { "", " ", "12a", "12 ", "1 2", "- 5", "+", "-", "$", "0x", "x", "1.5", "1,5", "2147483648",
        "-2147483649", "$80000000", "99999999999999999999", "\t5", "5\n", "++5", "0x-5", "٣" };
    for (const char* Text : Cases) {
        try {
            StrToInt(Text);
            // Reached only if nothing was thrown. It records the failure and goes on with the next
            // text.
            ADD_FAILURE() << "accepted '" << Text << "'";
        } catch (const EConvertError& E) {
            // The text is quoted as given, with its blanks, signs and control characters.
            EXPECT_EQ(E.Message(), std::string("'") + Text + "' is not a valid integer value");
        }
    }
}

TEST(IntToStr, WritesPlainDecimal)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(10), "10");
    EXPECT_EQ(IntToStr(-42), "-42");
    // Written as a subtraction because 2147483648 does not fit an int, so the plain literal would
    // have a wider type.
    EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
}

TEST(FormatDecimal, RoundsToTheGivenPlacesAfterADecimalComma)
{
    struct Case {
        double Value;
        int Decimals;
        const char* Text;
    };
    const Case Cases[] = {
        { 1.5, 1, "1,5" }, { 2.04, 1, "2,0" }, { 0.05, 1, "0,1" }, // just above a half in binary: rounds up
        { 25, 1, "25,0" }, { 1.0 / 3, 3, "0,333" }, { 99.96, 1, "100,0" }, { -2.5, 2, "-2,50" }, { 7.4, 0, "7" },
        { 1234567.25, 1, "1234567,2" }, // no digit grouping, halves to even as exactly stored
    };
    for (const Case& C : Cases)
        EXPECT_EQ(FormatDecimal(C.Value, C.Decimals), C.Text) << C.Value << " " << C.Decimals;
}

TEST(ChangeFileExt, ReplacesOrAppendsTheExtensionOfTheFileNameOnly)
{
    // Only a dot in the file name itself starts an extension, so the one in "v1.2" stays. A slash,
    // a backslash or a drive colon ends the folder part, and of several dots the last one counts.
    EXPECT_EQ(ChangeFileExt("/opt/a5/bin/algorithm5", ".txt"), "/opt/a5/bin/algorithm5.txt");
    EXPECT_EQ(ChangeFileExt("/opt/a5/bin/algorithm5.exe", ".txt"), "/opt/a5/bin/algorithm5.txt");
    EXPECT_EQ(ChangeFileExt("/home/u/v1.2/algorithm5", ".txt"), "/home/u/v1.2/algorithm5.txt");
    EXPECT_EQ(ChangeFileExt("C:\\Prog.d\\Travun.exe", ".txt"), "C:\\Prog.d\\Travun.txt");
    EXPECT_EQ(ChangeFileExt("C:Travun", ".txt"), "C:Travun.txt");
    EXPECT_EQ(ChangeFileExt("a.b.c", ".txt"), "a.b.txt");
}

TEST(TrimBlanks, TakesBlanksAndTabsOffBothEndsOnly)
{
    // The literals with a non-breaking space are split before the 5 because a hexadecimal escape
    // takes every hex digit that follows it.
    const std::pair<std::string_view, std::string_view> Cases[] = {
        { " \t3: 1 2\t ", "3: 1 2" },
        { "1  2", "1  2" },
        { " \t ", "" },
        { "", "" },
        // A line end or a non-breaking space is no blank: a reader sees it.
        { " 5\r", "5\r" },
        { "\xC2\xA0"
          "5",
            "\xC2\xA0"
            "5" },
    };
    for (const auto& [Text, Trimmed] : Cases)
        EXPECT_EQ(TrimBlanks(Text), Trimmed) << Text;
}
