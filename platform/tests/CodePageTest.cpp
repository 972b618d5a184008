/*
 * Checks the conversions between a UTF-16 unit and a one-byte code against each other. Fixed pairs
 * are tried in both directions, then units and codes without a partner, which both give '?', and
 * last a round trip over the codes 0 to 255.
 */
#include "CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, PlacesTheRussianAlphabetAndLeavesAsciiAsItIs)
{
    struct Case {
        char16_t Unit;
        unsigned char Code;
    };
    const Case Cases[] = {
        { u'0', '0' },
        { u'z', 'z' },
        { u' ', ' ' },
        { 0x7F, 0x7F },
        { u'А', 0xC0 },
        { u'Я', 0xDF },
        { u'а', 0xE0 },
        { u'ж', 0xE6 },
        { u'я', 0xFF },
        { u'Ё', 0xA8 },
        { u'ё', 0xB8 },
        { u'№', 0xB9 },
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(CodePageOf(C.Unit), C.Code) << static_cast<int>(C.Unit);
        EXPECT_EQ(UnicodeOf(C.Code), C.Unit) << static_cast<int>(C.Code);
    }
}

TEST(CodePage, CharactersOutsideItBecomeAQuestionMark)
{
    // Just beside the alphabet (Џ, ѐ), Latin-1 letters, signs and a surrogate half of an emoji.
    for (const char16_t Unit : { u'\u040F', u'\u0450', u'é', u'€', u'\u00A0', u'\xD83D' })
        EXPECT_EQ(CodePageOf(Unit), '?') << static_cast<int>(Unit);
    for (int Code = 0x80; Code < 0xC0; ++Code)
        if (Code != 0xA8 && Code != 0xB8 && Code != 0xB9) {
            EXPECT_EQ(UnicodeOf(static_cast<unsigned char>(Code)), u'?') << Code;
        }
}

TEST(CodePage, EveryCharacterOfItComesBackAsTyped)
{
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int Code = 0; Code < 256; ++Code) {
        const auto Byte = static_cast<unsigned char>(Code);
        // A code that reads as '?' cannot be told from one without a character, such as 0x80,
        // which does not come back.
        if (UnicodeOf(Byte) != u'?') {
            EXPECT_EQ(CodePageOf(UnicodeOf(Byte)), Byte) << Code;
        }
    }
}
