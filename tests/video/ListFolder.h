#pragma once
// A temporary working folder with its Data/ folder, where the editor's tests keep the two list
// files.

#include "common/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

class ListFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(work.QPath()).mkdir("Data")); }

    QString DataPath(const char* name) const { return work.FilePath(QString("Data/") + name); }
    void WriteData(const char* name, const QByteArray& bytes) const {
        QFile file(DataPath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray ReadData(const char* name) const {
        QFile file(DataPath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    ::test::TempDir work;
};
