#include "platform/record_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "platform/date_time_text.h"

namespace {

constexpr int RecordBytes = 2;

QString Native(const std::string& path) {
    return QString::fromStdString(path);
}

}  // namespace

struct RecordFile::Impl {
    QFile file;
};

RecordFile::RecordFile(const std::string& path) : impl_(std::make_unique<Impl>()), path_(path) {
    impl_->file.setFileName(Native(path));
    // A file that may be read but not written still loads; only a save of it then fails.
    const bool opened = impl_->file.open(QIODevice::ReadWrite) ||
                        (impl_->file.exists() && impl_->file.open(QIODevice::ReadOnly));
    if (!opened) {
        throw RecordFileError("cannot open " + path + ": " +
                              impl_->file.errorString().toStdString());
    }
}

RecordFile::~RecordFile() = default;

std::int16_t RecordFile::read(std::int32_t record) {
    QFile& f = impl_->file;
    const qint64 offset = qint64(record) * RecordBytes;
    if (offset >= f.size()) return 0;
    if (!f.seek(offset)) throw RecordFileError("cannot seek in " + path_);
    char bytes[RecordBytes] = {0, 0};
    if (f.read(bytes, RecordBytes) < 0) throw RecordFileError("cannot read " + path_);
    const auto low = std::uint16_t(std::uint8_t(bytes[0]));
    const auto high = std::uint16_t(std::uint8_t(bytes[1]));
    return std::int16_t(std::uint16_t(low | (high << 8)));
}

void RecordFile::write(std::int32_t record, std::int16_t value) {
    QFile& f = impl_->file;
    const auto bits = std::uint16_t(value);
    const char bytes[RecordBytes] = {char(bits & 0xFF), char(bits >> 8)};
    if (!f.seek(qint64(record) * RecordBytes) || f.write(bytes, RecordBytes) != RecordBytes) {
        throw RecordFileError("cannot write " + path_);
    }
}

void RecordFile::close() {
    QFile& f = impl_->file;
    if (!f.isOpen()) return;
    const bool flushed = f.flush();
    f.close();
    if (!flushed) throw RecordFileError("cannot write " + path_);
}

std::string FileTimeText(const std::string& path) {
    const QFileInfo info(Native(path));
    const QDateTime modified = info.lastModified();
    if (!info.exists() || !modified.isValid()) {
        throw RecordFileError("no time stamp for " + path);
    }
    return DateTimeText(modified);
}
