// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/PictureLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>
#include <algorithm>
#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <thread>

#include <jerror.h>
#include <jpeglib.h>

namespace vsm {

namespace {

// The orientation mark sits in the header, before the first scan.
constexpr qint64 kJpegHeaderBytes = qint64(1) << 20;

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

// Opens the path only when it is a regular file of at most maxBytes. Opening does
// not wait on a FIFO, and the check is made on what was opened, so a path
// swapped for a pipe in between is refused too.
FilePtr openRegularFile(const QString& path, qint64 maxBytes) {
    FilePtr none(nullptr, std::fclose);
    if (path.isEmpty()) return none;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return none;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes ||
        ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        return none;
    }
    FILE* file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return FilePtr(file, std::fclose);
}

QSize fittedToLongSide(const QSize& size, int longSide) {
    if (std::max(size.width(), size.height()) <= longSide) return size;
    const QSize fitted = size.scaled(longSide, longSide, Qt::KeepAspectRatio);
    return QSize(std::max(1, fitted.width()), std::max(1, fitted.height()));
}

QImage reducedToLongSide(const QImage& picture, int longSide) {
    const QSize held = fittedToLongSide(picture.size(), longSide);
    if (held == picture.size()) return picture;
    return picture.scaled(held, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool tooManyPixels(const QSize& size) {
    return qint64(size.width()) * size.height() > PictureLimits::kMaxSourcePixels;
}

QImageIOHandler::Transformations orientationMark(QByteArray header) {
    QBuffer buffer(&header);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, "jpeg").transformation();
}

// Turns the decoded photo so that it stands up.
QImage applyOrientation(const QImage& picture, QImageIOHandler::Transformations t) {
    if (t == QImageIOHandler::TransformationNone) return picture;
    return picture.transformed(
        QImage::trueMatrix(QTransform()
                               .rotate(t & QImageIOHandler::TransformationRotate90 ? 90 : 0)
                               .scale(t & QImageIOHandler::TransformationMirror ? -1 : 1,
                                      t & QImageIOHandler::TransformationFlip ? -1 : 1),
                           picture.width(), picture.height()));
}

// --- JPEG through libjpeg ---------------------------------------------------------

// libjpeg reports a fatal error by calling error_exit, which must not return; it
// jumps back to the step that started the work. Warnings about missing or corrupt
// data mean part of the picture is made up.
struct JpegErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    bool damaged = false;
};

JpegErrors& errorsOf(j_common_ptr info) {
    return *static_cast<JpegErrors*>(info->client_data);
}

[[noreturn]] void jpegFailed(j_common_ptr info) {
    std::longjmp(errorsOf(info).jump, 1);
}

void jpegMessage(j_common_ptr info, int level) {
    if (level >= 0) return;
    switch (info->err->msg_code) {
        case JWRN_JPEG_EOF:
        case JWRN_HIT_MARKER:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_MUST_RESYNC:
            errorsOf(info).damaged = true;
            break;
        default:
            break;
    }
}

// libjpeg-turbo has SIMD code for the full scale and for 1/2, 1/4 and 1/8 only; at
// the other M/8 scales it decodes more slowly than it does the whole picture.
constexpr int kFastEighths[] = {1, 2, 4, 8};

// The smallest fast scale that still covers what the use needs: atLeast when it
// says, else the longest side printing uses (or the whole picture when smaller).
int scaleEighths(const QSize& source, const QSize& atLeast, int longSide) {
    const auto scaled = [&](int m) {
        return QSize(int((qint64(source.width()) * m + 7) / 8),
                     int((qint64(source.height()) * m + 7) / 8));
    };
    const QSize need = fittedToLongSide(atLeast.isEmpty() ? source : atLeast, longSide);
    for (int m : kFastEighths)
        if (scaled(m).width() >= need.width() && scaled(m).height() >= need.height()) return m;
    return 8;
}

// A libjpeg source reading the file with pread from an offset of its own, so that
// two decoders can read one open file at the same time.
struct FileSource {
    jpeg_source_mgr manager{};  // first, so that libjpeg's pointer leads back here
    int fd = -1;
    off_t offset = 0;
    std::array<JOCTET, 64 * 1024> buffer{};
};

FileSource& sourceOf(j_decompress_ptr info) {
    return *reinterpret_cast<FileSource*>(info->src);
}

void startSource(j_decompress_ptr) {}
void endSource(j_decompress_ptr) {}

// At the end of the file, an end-of-image marker is made up, as libjpeg's own
// sources do, and the picture counts as cut off.
boolean fillFromFile(j_decompress_ptr info) {
    FileSource& source = sourceOf(info);
    ssize_t got = 0;
    do got = ::pread(source.fd, source.buffer.data(), source.buffer.size(), source.offset);
    while (got < 0 && errno == EINTR);
    if (got <= 0) {
        WARNMS(info, JWRN_JPEG_EOF);
        source.buffer[0] = 0xFF;
        source.buffer[1] = JPEG_EOI;
        got = 2;
    } else {
        source.offset += got;
    }
    source.manager.next_input_byte = source.buffer.data();
    source.manager.bytes_in_buffer = size_t(got);
    return TRUE;
}

void skipInFile(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    FileSource& source = sourceOf(info);
    if (size_t(count) <= source.manager.bytes_in_buffer) {
        source.manager.next_input_byte += count;
        source.manager.bytes_in_buffer -= size_t(count);
        return;
    }
    source.offset += off_t(size_t(count) - source.manager.bytes_in_buffer);
    source.manager.bytes_in_buffer = 0;
}

// One libjpeg decoder reading one open file.
class JpegDecoder {
public:
    explicit JpegDecoder(int fd) {
        info_.err = jpeg_std_error(&errors_.manager);
        errors_.manager.error_exit = jpegFailed;
        errors_.manager.emit_message = jpegMessage;
        info_.client_data = &errors_;
        jpeg_create_decompress(&info_);
        info_.mem->max_memory_to_use = long(PictureLimits::kMaxDecodeBytes);
        source_.fd = fd;
        source_.manager.init_source = startSource;
        source_.manager.fill_input_buffer = fillFromFile;
        source_.manager.skip_input_data = skipInFile;
        source_.manager.resync_to_restart = jpeg_resync_to_restart;
        source_.manager.term_source = endSource;
        info_.src = &source_.manager;
    }
    ~JpegDecoder() { jpeg_destroy_decompress(&info_); }
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    // False when the file is no JPEG.
    bool readHeader() {
        if (setjmp(errors_.jump)) return false;
        return jpeg_read_header(&info_, TRUE) == JPEG_HEADER_OK;
    }
    QSize sourceSize() const { return QSize(int(info_.image_width), int(info_.image_height)); }
    bool isCmyk() const { return info_.out_color_space == JCS_CMYK; }
    // A file of several scans (a progressive one) is read whole before its first
    // row comes out, so a second decoder would only read it all again.
    bool hasSeveralScans() { return jpeg_has_multiple_scans(&info_); }
    bool damaged() const { return errors_.damaged; }

    bool setOutput(int eighths) {
        if (setjmp(errors_.jump)) return false;
        const bool cmyk = info_.jpeg_color_space == JCS_CMYK || info_.jpeg_color_space == JCS_YCCK;
        info_.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
        info_.scale_num = unsigned(eighths);
        info_.scale_denom = 8;
        info_.dct_method = JDCT_ISLOW;
        jpeg_calc_output_dimensions(&info_);
        return info_.output_components == 4;
    }
    QSize outputSize() const { return QSize(int(info_.output_width), int(info_.output_height)); }

    // Decodes the rows from `from` up to `to` into the picture's memory and returns
    // how far it got. A fatal error ends the band early and marks the picture
    // damaged; the rows before `from` are skipped, which still reads their data.
    int decodeRows(uchar* bits, qsizetype bytesPerLine, int from, int to) {
        if (setjmp(errors_.jump)) {
            errors_.damaged = true;
            return std::max(from, int(info_.output_scanline));
        }
        if (!jpeg_start_decompress(&info_)) return from;
        if (from > 0 && jpeg_skip_scanlines(&info_, JDIMENSION(from)) != JDIMENSION(from)) return from;
        while (int(info_.output_scanline) < to) {
            JSAMPROW row = bits + bytesPerLine * qsizetype(info_.output_scanline);
            if (jpeg_read_scanlines(&info_, &row, 1) != 1) return int(info_.output_scanline);
        }
        if (to == int(info_.output_height)) jpeg_finish_decompress(&info_);
        else jpeg_abort_decompress(&info_);
        return to;
    }

private:
    jpeg_decompress_struct info_{};
    JpegErrors errors_;
    FileSource source_;
};

void whitenRows(QImage& picture, int from, int to) {
    for (int y = from; y < to; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(picture.scanLine(y)), picture.width(), qRgb(255, 255, 255));
}

// CMYK JPEGs are written inverted, as Adobe's programs do.
void cmykRowsToRgb(QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        uchar* p = picture.scanLine(y);
        auto* out = reinterpret_cast<QRgb*>(p);
        for (int x = 0; x < picture.width(); ++x, p += 4) {
            const int k = p[3];
            out[x] = qRgb(k * p[0] / 255, k * p[1] / 255, k * p[2] / 255);
        }
    }
}

// With two decoders, the second skips the first band before decoding the rest;
// skipping costs about two thirds of decoding, so the first band is the larger and
// both finish together.
int firstBandEnd(int height) {
    return height * 3 / 4;
}

// Decodes the rows of the picture, in two bands on two threads when asked, and
// tells whether any row was read. Rows a fatal error leaves unread are kept white.
struct DecodedRows {
    bool usable = false;
    bool damaged = false;
};

DecodedRows decodeJpegRows(JpegDecoder& decoder, int fd, int eighths, bool twoBands, QImage& picture) {
    uchar* bits = picture.bits();
    const qsizetype bytesPerLine = picture.bytesPerLine();
    const int height = picture.height();
    int split = twoBands ? firstBandEnd(height) : height;
    int lowerDone = height;
    bool lowerDamaged = false;
    std::thread lower;
    try {
        if (split < height)
            lower = std::thread([&] {
                JpegDecoder second(fd);
                lowerDone = second.readHeader() && second.setOutput(eighths)
                                ? second.decodeRows(bits, bytesPerLine, split, height)
                                : split;
                lowerDamaged = second.damaged() || lowerDone < height;
            });
    } catch (const std::system_error&) {
        split = height;  // no thread to be had: one decoder reads it all
    }
    const int upperDone = decoder.decodeRows(bits, bytesPerLine, 0, split);
    if (lower.joinable()) lower.join();
    whitenRows(picture, upperDone, split);
    whitenRows(picture, lowerDone, height);
    return {upperDone > 0, decoder.damaged() || lowerDamaged};
}

std::optional<LoadedPicture> loadJpeg(FILE* file, const PictureLimits& limits) {
    QByteArray header(int(kJpegHeaderBytes), Qt::Uninitialized);
    header.resize(int(std::fread(header.data(), 1, size_t(header.size()), file)));
    const QImageIOHandler::Transformations mark = orientationMark(header);
    const int fd = ::fileno(file);
    JpegDecoder decoder(fd);
    if (!decoder.readHeader()) return std::nullopt;
    const QSize source = decoder.sourceSize();
    if (source.isEmpty() || tooManyPixels(source)) return std::nullopt;
    const bool turned = mark & QImageIOHandler::TransformationRotate90;
    const QSize atLeast = turned ? limits.atLeast.transposed() : limits.atLeast;
    const int eighths = scaleEighths(source, atLeast, limits.longSide);
    if (!decoder.setOutput(eighths)) return std::nullopt;
    QImage picture(decoder.outputSize(), QImage::Format_RGB32);
    if (picture.isNull()) return std::nullopt;
    const bool twoBands = limits.decoders > 1 && !decoder.hasSeveralScans() && picture.height() >= 64;
    const DecodedRows rows = decodeJpegRows(decoder, fd, eighths, twoBands, picture);
    if (!rows.usable) return std::nullopt;
    if (decoder.isCmyk()) cmykRowsToRgb(picture);
    // A fast scale keeps less than twice the side needed; smoothing it down to
    // that side would cost more than the decode saved.
    picture = applyOrientation(reducedToLongSide(picture, 2 * limits.longSide), mark);
    return LoadedPicture{picture, turned ? source.transposed() : source, rows.damaged};
}

// --- Every other format through Qt's readers ---------------------------------------

// libpng takes memory for a chunk as large as its length field claims before it
// reads the chunk; a PNG whose chunks claim more bytes than the file holds is cut
// off or forged, and is refused before it is read.
bool pngChunksFitTheFile(QIODevice& device) {
    const qint64 size = device.size();
    qint64 at = 8;  // the signature
    while (at + 8 <= size) {
        if (!device.seek(at)) return false;
        const QByteArray head = device.read(8);
        if (head.size() != 8) return false;
        const quint32 length = (quint32(uchar(head[0])) << 24) | (quint32(uchar(head[1])) << 16) |
                               (quint32(uchar(head[2])) << 8) | quint32(uchar(head[3]));
        at += 12 + qint64(length);
        if (at > size) return false;
        if (head.mid(4, 4) == "IEND") break;
    }
    return device.seek(0);
}

// Only the formats whose readers size the picture from its header; the rarer
// plugins (icns, tga and others) can allocate before any limit applies. JPEG is
// read by libjpeg whatever the name; Qt's reader takes the rest.
struct ReadableFormat {
    const char* format;
    std::array<const char*, 4> extensions;  // unused places are null
};
const ReadableFormat kReadableFormats[] = {
    {"jpeg", {"jpg", "jpeg", "jpe", "jfif"}}, {"png", {"png"}},   {"webp", {"webp"}},
    {"tiff", {"tif", "tiff"}},                {"bmp", {"bmp"}},   {"gif", {"gif"}},
    {"ico", {"ico"}},                         {"svg", {"svg"}},   {"svgz", {"svgz"}},
};

bool isReadableFormat(const QByteArray& format) {
    for (const ReadableFormat& f : kReadableFormats)
        if (format == f.format) return true;
    return false;
}

// Qt's readers decode most formats whole before a picture can be reduced; that is
// allowed up to the decode budget, which the header's size is checked against.
std::optional<LoadedPicture> loadWithQt(FILE* file, const PictureLimits& limits) {
    QFile device;
    if (!device.open(file, QIODevice::ReadOnly)) return std::nullopt;
    // Set once: pictures are decoded on several threads at a time.
    static const bool limited = [] {
        QImageReader::setAllocationLimit(int(PictureLimits::kMaxDecodeBytes >> 20));
        return true;
    }();
    Q_UNUSED(limited);
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    if (!isReadableFormat(reader.format())) return std::nullopt;
    if (reader.format() == "png" && !pngChunksFitTheFile(device)) return std::nullopt;
    const QSize stored = reader.size();
    if (stored.isValid()) {
        if (stored.isEmpty() || tooManyPixels(stored)) return std::nullopt;
        // Most readers that take a scaled size still decode the whole picture first.
        const bool drawn = reader.format() == "svg" || reader.format() == "svgz";
        if (!drawn && qint64(stored.width()) * stored.height() * 4 > PictureLimits::kMaxDecodeBytes)
            return std::nullopt;
        const QSize held = fittedToLongSide(stored, limits.longSide);
        if (held != stored && reader.supportsOption(QImageIOHandler::ScaledSize))
            reader.setScaledSize(held);
    }
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    QImage picture = reader.read();
    if (picture.isNull()) return std::nullopt;
    QSize source = stored.isValid() ? stored : picture.size();
    if (turned && stored.isValid()) source.transpose();
    return LoadedPicture{reducedToLongSide(picture, limits.longSide), source, false};
}

bool startsLikeJpeg(FILE* file) {
    unsigned char magic[3] = {};
    const size_t got = std::fread(magic, 1, sizeof magic, file);
    std::rewind(file);
    return got == 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF;
}

}  // namespace

PictureLimits PictureLimits::alone() {
    PictureLimits limits;
    limits.decoders = std::min(2, QThread::idealThreadCount());
    return limits;
}

std::optional<LoadedPicture> loadPicture(const QString& path, const PictureLimits& limits) {
    const FilePtr file = openRegularFile(path, PictureLimits::kMaxFileBytes);
    if (!file) return std::nullopt;
    return startsLikeJpeg(file.get()) ? loadJpeg(file.get(), limits)
                                      : loadWithQt(file.get(), limits);
}

QStringList readablePicturePatterns() {
    QStringList patterns;
    for (const ReadableFormat& f : kReadableFormats)
        for (const char* extension : f.extensions)
            if (extension) patterns << QStringLiteral("*.") + QLatin1String(extension);
    return patterns;
}

std::optional<LoadedPicture> PictureCache::load(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return std::nullopt;
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    for (const Entry& e : entries_)
        if (e.path == path && e.size == info.size() && e.modified == modified) return e.picture;
    auto picture = loadPicture(path);
    if (!picture) return std::nullopt;
    entries_[next_] = {path, info.size(), modified, *picture};
    next_ = (next_ + 1) % entries_.size();
    return picture;
}

}  // namespace vsm
