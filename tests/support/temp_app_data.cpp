/*
 * A GoogleTest fixture base. `SetUp` points `AppPaths` at a fresh `QTemporaryDir` and `TearDown`
 * clears that override. The file helpers resolve names inside that directory.
 */
#include "support/temp_app_data.h"

#include "core/app_paths.h"

#include <QDir>
#include <QFile>

namespace keypip::test {

void TempAppDataTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    AppPaths::setOverride(m_dir.path());
}

void TempAppDataTest::TearDown()
{
    AppPaths::setOverride(QString());
}

QString TempAppDataTest::dataFile(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name);
}

void TempAppDataTest::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile f(dataFile(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray TempAppDataTest::readFile(const QString& name) const
{
    QFile f(dataFile(name));
    // A missing or unreadable file reads as an empty array. Tests use this to see that nothing has
    // been written yet.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace keypip::test
