#pragma once
// A test's own temporary folder of operator files: writing a file into it, reading any file
// back and listing what a folder holds (hidden and special entries too).

#include "common/TempDir.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

class FolderFixture : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.FilePath(name); }
    void Write(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The file's bytes, or "<missing>".
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Every entry of the folder by name.
    static QStringList Entries(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                                      QDir::Name);
    }

    test::TempDir dir;
};
