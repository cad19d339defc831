/*
 * Reads and writes JSON files whose objects keep their key order, using nlohmann's ordered_json. A
 * read reports the file as missing, parsed or damaged. A write serialises first, then streams
 * through QSaveFile, so the target is replaced only on commit. keepDamagedCopy preserves an
 * unreadable file before a later write replaces it.
 */
#include "core/json_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace keypip {

JsonReadResult readJsonFile(const QString& path)
{
    JsonReadResult result;
    QFile file(path);
    // A missing file returns the default result, whose status is Missing and whose value is null.
    if (!file.exists())
        return result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = JsonReadResult::Status::Damaged;
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    try {
        // The raw bytes are parsed here; the parser throws on malformed input, and the catch turns
        // that into Damaged with the parser's message.
        result.value = ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size());
        result.status = JsonReadResult::Status::Ok;
    } catch (const std::exception& e) {
        result.status = JsonReadResult::Status::Damaged;
        result.error = QString::fromUtf8(e.what());
    }
    return result;
}

bool writeJsonFile(const QString& path, const ordered_json& value, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return fail(QStringLiteral("cannot create directory %1").arg(info.absolutePath()));

    std::string text;
    try {
        text = value.dump();
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // On a short write the save is cancelled, so the temporary file is discarded and the target
    // stays as it was.
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        file.cancelWriting();
        return fail(file.errorString());
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

bool keepDamagedCopy(const QString& path)
{
    if (!QFile::exists(path))
        return true;
    const QString target = path + QStringLiteral(".damaged");
    // An older copy is removed first because QFile::copy fails when the target exists, so only the
    // latest damaged file is kept.
    QFile::remove(target);
    return QFile::copy(path, target);
}

} // namespace keypip
