#include "TSvgCanvas.h"
#include "GanttChart.h"
#include "WorkLogs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

// The drawing's own elements, without the document's opening and closing lines.
std::string Body(const TSvgCanvas& Canvas)
{
    const std::string Svg = Canvas.Svg();
    const size_t Start = Svg.find('\n', Svg.find("<svg")) + 1;
    return Svg.substr(Start, Svg.rfind("</svg>") - Start);
}

} // namespace

TEST(TSvgCanvas, DrawsTheWorkedExampleAsTheGoldenFile)
{
    ShopModel Model;
    FillWorkedExample(Model);
    TSvgCanvas Canvas(812, 498);
    DrawGanttChart(Canvas, Model, 812, 498);

    const std::string Golden = std::string(A5_CHART_GOLDEN_DIR) + "/worked-example.svg";
    // Set A5_UPDATE_GOLDEN to write the file anew after an intended change, then review its diff.
    if (std::getenv("A5_UPDATE_GOLDEN") != nullptr)
        std::ofstream(Golden, std::ios::binary) << Canvas.Svg();
    EXPECT_EQ(Canvas.Svg(), ReadFile(Golden));
}

TEST(TSvgCanvas, WritesOneElementPerCallInDrawingOrder)
{
    TSvgCanvas Canvas(30, 20);
    Canvas.FillRect({ 0, 0, 30, 20 });
    Canvas.MoveTo(2, 3);
    Canvas.LineTo(2, 10);
    Canvas.LineTo(12, 10);
    Canvas.TextOut(4, 5, "17");
    Canvas.LineTo(12, -4);
    EXPECT_EQ(Body(Canvas),
        "<rect x=\"0\" y=\"0\" width=\"30\" height=\"20\" fill=\"white\"/>\n"
        "<line x1=\"2\" y1=\"3\" x2=\"2\" y2=\"10\" stroke=\"black\" transform=\"translate(0.5 0.5)\"/>\n"
        "<line x1=\"2\" y1=\"10\" x2=\"12\" y2=\"10\" stroke=\"black\" transform=\"translate(0.5 0.5)\"/>\n"
        "<rect x=\"4\" y=\"5\" width=\"14\" height=\"13\" fill=\"white\"/>\n"
        "<text x=\"4\" y=\"5\" dominant-baseline=\"text-before-edge\">17</text>\n"
        // A text leaves the current position alone.
        "<line x1=\"12\" y1=\"10\" x2=\"12\" y2=\"-4\" stroke=\"black\" transform=\"translate(0.5 0.5)\"/>\n");
}

TEST(TSvgCanvas, EscapesTextAndSizesItsCellByCharacters)
{
    struct Case {
        std::string Text;
        std::string Escaped;
        int Width;
    };
    const Case Cases[] = {
        { "Место для диаграммы Ганта", "Место для диаграммы Ганта", 25 * 7 },
        { "a<b & c>\"d'", "a&lt;b &amp; c&gt;&quot;d&apos;", 11 * 7 },
        // What XML cannot hold becomes U+FFFD, one character each.
        { std::string("1\x01"
                      "2"),
            "1\xEF\xBF\xBD"
            "2",
            3 * 7 },
        { std::string("\xD0"
                      "x"),
            "\xEF\xBF\xBD"
            "x",
            2 * 7 },
        { std::string("\xC0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD", 2 * 7 },
        { std::string("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 3 * 7 },
        { "\xF0\x9F\x99\x82", "\xF0\x9F\x99\x82", 7 },
    };
    for (const auto& C : Cases) {
        TSvgCanvas Canvas(10, 10);
        Canvas.TextOut(-3, 8, C.Text);
        EXPECT_EQ(Body(Canvas),
            "<rect x=\"-3\" y=\"8\" width=\"" + std::to_string(C.Width) + "\" height=\"13\" fill=\"white\"/>\n"
                + "<text x=\"-3\" y=\"8\" dominant-baseline=\"text-before-edge\">" + C.Escaped + "</text>\n")
            << C.Text;
    }
}

TEST(TSvgCanvas, EmptyFillsAndTextsLeaveNoElement)
{
    TSvgCanvas Canvas(-5, 7);
    Canvas.FillRect({ 0, 0, -5, 7 });
    Canvas.FillRect({ 3, 3, 3, 9 });
    Canvas.TextOut(1, 1, "");
    EXPECT_EQ(Body(Canvas), "");
    EXPECT_NE(Canvas.Svg().find("width=\"0\" height=\"7\" viewBox=\"0 0 0 7\""), std::string::npos);
}
