#include "platform/record_file.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <algorithm>

#include "platform/date_time_text.h"

namespace {

constexpr int RecordBytes = 2;

QString Native(const std::string& path) {
    return QString::fromStdString(path);
}

RecordFileError Failure(const std::string& what, const std::string& path, const QFileDevice& f) {
    return RecordFileError(what + " " + path + ": " + f.errorString().toStdString());
}

QByteArray ToBytes(std::span<const std::int16_t> values) {
    QByteArray bytes;
    bytes.reserve(qsizetype(values.size()) * RecordBytes);
    for (const std::int16_t value : values) {
        const auto bits = std::uint16_t(value);
        bytes.append(char(bits & 0xFF));
        bytes.append(char(bits >> 8));
    }
    return bytes;
}

// The bytes of an existing file from offset on; nothing for a missing file or a shorter one.
QByteArray BytesBeyond(const std::string& path, qint64 offset) {
    QFile old(Native(path));
    if (!old.exists()) return {};
    if (!old.open(QIODevice::ReadOnly)) throw Failure("cannot read", path, old);
    // The old file is replaced, not written: its permission must be asked for.
    if (!QFileInfo(old).isWritable()) throw RecordFileError("cannot write " + path);
    if (old.size() <= offset) return {};
    if (!old.seek(offset)) throw Failure("cannot seek in", path, old);
    QByteArray tail = old.readAll();
    if (old.error() != QFileDevice::NoError) throw Failure("cannot read", path, old);
    return tail;
}

}  // namespace

std::vector<std::int16_t> ReadLeadingRecords(const std::string& path, std::int32_t count) {
    QFile f(Native(path));
    // ReadWrite creates a missing file; a file that may be read but not written still loads.
    const bool opened = f.open(QIODevice::ReadWrite) || (f.exists() && f.open(QIODevice::ReadOnly));
    if (!opened) throw Failure("cannot open", path, f);
    std::vector<std::int16_t> records(std::size_t(std::max(count, 0)), 0);
    const qint64 wanted = std::min(qint64(records.size()) * RecordBytes, f.size());
    if (wanted <= 0) return records;
    if (!f.seek(0)) throw Failure("cannot seek in", path, f);
    std::vector<char> bytes(std::size_t(wanted), 0);
    const qint64 got = f.read(bytes.data(), wanted);
    if (got < 0) throw Failure("cannot read", path, f);
    // Whatever a shrinking file no longer holds reads as zeros, like the bytes past its end.
    for (std::size_t i = 0; i < std::size_t(got); ++i) {
        const auto byte = std::uint16_t(std::uint8_t(bytes[i]));
        auto& record = records[i / RecordBytes];
        record = std::int16_t(std::uint16_t(record) | (i % RecordBytes ? byte << 8 : byte));
    }
    return records;
}

void ReplaceLeadingRecords(const std::string& path, std::span<const std::int16_t> values) {
    QByteArray content = ToBytes(values);
    content += BytesBeyond(path, content.size());
    // QSaveFile writes beside the file, syncs it to disk on commit and renames it over the
    // old one; a failed commit removes what it wrote. Its commit does not see a buffer that
    // failed to reach the file (a full disk, the size limit), so the flush is checked first.
    QSaveFile out(Native(path));
    if (!out.open(QIODevice::WriteOnly)) throw Failure("cannot write", path, out);
    if (out.write(content) != content.size() || !out.flush()) {
        const RecordFileError error = Failure("cannot write", path, out);
        out.cancelWriting();
        throw error;
    }
    if (!out.commit()) throw Failure("cannot write", path, out);
}

std::string FileTimeText(const std::string& path) {
    const QFileInfo info(Native(path));
    const QDateTime modified = info.lastModified();
    if (!info.exists() || !modified.isValid()) {
        throw RecordFileError("no time stamp for " + path);
    }
    return DateTimeText(modified);
}
