// The company of 100,000 people the data benchmarks run on, made by mkdb beside the benchmark.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

// Creates the database target (a file or a server URI) with 100,000 people; ends the benchmark
// when mkdb fails.
inline void MakeBigCompany(const QString& target)
{
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/mkdb");
    std::printf("creating %s with %s --people 100000 ...\n", qPrintable(target), qPrintable(tool));
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    if (QProcess::execute(tool, {QStringLiteral("--people"), QStringLiteral("100000"), target}) != 0) {
        std::fprintf(stderr, "mkdb failed\n");
        std::exit(1);
    }
    std::printf("created in %.0f ms\n", timer.nsecsElapsed() / 1e6);
}

// The file the benchmark's first argument names, else a new one of that name in dir.
inline QString BigCompanyFile(int argc, char** argv, const QTemporaryDir& dir, const QString& name)
{
    if (argc > 1)
        return QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString path = dir.filePath(name);
    MakeBigCompany(path);
    return path;
}
