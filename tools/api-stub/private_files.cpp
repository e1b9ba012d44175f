/*
 * Builds the bytes of each private download when it is asked for: privateFile maps a fixed file
 * name to a one-page PDF or a GPX track, together with its content type. The PDF writer appends
 * five numbered objects and records each one's byte offset just before appending it. It then
 * writes a cross-reference table from those offsets, so the offsets must be taken in that order.
 * The GPX writer samples a wavy line whose position and height grow evenly from the start point.
 */
#include "private_files.h"

#include <QList>
#include <QStringList>

#include <cmath>

namespace apistub {

namespace {

// A one-page PDF with a title and a few lines of Helvetica (plain ASCII only).
QByteArray pdf(const QString &title, const QStringList &lines)
{
    // PDF literal strings end at an unbalanced ')' and treat '\' as an escape, so these three are
    // backslashed. The backslash is replaced first so the backslashes added for the parentheses
    // are not doubled again. Characters outside Latin-1 do not survive toLatin1.
    auto escape = [](const QString &text) {
        QByteArray out = text.toLatin1();
        out.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
        return out;
    };
    // The title is set at 20 pt, 72 points from the left and 770 up on the 595 x 842 point page
    // given by MediaBox.
    QByteArray content = "BT /F1 20 Tf 72 770 Td (" + escape(title) + ") Tj ET\n";
    // Body lines start at 736 and each sits 18 points below the last, so the fourth line is at
    // 682.
    int y = 736;
    for (const QString &line : lines) {
        content += "BT /F1 12 Tf 72 " + QByteArray::number(y) + " Td (" + escape(line) + ") Tj ET\n";
        y -= 18;
    }

    // Object numbers are list positions plus one, and the "N 0 R" references inside depend on that
    // order: catalog 1, pages 2, page 3, content stream 4, font 5.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // offsets[i] is the byte position where object i+1 starts, taken before that object is
        // appended.
        offsets << out.size();
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    // The table covers the free head entry 0 plus one entry per object, so 5 objects give a count
    // of 6.
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // startxref points at the byte where "xref" begins, recorded before the table was appended.
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// A GPX track of `points` points climbing from (lat, lon, elevation) towards the north-east.
QByteArray gpx(const QString &name, double lat, double lon, double elevation, int points, double climb)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<gpx version=\"1.1\" creator=\"Quillfen\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                     "  <trk>\n    <name>" + name.toUtf8() + "</name>\n    <trkseg>\n";
    for (int i = 0; i < points; ++i) {
        // t runs evenly from 0 at the first point to 1 at the last; the callers below pass 120 and
        // 80 points.
        const double t = double(i) / double(points - 1);
        // The track drifts 0.05 degrees north and 0.03 east overall, with sine and cosine wobbles
        // of at most 0.004 and 0.006 degrees so it is not a straight line.
        const double pointLat = lat + 0.05 * t + 0.004 * std::sin(t * 12.0);
        const double pointLon = lon + 0.03 * t + 0.006 * std::cos(t * 9.0);
        // Elevation rises linearly by climb metres. For gavia-pass that is 1225.0 at the first
        // point and 2621.0 at the last, with coordinates written to 6 decimals.
        out += "      <trkpt lat=\"" + QByteArray::number(pointLat, 'f', 6) + "\" lon=\""
            + QByteArray::number(pointLon, 'f', 6) + "\"><ele>"
            + QByteArray::number(elevation + climb * t, 'f', 1) + "</ele></trkpt>\n";
    }
    out += "    </trkseg>\n  </trk>\n</gpx>\n";
    return out;
}

} // namespace

std::optional<PrivateFile> privateFile(const QString &name)
{
    // Names are matched exactly and case-sensitively; any other name gets nullopt.
    if (name == QLatin1String("dolomites-ride-notes.pdf"))
        return PrivateFile{pdf(QStringLiteral("Dolomites Crossing - ride notes"),
                               {QStringLiteral("Day 1: Bolzano to Canazei, 92 km, 2100 m climbing."),
                                QStringLiteral("Day 2: Sella Ronda, 58 km, 1800 m climbing."),
                                QStringLiteral("Meeting point: Hotel Laurin, 08:00."),
                                QStringLiteral("Guide on duty: +39 0471 000 000.")}),
                           "application/pdf"};
    if (name == QLatin1String("dolomites-day-1.gpx"))
        return PrivateFile{gpx(QStringLiteral("Dolomites Crossing - day 1"), 46.4983, 11.3548, 262.0, 120, 1800.0),
                           "application/gpx+xml"};
    if (name == QLatin1String("gavia-pass.gpx"))
        return PrivateFile{gpx(QStringLiteral("Gavia Pass Classic"), 46.4667, 10.3667, 1225.0, 80, 1396.0),
                           "application/gpx+xml"};
    return std::nullopt;
}

} // namespace apistub
