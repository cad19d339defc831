#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace keypip::test {

// Points the application-support and cache directories at a fresh temp dir
// for the duration of a test.
class TempAppDataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString dataDir() const { return m_dir.path(); }
    QString dataFile(const QString& name) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

} // namespace keypip::test
