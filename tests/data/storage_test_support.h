#pragma once

#include "core/app_paths.h"
#include "data/local/app_database.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QVariantList>

#include <cstdlib>
#include <ctime>

namespace keypip::test {

// A temp app-data dir with no progress database open before or after the test
// (the open database is process-wide).
class ProgressStorageTest : public TempAppDataTest {
protected:
    void SetUp() override
    {
        TempAppDataTest::SetUp();
        AppDatabase::closeForSwitch();
    }
    void TearDown() override
    {
        AppDatabase::closeForSwitch();
        TempAppDataTest::TearDown();
    }
};

// Runs `sql` on the file through a connection of its own, the way an outside
// tool would see it. Returns every row as a list of column values.
inline QList<QVariantList> rawQuery(const QString& path, const QString& sql, const QVariantList& args = {})
{
    QList<QVariantList> rows;
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.prepare(sql)) << sql.toStdString();
        for (const QVariant& a : args)
            q.addBindValue(a);
        EXPECT_TRUE(q.exec()) << sql.toStdString();
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row.append(q.value(i).isNull() ? QVariant() : q.value(i)); // NULL compares as QVariant()
            rows.append(row);
        }
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// Sets TZ for the life of the object (local-time rules read it).
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

inline qint64 localMs(int y, int mo, int d, int h, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi)).toMSecsSinceEpoch();
}

} // namespace keypip::test
