// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPointF>
#include <QRect>

namespace vsm::test {

// A picture of one colour.
inline QImage solidPicture(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A picture in four flat quarters (top left, top right, bottom left, bottom right),
// so that edges inside a zone show too.
inline QImage quarteredPicture(int w, int h, const QColor (&colours)[4]) {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, colours[0]);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, colours[1]);
    p.fillRect(0, h / 2, w / 2, h - h / 2, colours[2]);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, colours[3]);
    return image;
}

// A picture of noise, which compresses badly: most of its JPEG is picture data.
inline QImage noisyPicture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    quint32 seed = 7;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, qRgb(int(seed >> 24), int((seed >> 16) & 0xFF), x % 256));
        }
    return image;
}

inline QByteArray jpegBytes(const QImage& image, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

inline QByteArray littleEndian(quint32 value, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

// A JPEG as a phone writes it: an Exif block straight after the start marker,
// with the orientation the picture must be turned by to stand up, and no JFIF.
inline QByteArray phoneJpeg(const QImage& sensor, int orientation) {
    QByteArray plain = jpegBytes(sensor);
    if (plain.mid(2, 2) == "\xFF\xE0") {  // drop the writer's JFIF block
        const int length = (uchar(plain[4]) << 8) | uchar(plain[5]);
        plain.remove(2, 2 + length);
    }
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    tiff += littleEndian(1, 2) + littleEndian(0x0112, 2) + littleEndian(3, 2) + littleEndian(1, 4) +
            littleEndian(quint32(orientation), 2) + littleEndian(0, 2) + littleEndian(0, 4);
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    const int length = exif.size() + 2;
    QByteArray app1("\xFF\xE1");
    app1 += char(length >> 8);
    app1 += char(length & 0xFF);
    return plain.left(2) + app1 + exif + plain.mid(2);
}

// The centre of a picture's ink (dark pixels, weighted by their darkness) within
// an area of it (all of it when none is given); (-1, -1) when there is none.
inline QPointF inkCentre(const QImage& image, QRect area = QRect()) {
    if (area.isNull()) area = image.rect();
    double x = 0, y = 0, n = 0;
    for (int row = area.top(); row <= area.bottom(); ++row)
        for (int col = area.left(); col <= area.right(); ++col) {
            const double ink = (255 - qGray(image.pixel(col, row))) / 255.0;
            if (ink < 0.3) continue;
            x += (col + 0.5) * ink;
            y += (row + 0.5) * ink;
            n += ink;
        }
    return n ? QPointF(x / n, y / n) : QPointF(-1, -1);
}

// The size fields of the first frame header (SOF0 or SOF2) set to the given size.
inline QByteArray claimingSize(QByteArray jpeg, int width, int height) {
    int at = jpeg.indexOf("\xFF\xC0");
    if (at < 0) at = jpeg.indexOf("\xFF\xC2");
    jpeg[at + 5] = char(height >> 8);
    jpeg[at + 6] = char(height & 0xFF);
    jpeg[at + 7] = char(width >> 8);
    jpeg[at + 8] = char(width & 0xFF);
    return jpeg;
}

}  // namespace vsm::test
