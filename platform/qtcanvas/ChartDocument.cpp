#include "ChartDocument.h"

#include "FileSystem.h"
#include "TPainterCanvas.h"
#include "TQtCanvas.h"

#include <QBuffer>
#include <QDate>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// The gap between the heading and the chart, in points.
constexpr double GapPoints = 8;

QString ToQString(const std::string& Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// The chart's face at PointSize, for the words around the chart.
QFont TextFont(QPaintDevice& Device, int PointSize)
{
    QFont Font = TQtCanvas::DefaultFont();
    Font.setStyleStrategy(QFont::PreferDefault);
    Font.setPointSize(PointSize);
    return QFont(Font, &Device);
}

// The texts line by line, each line wrapped to the page's width, a new page begun where one is full.
void PaintTexts(QPainter& Painter, QPagedPaintDevice& Device, const std::vector<std::string>& Texts)
{
    const QFont Font = TextFont(Device, 10);
    const QFontMetricsF Metrics(Font, &Device);
    Painter.setFont(Font);
    Painter.setPen(Qt::black);
    const double Width = Device.width();
    const double Height = Device.height();
    QStringList Lines;
    for (const std::string& Text : Texts) {
        if (!Lines.isEmpty())
            Lines.append(QString());
        QString Own = ToQString(Text);
        // A text's last line break ends its last line; it adds no empty line.
        if (Own.endsWith(u'\n'))
            Own.chop(1);
        Lines.append(Own.split(u'\n'));
    }
    double Top = 0;
    bool PageBegun = false;
    for (const QString& Line : Lines) {
        const QRectF Box = Line.isEmpty() ? QRectF(0, 0, Width, Metrics.lineSpacing())
                                          : Metrics.boundingRect(QRectF(0, 0, Width, Height), Qt::TextWordWrap, Line);
        if (!PageBegun || (Top > 0 && Top + Box.height() > Height)) {
            Device.newPage();
            PageBegun = true;
            Top = 0;
            if (Line.isEmpty())
                continue; // a page never opens with an empty line
        }
        Painter.drawText(QRectF(0, Top, Width, Box.height()), Qt::TextWordWrap, Line);
        Top += Box.height();
    }
}

} // namespace

std::string DocumentHeading(const std::string& Title, const std::string& Origin, int BatchTime, const std::string& Date)
{
    return Title + (Origin.empty() ? "" : " · " + Origin) + " · время обработки партии - " + std::to_string(BatchTime)
        + " · " + Date;
}

std::string DocumentDate()
{
    return QDate::currentDate().toString("dd.MM.yyyy").toStdString();
}

void SetUpDocumentPage(QPagedPaintDevice& Device)
{
    Device.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

bool PaintChartDocument(QPagedPaintDevice& Device, const TChartDocument& Document)
{
    QPainter Painter;
    if (!Painter.begin(&Device))
        return false;
    const double PageWidth = Device.width();
    const double PageHeight = Device.height();

    const QFont HeadingFont = TextFont(Device, 11);
    const QFontMetricsF HeadingMetrics(HeadingFont, &Device);
    Painter.setFont(HeadingFont);
    Painter.setPen(Qt::black);
    const QRectF Heading = HeadingMetrics.boundingRect(
        QRectF(0, 0, PageWidth, PageHeight), Qt::TextWordWrap, ToQString(Document.Heading));
    Painter.drawText(QRectF(0, 0, PageWidth, Heading.height()), Qt::TextWordWrap, ToQString(Document.Heading));

    // The chart keeps its proportions and fills what is left of the page, as large as it goes.
    const double Gap = GapPoints * Device.logicalDpiY() / 72.0;
    const double Top = Heading.height() + Gap;
    if (Document.Draw && Document.Width > 0 && Document.Height > 0 && PageHeight > Top) {
        const double Scale = std::min(PageWidth / Document.Width, (PageHeight - Top) / Document.Height);
        Painter.save();
        Painter.translate(0, Top);
        Painter.scale(Scale, Scale);
        Painter.setClipRect(QRectF(0, 0, Document.Width, Document.Height));
        TPainterCanvas Canvas(Painter);
        Document.Draw(Canvas, Document.Width, Document.Height);
        Painter.restore();
    }

    if (!Document.Texts.empty())
        PaintTexts(Painter, Device, Document.Texts);
    return Painter.end();
}

bool WriteChartPdf(const std::string& Path, const TChartDocument& Document)
{
    // The whole document is made in memory first, so the file is written in one piece or not at all.
    QByteArray Pdf;
    QBuffer Buffer(&Pdf);
    if (!Buffer.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter Writer(&Buffer);
        Writer.setCreator("Алгоритм 5");
        Writer.setTitle(ToQString(Document.Heading));
        SetUpDocumentPage(Writer);
        if (!PaintChartDocument(Writer, Document))
            return false;
    }
    return ReplaceChosenFile(Path, std::string_view(Pdf.constData(), static_cast<size_t>(Pdf.size())));
}
