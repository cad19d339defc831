#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

namespace keypip {

// A child's progress database: "keypip_" + child id + ".db" in the
// application-support directory. At most one is open in the process; asking
// for another child's database closes the open one first.
//
// Errors: every failure (refused child id, directory or file that cannot be
// opened, damaged or foreign file, failing statement, closed handle) throws
// StorageError (data/local/storage_error.h). Nothing here catches.
//
// Safety: a file that fails to open is left exactly as it was: the schema is
// created only inside a write transaction on a file whose user version is 0,
// and rolled back on any failure. Only bound parameters reach SQL.
class AppDatabase {
public:
    ~AppDatabase();
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;

    // The open database of `childId`, opening (and on first use creating) its
    // file. The same child id returns the same object. Only ids made of ASCII
    // letters, digits and "_" become file names; others are refused (logged)
    // without touching the disk.
    static std::shared_ptr<AppDatabase> openForChild(const QString& childId);
    // Closes the cached database, if any. Holders of the closed object get
    // StorageError from every later statement.
    static void closeForSwitch();

    // The child-id rule of every per-child file (isUsableChildId).
    static bool isSafeChildId(const QString& childId);
    // The bare file name; does not check the id (see isSafeChildId).
    static QString fileNameForChild(const QString& childId)
    {
        return QStringLiteral("keypip_") + childId + QStringLiteral(".db");
    }
    // The child id of the last request that reached the file step, even when
    // that open failed; none after closeForSwitch.
    static std::optional<QString> cachedChildId();

    bool isOpen() const { return m_db.isValid() && m_db.isOpen(); }
    QString path() const { return m_path; }
    // The handle; throws StorageError once closed.
    QSqlDatabase db() const;

    // Prepares `sql`, binds `args` positionally, runs it and returns the
    // active (forward-only) query. Throws StorageError on any failure.
    QSqlQuery run(const QString& sql, const QVariantList& args = {}) const;

private:
    AppDatabase(QSqlDatabase db, QString path);
    void close();
    static QSqlDatabase openDatabaseAt(const QString& path);
    static void createSchema(const QSqlDatabase& db);

    QSqlDatabase m_db;
    QString m_path;
};

} // namespace keypip
